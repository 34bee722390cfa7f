#pragma once
// A file written whole: the new content goes to a temporary file beside the old one, is written
// without buffering (so a full disk fails the write itself), flushed and synced to disk, and only
// then renamed over the old file in one step. On any failure the temporary file is removed and the
// old file stays exactly as it was.
//
// QSaveFile alone is not enough: a write kept in its buffer that fails when the file is closed (a
// full disk) is not reported by commit(), which then puts an empty or truncated file in place.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tv {

// Writes `bytes` as the whole content of `path`. False when the old file (or none) is still there.
bool replaceFileContent(const QString &path, const QByteArray &bytes);

// For content written piece by piece: open with openWholeFile(), write, then commitWholeFile().
bool openWholeFile(QSaveFile &file);
bool commitWholeFile(QSaveFile &file);

} // namespace tv
