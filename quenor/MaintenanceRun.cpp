#include "quenor/MaintenanceRun.h"

#include "quenor/CompactDatabase.h"
#include "quenor/Leftovers.h"
#include "quenor/QuenorError.h"
#include "quenor/RepairDatabase.h"

#include <QDir>

namespace tv::quenor {

MaintenanceRun::MaintenanceRun(const QString &cheminData, const QStringList &bases, Checkpoint checkpoint)
    : m_folder(cheminData), m_bases(bases), m_checkpoint(std::move(checkpoint)) {}

void MaintenanceRun::settleLeftovers() { m_notes += tv::quenor::settleLeftovers(m_folder); }

void MaintenanceRun::repair(int numBase) {
    const QString name = m_bases.value(numBase);
    m_skipped.remove(numBase);
    try {
        const RepairOutcome outcome = repairDatabase(QDir(m_folder).filePath(name), m_checkpoint);
        if (outcome.rebuilt)
            m_notes.append(describeRepair(name, outcome));
    } catch (const NotReadableBase &e) {
        if (numBase == 0)
            throw;
        m_skipped.insert(numBase);
        m_notes.append(QStringLiteral("Archive « %1 » non traitée : %2").arg(name, e.message()));
    }
}

void MaintenanceRun::compact(int numBase) {
    if (m_skipped.contains(numBase))
        return;
    // Nothing is left by a run of this program that went through; the same care as at the start.
    settleLeftovers();
    compactDatabase(m_folder, m_bases.value(numBase), numBase == 0, m_checkpoint);
}

void MaintenanceRun::runAll() {
    settleLeftovers();
    for (int numBase = 0; numBase < m_bases.size(); ++numBase) {
        repair(numBase);
        compact(numBase);
    }
}

} // namespace tv::quenor
