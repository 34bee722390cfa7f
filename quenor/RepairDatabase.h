#pragma once
// Repair of one data-base file in place: opened alone (refused while another program holds it; an
// interrupted write of the past is rolled back first), checked page by page, its indexes rebuilt,
// and, when damage remains, rebuilt from every readable row into a fresh file that takes its name.
// The damaged file is then kept beside under "Endommagee_<name>".

#include "quenor/QuenorFiles.h"
#include "quenor/RestoreSources.h"
#include "quenor/Salvage.h"

#include <QList>
#include <functional>
#include <QString>

namespace tv::quenor {

struct RepairOutcome {
    bool rebuilt = false;        // damage remained: the base was rebuilt from its readable rows
    QList<TableSalvage> tables;  // rows kept and lost per table (rebuilt bases only)
    QString damagedCopy;         // file name under which the damaged file was kept (rebuilt bases only)
};

// Repairs the file `path`. Throws NotReadableBase for a file that is no data base of ours (or whose
// list of tables is unreadable), QuenorError for any other failure (missing file, base open in
// another program, a file that cannot be written or renamed); the file is then as it was.
// `beforeReplacing` is called once a rebuilt base is ready, before the damaged file is kept and the
// rebuilt one takes its name; a QuenorError it throws stops the repair with the file as it was.
RepairOutcome repairDatabase(const QString &path, const Checkpoint &checkpoint = {},
                             const std::function<void(const RepairOutcome &)> &beforeReplacing = {});

// Whether the rebuild lost rows, or may have lost some it could not count.
bool hasLoss(const RepairOutcome &outcome);

// The report of a rebuilt base for the user, in French ("" when the base was not rebuilt): the rows
// kept and lost per table, and, after a loss, the copies to restore from.
QString describeRepair(const QString &baseName, const RepairOutcome &outcome, const CopyFolders &folders = {});

} // namespace tv::quenor
