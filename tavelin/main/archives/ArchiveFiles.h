#pragma once
// The file work of the yearly archives and of the data-base commands, without any window: archiving
// a year, the copy of an archive consulted and the return to the live data base, the copy into a
// folder, the restore, and what the start settles in the data folder.
//
// Every operation keeps each payslip in some data base whatever step fails or is cut short (a full
// disk, a killed process): a file is only ever replaced by a complete, flushed and checked one in a
// single rename, and a base is only ever emptied of a year once the archive holding that year is in
// place. Each returns nullopt when done, otherwise a French message telling what failed and where
// the data are, with what the failure is owed to (the remedy told is chosen from it, see
// FailureAdvice.h); the data bases are then as they were (or, for a cut-short run, in a state the next
// start puts right).
//
// Each work on the data folder runs whole under the folder's work lock (platform/DataFolderWork.h),
// and what one cut short leaves there is settled at the next start under that lock, so that a start
// never takes another running Tavelin's work for one cut short. The works, and what each leaves:
// - archiving a year: a partial archive ".Archive_<year>.bds.tmp" (removed at start), or the archive
//   in place while the base still holds its year (settled by ArchiveSettling.h, at start and by
//   "Archiver une année" before it refuses that year);
// - consulting an archive: a partial copy ".Consultation_<n>.tmp.tmp", or the consultation copy of a
//   Tavelin that ended (both removed at start once no running Tavelin holds them, see
//   platform/ConsultationCopy.h);
// - the return to the current year: the consultation copy, as above;
// - the restore: a partial base ".Tavelin.mdb.tmp" (removed at start);
// - the replacement of a base by any of them: a journal set aside (platform/BaseJournal.h);
// - an earlier version's consultation: the live base set aside (platform/SetAsideBase.h).
// A work that meets another program's work under way waits for it, then is refused with a message
// saying to wait for the other program and try again; nothing is done then.

#include "platform/DataError.h"
#include "platform/DataFolderWork.h"
#include "platform/SetAsideBase.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace tv::tavelin::archives {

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
    CopyReady,      // consult, restore: the new base complete beside its target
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
std::optional<tv::platform::Failure> archiveYear(const QString &dataFolder, const QString &year,
                                   const StepObserver &observer = {});

// Copies the archive, which must be a data base of the current layout, into this process's
// consultation copy (platform/ConsultationCopy.h), replacing the one of an archive consulted before.
// The live base is not touched. On a failure the consultation copy is as it was.
std::optional<tv::platform::Failure> consultArchive(const QString &dataFolder, const QString &archive,
                                      const StepObserver &observer = {});

// The return to the current year: a live base an earlier version set aside is put back first (see
// platform/SetAsideBase.h), then the live base must open; only then is the consultation copy
// `consultationCopy` ("" none) removed. nullopt when the live base may be shown; otherwise why not,
// with what to do (nothing was removed).
std::optional<QString> returnToLiveBase(const QString &dataFolder, const QString &consultationCopy);

// Before anything opens a base at the payslip program's start: what a copy cut short left beside its
// target (hidden, never taken for a base or an archive) and the consultation copies of Tavelins that
// no longer run are removed, and a live base an earlier version set aside is settled (see
// platform/SetAsideBase.h). All of it under the work lock: while another program's work is still under
// way after `waitMs` (or the lock's file cannot be used), nothing is touched; the same rule then tells
// what the file under the live base's name is, and a live base set aside that it would put back is told
// as not put back, to be put back at the next start.
tv::platform::SetAsideBase settleDataFolderAtStart(const QString &dataFolder, int waitMs = tv::platform::kWorkWaitMs);

// Copies the live base into `folder` as Tavelin.mdb (replacing one there). The data folder itself is
// refused.
std::optional<tv::platform::Failure> copyBaseToFolder(const QString &dataFolder, const QString &folder);

// Replaces the live base by a copy of `source`, which must be a data base of the current layout and
// not a file of the data folder itself (restoreSourceRefusal), only while the live base is still as it
// was when the restore began: what another Tavelin open at the same time saved into it meanwhile is
// never replaced (the restore is then refused, DataFault::ChangedMeanwhile, saying what to do).
std::optional<tv::platform::Failure> restoreBase(const QString &dataFolder, const QString &source,
                                   const StepObserver &observer = {});
// Why `source` cannot be restored, as the restore itself would tell it; nullopt when it can. Asked
// before the user is asked to let the data base in place go.
std::optional<tv::platform::Failure> restoreSourceRefusal(const QString &dataFolder, const QString &source);

// The same folder, links and "." ".." resolved.
bool sameFolder(const QString &a, const QString &b);

} // namespace tv::tavelin::archives
