#pragma once
// The copies from which a user can take back what a damaged base lost: the latest sound copy of the
// main base in Tavelin's backup folder, the sound copy of the main base an earlier maintenance kept
// (AncienRepare_Tavelin.mdb), and the damaged file kept beside a rebuilt base.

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

// Where the copies are: the data folder, and Tavelin's backup folder ("" when it makes no copy at
// close).
struct CopyFolders {
    QString dataFolder;
    QString backupFolder;
};

// The lines naming the copies to restore from, told after the base `baseName` was rebuilt with a
// loss (the copies are of the main base only); `damagedCopy` is the name of the damaged file kept in
// the data folder.
QString restoreSources(const QString &baseName, const QString &damagedCopy, const CopyFolders &folders);

// The lines naming the copies to put back in place of the main base (or why there is none), told
// when it could not be repaired; "" for an archive.
QString copiesToPutBack(const QString &baseName, const CopyFolders &folders);

} // namespace tv::quenor
