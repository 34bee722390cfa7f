#pragma once
// Whether a file is held open by a program, as the lock file of the Windows data-base engine told:
// the data-base engine of our files locks a base only while a transaction runs, so a program that
// keeps a base open between two reads holds no lock. Repairing or replacing such a base behind its
// back would leave that program on a file nobody else sees.

#include <QString>

namespace tv::platform {

// True when some process (this one included) has the file open. Only the processes the user may
// look at are seen; a system without /proc answers false.
bool isFileOpen(const QString &path);

// True when some process has the data base open: the file itself, or its journal (a write under way).
bool isBaseOpen(const QString &path);

} // namespace tv::platform
