#pragma once
// What the holder of a data folder's work lock says of itself in the lock's file (see
// DataFolderWork.h), and how another program reads it: which work it runs, which program it is and
// its process number. The file is only trusted while the process it names is the one the system shows
// holding the lock: a file left by another user's work, which this user could lock but not rewrite,
// names a work that ended; the program then named is the one the system shows, or none.

#include "platform/DataFolderWork.h"

#include <QString>

namespace tv::platform {

// Writes what this process's work `work` is into the open lock file `fd`, in place of what it held;
// false when the file cannot be written (the others are then told only what the system shows).
bool tellWorkInLockFile(int fd, FolderWork work);

// The French account of the work whose holder keeps the lock file open as `fd` locked, in the data
// folder `dataFolder`: "<program> travaille en ce moment dans le répertoire des données
// <folder> (<work>)", the work left out when the file does not tell it truly, the program named
// generally when it cannot be told.
QString describeLockHolder(int fd, const QString &dataFolder);

} // namespace tv::platform
