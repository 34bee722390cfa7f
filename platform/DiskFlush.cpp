/*
 * Forces written data onto the disk with fsync, either on a file or on a folder's entries when the
 * folder is opened as a directory.
 */
#include "platform/DiskFlush.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace tv::platform {

namespace {

bool syncPath(const QString &path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The descriptor is closed whatever fsync returned.
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool flushFileToDisk(const QString &path) { return syncPath(path, O_RDONLY); }

bool flushFolderToDisk(const QString &folder) { return syncPath(folder, O_RDONLY | O_DIRECTORY); }

} // namespace tv::platform
