#pragma once
// The yearly archives of a data folder, as the update and maintenance programs take them.

#include <QString>
#include <QStringList>

namespace tv {

// The names of the ordinary files of the data folder (no folder, no hidden file) that begin with
// "Archive" in any case, whatever follows, sorted by name. An unreadable folder gives none.
QStringList listArchives(const QString &dataFolder);

} // namespace tv
