#pragma once
// The yearly archives of a data folder, as the update and maintenance programs take them.

#include <QString>
#include <QStringList>

namespace tv {

// Whether a file of the data folder is an archive, as the update and maintenance programs take one:
// its name begins with "Archive" in any case, whatever follows, and it is no base's journal (see
// common/BaseCompanions.h).
bool isArchiveName(const QString &fileName);

// The names of the ordinary files of the data folder (no folder, no hidden file) that are archives
// (isArchiveName), sorted by name. An unreadable folder gives none.
QStringList listArchives(const QString &dataFolder);

} // namespace tv
