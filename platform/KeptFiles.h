#pragma once
// Files kept under a name of their own before their name goes to a new file, and free names for
// them. With replaceByRename (BaseFiles.h), no file is ever gone before its replacement is complete.

#include "platform/BaseStamp.h"

#include <QString>

#include <optional>

namespace tv::platform {

// Keeps the file `from` as it stands under the name `to` (replacing a file `to` in one step), for a
// file about to be replaced by rename that must be kept: a byte-for-byte copy written beside `to`,
// flushed and renamed. Never a second name of the same file, which later writes into `from` would
// change as well. A write interrupted in `from` (its journal) is rolled back before its bytes are
// read. With `expected`, `from` must still be the base so stamped (BaseStamp.h) when its bytes are
// read: otherwise nothing is copied (DataFault::ChangedMeanwhile). Throws DataError with a French
// message; `to` is then as it was.
void keepCopyAs(const QString &from, const QString &to, const std::optional<BaseStamp> &expected = std::nullopt);

// A name of `folder` that holds no file yet: `baseName` itself, else "<stem> (2)<suffix>",
// "<stem> (3)<suffix>", ... ("Endommagee_Tavelin (2).mdb").
QString freeFileName(const QString &folder, const QString &baseName);

} // namespace tv::platform
