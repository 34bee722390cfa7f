#pragma once
// The file work of the yearly archives and of the data-base commands, without any window: archiving
// a year, putting an archive in place of the live data base and back, the copy into a folder, the
// restore, and the start that finds the live data base still set aside.
//
// Every operation keeps each payslip in some data base whatever step fails or is cut short (a full
// disk, a killed process): a file is only ever replaced by a complete, flushed and checked one in a
// single rename, and a base is only ever emptied of a year once the archive holding that year is in
// place. Each returns nullopt when done, otherwise a French message telling what failed and where
// the data are; the data bases are then as they were (or, for a cut-short run, in a state the next
// start puts right).

#include "platform/ParkedBase.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace tv::tavelin::archives {

// The live data base set aside while an archive is consulted (see platform/ParkedBase.h, which the
// update and maintenance programs share).
inline const QString kBaseMiseDeCote = tv::platform::kParkedBaseName;
inline const QString kBaseName = QStringLiteral("Tavelin.mdb");

// "Archive_" + year + ".bds".
QString archiveFileName(const QString &year);

// The year typed for an archive: exactly four digits, at least three years before the current one.
enum class YearCheck { Ok, BadFormat, TooRecent };
YearCheck checkArchiveYear(const QString &answer, int currentYear);

// The steps after which the operations below pass, in order, through their observer: tests stop a
// run there (an exception from the observer is a failure of that step; a killed process a cut).
enum class Step {
    ArchiveCopied,  // archiving: the whole base copied beside the archive's name
    ArchiveTrimmed, // archiving: the other years removed from that copy
    ArchiveInPlace, // archiving: the archive under its name, checked
    YearDeleted,    // archiving: the year removed from the live base
    CopyReady,      // consult, restore: the new base complete beside Tavelin.mdb
    LiveSetAside,   // consult: the live base renamed Tavelin_tmp.mdb
    Done,
};
using StepObserver = std::function<void(Step)>;

// Number of payslips of the year in the base (text comparison of Annee). Throws DataError.
int payslipsOfYear(const QString &base, const QString &year);
// The same for every year the base holds, read at once. Throws DataError.
QHash<QString, int> payslipsByYear(const QString &base);

// Archives the year: the archive Archive_<year>.bds holding exactly that year's payslips (and every
// employee and the employer) is written, flushed, re-opened and found to hold every payslip of the
// year before the year is removed from the live base, in one transaction. The archive must not
// exist yet.
std::optional<QString> archiveYear(const QString &dataFolder, const QString &year,
                                   const StepObserver &observer = {});

// Puts a copy of the archive in place of Tavelin.mdb: the archive must be a data base of the current
// layout; its copy is made complete first; the live base is then set aside as Tavelin_tmp.mdb (when
// it is not already, an archive being consulted) and the copy takes its name.
std::optional<QString> consultArchive(const QString &dataFolder, const QString &archive,
                                      const StepObserver &observer = {});

// Putting the live base back from Tavelin_tmp.mdb over the consulted copy, whether it is set aside,
// and the start that puts it back: see platform/ParkedBase.h.
using tv::platform::liveBaseSetAside;
using tv::platform::putLiveBaseBackAtStart;
using tv::platform::returnToLiveBase;

// Copies the live base into `folder` as Tavelin.mdb (replacing one there). The data folder itself is
// refused.
std::optional<QString> copyBaseToFolder(const QString &dataFolder, const QString &folder);

// Replaces the live base by a copy of `source`, which must be a data base of the current layout and
// not a file of the data folder itself (restoreSourceRefusal).
std::optional<QString> restoreBase(const QString &dataFolder, const QString &source,
                                   const StepObserver &observer = {});
// Why `source` cannot be restored, as the restore itself would tell it; nullopt when it can. Asked
// before the user is asked to let the data base in place go.
std::optional<QString> restoreSourceRefusal(const QString &dataFolder, const QString &source);

// The same folder, links and "." ".." resolved.
bool sameFolder(const QString &a, const QString &b);

} // namespace tv::tavelin::archives
