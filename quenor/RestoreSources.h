#pragma once
// The copies from which a user can take back what a damaged base lost: the latest sound copy of the
// main base in Tavelin's backup folder, and the damaged file kept beside the rebuilt base.

#include <QDate>
#include <QString>

#include <optional>

namespace tv::quenor {

struct BackupCopy {
    QString path; // the copy's file, in the backup folder
    QDate day;    // the day it was made
};

// The latest copy "Tavelin_<yyyymmdd>.mdb" of the folder `backupFolder` that is a sound data base;
// nullopt when there is none (or no such folder).
std::optional<BackupCopy> latestSoundBackup(const QString &backupFolder);

// The lines naming the copies to restore from, told after the base `baseName` was rebuilt with a
// loss (the backup folder holds copies of the main base only); `damagedCopy` is the name of the damaged file kept in the data folder, `backupFolder` the
// backup folder of Tavelin ("" when it makes no copy at close).
QString restoreSources(const QString &baseName, const QString &damagedCopy, const QString &backupFolder);

} // namespace tv::quenor
