#pragma once
// The copy of an archive that Tavelin shows while the user consults it. It is a file of its own in
// the data folder, "Consultation_<process number>.tmp", one for each running Tavelin, that no program
// takes for a base to work on: neither the live base (Tavelin.mdb never leaves its name), nor an
// archive, nor a copy to restore. A Tavelin that ended while it showed an archive leaves its copy
// behind: the next start of any of the three programs removes it once the Tavelin that made it no
// longer runs.
//
// A running Tavelin is known by what does not outlive it: a lock it holds on its copy for as long as
// it shows it (the system drops it with the process), whoever that Tavelin's user is. Its process
// number only tells where no lock can be tested (a copy this user may not read, a disk that takes no
// lock): a number the system gave to another process since (after a restart, say) never keeps a copy
// nobody holds.

#include <QString>
#include <QStringList>

namespace tv::platform {

// The consultation copy of this process, in `dataFolder`.
QString consultationCopyPath(const QString &dataFolder);

// Every consultation copy of `dataFolder` (full paths), whoever made it.
QStringList consultationCopies(const QString &dataFolder);

// Marks the consultation copy `path`, just made, as this process's own for as long as it runs or until
// removeConsultationCopy: the lock above. A copy of the same name held before (an archive consulted
// earlier, which this copy replaced) is let go.
void holdConsultationCopy(const QString &path);

// Removes a consultation copy with its journal, this process's hold on it let go first; one that cannot
// be removed is left for the next start.
void removeConsultationCopy(const QString &path);

// Removes the consultation copies of `dataFolder` (and what a copy cut short left beside them) that no
// running Tavelin holds (see above) and that no program has open. Run under the data folder's work
// lock (see DataFolderWork.h), so that no consultation is being copied meanwhile.
void removeLeftConsultationCopies(const QString &dataFolder);

} // namespace tv::platform
