#pragma once
// Files and folders flushed to the disk, so that what was written or renamed survives a power cut.

#include <QString>

namespace tv::platform {

// Flushes a file's content to the disk. false when the file cannot be opened or flushed.
bool flushFileToDisk(const QString &path);
// Flushes a folder's entries (names created, renamed or removed) to the disk.
bool flushFolderToDisk(const QString &folder);

} // namespace tv::platform
