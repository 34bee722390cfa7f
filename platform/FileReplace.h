#pragma once
// Whole files put in place safely: a new file is written under a temporary name of the target's own
// folder, flushed to the disk, then renamed over the target in one step. The old file is never gone
// before its replacement is complete, and a run stopped at any moment leaves either the old file or
// the new one under the target's name.
//
// Every function answers an empty text on success and a French sentence that can be shown to the
// user on failure; a failure leaves the target as it was.

#include <QString>

namespace tv::platform {

// Flushes a file's content to the disk.
QString syncFile(const QString &path);
// Flushes a folder's entries (names created, renamed or removed) to the disk.
QString syncFolder(const QString &folder);

// Renames `from` to `to` in one step, replacing `to` when it exists, then flushes the folder. Both
// must be in the same file system (the same folder, in practice).
QString replaceByRename(const QString &from, const QString &to);

// Makes `to` a complete copy of `from`: written whole to a temporary file beside `to`, flushed, then
// renamed over `to`.
QString copyConsistent(const QString &from, const QString &to);

// Gives the file `from` the further name `to` (replacing `to` in one step), for a file that is about
// to be replaced by rename and must be kept under another name: a hard link where the file system
// allows it (no room, no time), else a consistent copy. Writing into `from` in place afterwards would
// change `to` as well: use it only right before `from` is replaced.
QString keepUnderSecondName(const QString &from, const QString &to);

// A name of `folder` that holds no file yet: `baseName` itself, else "<stem> (2)<suffix>",
// "<stem> (3)<suffix>", ... ("Endommagee_Tavelin (2).mdb").
QString freeFileName(const QString &folder, const QString &baseName);

} // namespace tv::platform
