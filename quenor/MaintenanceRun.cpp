#include "quenor/MaintenanceRun.h"

#include "quenor/CompactDatabase.h"
#include "quenor/Leftovers.h"
#include "quenor/QuenorError.h"
#include "quenor/RepairDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace tv::quenor {

MaintenanceRun::MaintenanceRun(const QString &cheminData, const QStringList &bases, Checkpoint checkpoint)
    : m_folder(cheminData), m_bases(bases), m_checkpoint(std::move(checkpoint)) {}

void MaintenanceRun::settleLeftovers() { m_notes += tv::quenor::settleLeftovers(m_folder); }

void MaintenanceRun::repair(int numBase) {
    const QString name = m_bases.value(numBase);
    m_skipped.remove(numBase);
    try {
        const RepairOutcome outcome = repairDatabase(QDir(m_folder).filePath(name), m_checkpoint);
        if (outcome.rebuilt) {
            m_rebuilt.insert(numBase);
            m_notes.append(describeRepair(name, outcome, m_backupFolder));
        }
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
    // After a rebuild the uncompacted main base holds only what could be read: a copy kept by an
    // earlier run, of a sound base, is worth more.
    Uncompacted uncompacted = numBase == 0 ? Uncompacted::KeptAsAncienRepare : Uncompacted::Dropped;
    if (numBase == 0 && m_rebuilt.contains(0) && QFileInfo::exists(QDir(m_folder).filePath(kAncienRepare)))
        uncompacted = Uncompacted::Dropped;
    compactDatabase(m_folder, m_bases.value(numBase), uncompacted, m_checkpoint);
}

void MaintenanceRun::runAll() {
    settleLeftovers();
    for (int numBase = 0; numBase < m_bases.size(); ++numBase) {
        repair(numBase);
        compact(numBase);
    }
}

} // namespace tv::quenor
