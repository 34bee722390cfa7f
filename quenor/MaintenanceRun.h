#pragma once
// The work of one click on "Réparer et compacter": the leftovers of a stopped run settled, then each
// base of the list repaired and compacted in turn, the main base first. An archive that is no data
// base is skipped and reported; any other failure stops the run (what was done stays done, and every
// base is whole). Collects what must be told to the user at the end.

#include "quenor/QuenorFiles.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace tv::quenor {

class MaintenanceRun {
public:
    // `bases`: the list built at load, index 0 the main base.
    MaintenanceRun(const QString &cheminData, const QStringList &bases, Checkpoint checkpoint = {});

    // Tavelin's backup folder, named after a loss as the place of the copies of the main base ("" when
    // Tavelin makes no copy at close).
    void setBackupFolder(const QString &folder) { m_backupFolder = folder; }

    // Before the first base: a New.mdb or temporary files left by a stopped run.
    void settleLeftovers();
    // Repairs base `numBase` in place. Throws QuenorError.
    void repair(int numBase);
    // Compacts base `numBase` (nothing for a skipped archive). Throws QuenorError.
    void compact(int numBase);

    // All of it: settleLeftovers, then repair and compact of every base in order.
    void runAll();

    // The sentences to tell the user at the end (bases rebuilt, archives skipped, leftovers put
    // back); empty when there is nothing to say.
    QStringList notes() const { return m_notes; }
    // Whether a base was found damaged and rebuilt: the notes then tell of a loss.
    bool damageFound() const { return !m_rebuilt.isEmpty(); }

private:
    QString m_folder;
    QStringList m_bases;
    Checkpoint m_checkpoint;
    QString m_backupFolder;
    QSet<int> m_skipped;
    QSet<int> m_rebuilt;
    QStringList m_notes;
};

} // namespace tv::quenor
