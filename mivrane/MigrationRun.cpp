#include "mivrane/MigrationRun.h"

#include "mivrane/UpdateFiles.h"
#include "platform/BaseFiles.h"
#include "platform/BaseStamp.h"
#include "platform/DiskFlush.h"
#include "platform/DataError.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace tv::mivrane {

using tv::platform::DataError;

namespace {

// Puts the checked copy in place of the old base, while the old base is still as it was migrated
// (`migrated`): what another program (a Tavelin started meanwhile) saved into it since is never
// replaced (DataError with DataFault::ChangedMeanwhile). The old base is kept as its backup first (the
// main base's backup was made by the preparation); a backup left by an earlier, stopped run of the
// same update is kept when the base has already been migrated since.
void replaceBase(const UpdatePlan &plan, int index, const BaseProbe &probe, const tv::platform::BaseStamp &migrated) {
    const QString old = plan.pathOf(plan.anciennesBases[index]);
    if (index > 0) {
        const QString backup = plan.pathOf(backupName(plan.anciennesBases[index]));
        if (!(probe.currentLayout && QFileInfo::exists(backup))) tv::platform::copyBaseReplacing(old, backup);
    }
    tv::platform::replaceByRename(plan.pathOf(plan.nouvellesBases[index]), old, migrated);
}

// A run stopped before its end: the empty copies it did not reach are removed (the next run makes
// them again).
RunResult &stopped(RunResult &result, const UpdatePlan &plan, int fromIndex) {
    for (int index = fromIndex; index < plan.nouvellesBases.size(); ++index)
        QFile::remove(plan.pathOf(plan.nouvellesBases[index]));
    return result;
}

// Whether the CSG/RDS question must be asked before base `index` is migrated: a base of the oldest
// layout without a CSG base share; or, when an update stopped half way is taken up without knowing
// what was answered then (the kept answer lost), a base whose payslips would otherwise stay without
// a share.
bool asksBaseCSG(const UpdatePlan &plan, int index, const BaseProbe &probe, bool answerKnown) {
    if (needsBaseCSGAnswer(probe.bulletinFieldCount, probe.payslipCount)) return true;
    return !answerKnown && !probe.currentLayout && probe.payslipCount > 0 &&
           lacksBaseCSG(plan.pathOf(plan.anciennesBases[index]));
}

// The answer the run starts with, when known: the one kept by the update taken up ("" when it had
// asked nothing), or "" for an update that starts (kept so at once, so that a run stopped later is
// taken up without a question its bases did not ask).
std::optional<QString> startingAnswer(const UpdatePlan &plan) {
    std::optional<QString> kept = keptBaseCSGAnswer(plan.cheminData);
    if (kept && !kept->isEmpty() && !baseCSGOfAnswer(*kept)) kept.reset();
    if (kept || plan.resumed) return kept;
    keepBaseCSGAnswer(plan.cheminData, QString());
    return QString();
}

} // namespace

RunResult runMigration(const UpdatePlan &plan, MigrationHost &host) {
    RunResult result;
    // The answer given before the update was stopped lasts until the update ends.
    const std::optional<QString> starting = startingAnswer(plan);
    bool answerKnown = starting.has_value();
    result.reponseBaseCSG = starting.value_or(QString());
    for (int index = 0; index < plan.anciennesBases.size(); ++index) {
        const QString oldName = plan.anciennesBases[index];
        const QString copy = plan.pathOf(plan.nouvellesBases[index]);
        // A base not migrated: the main base stops the run, an archive is passed over.
        const auto notMigrated = [&](const QString &reason) {
            result.notMigrated << BaseFailure{oldName, reason};
            QFile::remove(copy);
            if (index == 0) result.outcome = RunResult::Outcome::MainBaseFailed;
            return index == 0;
        };

        BaseProbe probe;
        bool asks = false;
        try {
            probe = probeBase(plan.pathOf(oldName));
            asks = asksBaseCSG(plan, index, probe, answerKnown);
        } catch (const NewerBase &e) {
            // Left as it is, the main base too: no update of this version will ever migrate it, and
            // Tavelin tells it at every start, as it does without an update.
            result.notMigrated << BaseFailure{oldName, e.message()};
            QFile::remove(copy);
            continue;
        } catch (const DataError &e) {
            if (notMigrated(e.message())) return stopped(result, plan, index);
            continue;
        }
        if (asks) {
            for (;;) {
                result.reponseBaseCSG = host.askBaseCSG();
                if (result.reponseBaseCSG.isEmpty()) {
                    result.outcome = RunResult::Outcome::Cancelled;
                    result.notReached = plan.anciennesBases.mid(index);
                    return stopped(result, plan, index);
                }
                if (baseCSGOfAnswer(result.reponseBaseCSG)) break;
                host.refuseBaseCSG(result.reponseBaseCSG);
            }
            answerKnown = true;
            keepBaseCSGAnswer(plan.cheminData, result.reponseBaseCSG);
        }
        tv::platform::BaseStamp migrated; // the old base as its migration read it
        try {
            migrated = tv::platform::readBaseStamp(plan.pathOf(oldName));
            migrateBase(plan.pathOf(oldName), copy, result.reponseBaseCSG, host);
        } catch (const DataError &e) {
            if (notMigrated(e.message())) return stopped(result, plan, index);
            continue;
        }
        host.yieldEvents();
        try {
            replaceBase(plan, index, probe, migrated);
        } catch (const DataError &e) {
            // Written meanwhile: left as it is, and migrated by the next run, which the marker brings.
            const bool changed = e.fault() == tv::platform::DataFault::ChangedMeanwhile;
            result.takenUpAgain = result.takenUpAgain || changed;
            if (notMigrated(changed ? changedDuringUpdateReason() : e.message())) return stopped(result, plan, index);
            continue;
        }
    }
    if (result.takenUpAgain) {
        // The marker stays, and the kept answer with it: the next start of Tavelin takes the update up.
        host.yieldEvents();
        return result;
    }
    // Every base passed. The kept answer goes first: left in the data folder, it would be taken by the
    // next update for an answer of its own. While it stays, so does the marker, and the update is taken
    // up again at the next start; once both are removed, Tavelin no longer hands over.
    const QString keptAnswer = plan.pathOf(kKeptAnswer);
    result.answerLeft = !QFile::remove(keptAnswer) && QFileInfo::exists(keptAnswer);
    const QString marker = plan.pathOf(kMarker);
    if (!result.answerLeft)
        result.markerLeft = !QFile::remove(marker) && QFileInfo::exists(marker);
    tv::platform::flushFolderToDisk(plan.cheminData);
    host.yieldEvents();
    return result;
}

} // namespace tv::mivrane
