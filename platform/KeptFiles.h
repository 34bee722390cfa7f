#pragma once
// Files kept under a name of their own before their name goes to a new file, and free names for
// them. With replaceByRename (BaseFiles.h), no file is ever gone before its replacement is complete.

#include <QString>

namespace tv::platform {

// Gives the file `from` the further name `to` (replacing a file `to` in one step), for a file about
// to be replaced by rename that must be kept: a hard link where the file system allows it (no room,
// no time), else a byte-for-byte copy written beside `to`, flushed and renamed. Writing into `from`
// in place afterwards would change `to` as well: use it only right before `from` is replaced.
// Throws DataError with a French message; `to` is then as it was.
void keepUnderSecondName(const QString &from, const QString &to);

// A name of `folder` that holds no file yet: `baseName` itself, else "<stem> (2)<suffix>",
// "<stem> (3)<suffix>", ... ("Endommagee_Tavelin (2).mdb").
QString freeFileName(const QString &folder, const QString &baseName);

} // namespace tv::platform
