#pragma once
// The copy of an archive that Tavelin shows while the user consults it. It is a file of its own in
// the data folder, "Consultation_<process number>.tmp", one for each running Tavelin, that no program
// takes for a base to work on: neither the live base (Tavelin.mdb never leaves its name), nor an
// archive, nor a copy to restore. A Tavelin that ended while it showed an archive leaves its copy
// behind: the next start of any of the three programs removes it once the Tavelin that made it no
// longer runs.

#include <QString>
#include <QStringList>

namespace tv::platform {

// The consultation copy of this process, in `dataFolder`.
QString consultationCopyPath(const QString &dataFolder);

// Every consultation copy of `dataFolder` (full paths), whoever made it.
QStringList consultationCopies(const QString &dataFolder);

// Removes a consultation copy with its journal; one that cannot be removed is left for the next start.
void removeConsultationCopy(const QString &path);

// Removes the consultation copies of `dataFolder` (and what a copy cut short left beside them) whose
// Tavelin no longer runs and that no program has open.
void removeLeftConsultationCopies(const QString &dataFolder);

} // namespace tv::platform
