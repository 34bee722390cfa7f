/*
 * Implements the whole-file writes declared in WholeFile.h: open without buffering, write, then
 * check the flush and error state before commit() renames the temporary file, cancelling on any
 * failure.
 */
#include "common/WholeFile.h"

namespace tv {

bool openWholeFile(QSaveFile &file) {
    // Without a fallback, a folder where no temporary file can be made fails the open rather than
    // writing into the old file.
    file.setDirectWriteFallback(false);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool commitWholeFile(QSaveFile &file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit(); // removes the temporary file; the old file stays
        return false;
    }
    return file.commit();
}

bool replaceFileContent(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!openWholeFile(file))
        return false;
    // A short write cancels, so commit() only removes the temporary file.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return commitWholeFile(file);
}

} // namespace tv
