#pragma once
// The files of the data folder that the update program reads, writes and renames.
//
// While an update is pending the data folder holds the update marker "Copie de Tavelin.mdb" (the
// empty data base of the current layout) beside "Tavelin.mdb". The marker stays until every base has
// been migrated: a run stopped at any point (Cancel, power cut, kill) leaves it, so the next start
// of Tavelin hands over again and the update is completed. A base already migrated is then copied
// again unchanged.

#include <QString>
#include <QStringList>

#include <optional>

namespace tv::mivrane {

inline const QString kMainBase = QStringLiteral("Tavelin.mdb");
inline const QString kMarker = QStringLiteral("Copie de Tavelin.mdb");
// Backup of the main base as it was before the update; an archive's backup is this prefix and the
// archive's own name ("AncienneBase_Archive_2003.bds").
inline const QString kBackupPrefix = QStringLiteral("AncienneBase_");
inline const QString kMainBackup = kBackupPrefix + kMainBase;
// Removed at every update; nothing creates it any more.
inline const QString kObsoleteBase = QStringLiteral("Ancien_Tavelin.mdb");
// The latest answer to the CSG/RDS question, kept in the data folder while the update is in progress
// (removed just before the marker, which stays while it cannot be), so that a run stopped after the
// main base has been migrated fills the archives migrated next as the uninterrupted run would: with
// the same CSG base share, or with none when no question had been asked (the file then holds an
// empty answer).
inline const QString kKeptAnswer = QStringLiteral("ReponseBaseCSG.cfg");
// The payslip program, started again when the update program's window closes.
inline const QString kTavelinProgram = QStringLiteral("Tavelin");

// The copy of the marker that receives base `index` (0 the main base, k the k-th archive):
// "Copie de Tavelin<index>.mdb".
QString workCopyName(int index);

// The backup name of a base: "AncienneBase_" and its name.
QString backupName(const QString &baseName);

// Keeps the answer in the data folder (one text item, written whole; "" for no answer yet). When it
// cannot be written, a file kept before is removed, so that no later run takes an older answer for
// it; false then (the run goes on with the answer in hand, and a later run asks again).
bool keepBaseCSGAnswer(const QString &dataFolder, const QString &answer);
// The kept answer: "" when no question had been asked; nothing when none is kept or it cannot be
// read (an earlier run's answer is then unknown).
std::optional<QString> keptBaseCSGAnswer(const QString &dataFolder);
// Removes what a run killed while the kept answer took its name left: the whole file under the
// temporary name the program writes it under, its name, a dot and six letters
// ("ReponseBaseCSG.cfg.mhCNqs"). Such a file is no answer kept: nothing else is removed.
void removeKeptAnswerLeftovers(const QString &dataFolder);

// The archives of the data folder, sorted by name (see tv::listArchives: a base's journal is none).
QStringList listArchives(const QString &dataFolder);

} // namespace tv::mivrane
