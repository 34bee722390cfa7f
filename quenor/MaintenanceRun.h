#pragma once
// The work of one click on "Réparer et compacter": the leftovers of a stopped run settled, then each
// base of the list repaired and compacted in turn, the main base first. An archive that is no data
// base is skipped and reported; any other failure stops the run (what was done stays done, and every
// base is whole). Collects what must be told to the user at the end.

#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tv::quenor {

// The maintenance program's start, before its window shows: the consultation copies of Tavelins that
// no longer run removed, under the data folder's work lock (see platform/DataFolderWork.h): nothing is
// touched while another program's work there is still under way after the wait.
void settleAtStart(const QString &cheminData);

// The refusal of a run while another program's work on the data folder is under way (`refusal`, from
// the work lock): no base touched, and what to do.
QString refusedForAnotherWork(const QString &refusal);

class MaintenanceRun {
public:
    // `bases`: the list built at load, index 0 the main base.
    MaintenanceRun(const QString &cheminData, const QStringList &bases, Checkpoint checkpoint = {});

    // Tavelin's backup folder, named after a loss, or when the main base cannot be repaired, as the
    // place of the copies of the main base ("" when Tavelin makes no copy at close).
    void setBackupFolder(const QString &folder) { m_backupFolder = folder; }

    // Before the first base: the consultation copies of Tavelins that no longer run removed, the live
    // base that an earlier version of Tavelin set aside while it showed an archive put back in place (a
    // run that cannot do so throws QuenorError and touches nothing; another file of that name is left
    // and told by found()), a New.mdb or
    // temporary files left by a stopped run, and the reports of bases rebuilt by a stopped run that
    // never told them (those bases count as rebuilt by this run).
    void settleLeftovers();
    // Repairs base `numBase` in place. Throws QuenorError.
    void repair(int numBase);
    // Compacts base `numBase` (nothing for a skipped archive). Throws QuenorError.
    void compact(int numBase);

    // All of it, under the data folder's work lock: settleLeftovers, then repair and compact of every
    // base in order. Throws QuenorError, nothing touched, while another program's work is under way.
    void runAll();

    // The sentences to tell the user at the end (bases rebuilt, archives skipped, leftovers put
    // back); empty when there is nothing to say.
    QStringList notes() const;
    // The notes were told: the reports of the rebuilt bases, kept until now in case the run was
    // stopped, are forgotten, each while it is still the one told (a later run may have rebuilt that
    // base again meanwhile). Called under the data folder's work lock, taken anew: the run let it go
    // before its notes were told.
    void told();
    // A failure that stopped the run as the user is told it: a full disk with what to do about it.
    QString failureMessage(const QuenorError &failure) const;

    // What the data folder held before the work that the user must be told, as told once the work is
    // over ("" nothing).
    QString found() const;

    // Whether a base was found damaged and rebuilt: the notes then tell of a loss.
    bool damageFound() const { return !m_rebuilt.isEmpty(); }

private:
    QString m_folder;
    QStringList m_bases;
    Checkpoint m_checkpoint;
    QString m_backupFolder;
    QSet<int> m_skipped;
    QSet<int> m_rebuilt;
    QMap<int, QString> m_rebuildReports; // by base, a stopped run's replaced by this run's
    bool m_reportsRecalled = false;
    QStringList m_notes;
    QString m_found;
};

} // namespace tv::quenor
