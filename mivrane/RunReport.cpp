#include "mivrane/RunReport.h"

#include "mivrane/UpdateFiles.h"
#include "mivrane/UpdateMessages.h"

namespace tv::mivrane {

using tv::platform::Icon;

RunReport runReport(const RunResult &result, const UpdatePlan &plan) {
    switch (result.outcome) {
    case RunResult::Outcome::Completed:
        // Tavelin would hand over again at once, while the program that wrote the base may still run:
        // the user starts it once that program is closed.
        if (result.takenUpAgain)
            return {Icon::Warning, unfinishedUpdateMessage(result.notMigrated), false};
        if (result.answerLeft)
            return {Icon::Critical, keptAnswerLeftMessage(plan.pathOf(kKeptAnswer), result.notMigrated), false};
        if (result.markerLeft)
            return {Icon::Critical, markerLeftMessage(plan.pathOf(kMarker), result.notMigrated), false};
        // Every base left as it was: no update to speak of as done.
        if (result.notMigrated.size() == plan.anciennesBases.size())
            return {Icon::Warning, nothingUpdatedMessage(result.notMigrated), true};
        return {result.notMigrated.isEmpty() ? Icon::Information : Icon::Warning,
                endMessage(plan.nbArchives(), result.notMigrated), true};
    case RunResult::Outcome::Cancelled:
        // Tavelin hands over again: the user is asked the question anew.
        return {Icon::Critical, abortMessage(result.notReached, result.notMigrated), true};
    case RunResult::Outcome::MainBaseFailed:
        // Tavelin would hand over again at once: the user starts it once the base is seen to.
        return {Icon::Critical, mainBaseFailureMessage(result.notMigrated.value(0)), false};
    }
    return {};
}

} // namespace tv::mivrane
