#pragma once
// How the window tells the end of a run: the box it shows, and whether it starts Tavelin when it
// closes. A run whose bases are not all in the current layout, or whose marker is still there, is
// never told as a success.

#include "mivrane/MigrationRun.h"
#include "mivrane/UpdatePreparation.h"
#include "platform/Services.h"

#include <QString>

namespace tv::mivrane {

struct RunReport {
    tv::platform::Icon icon = tv::platform::Icon::Information;
    QString text;
    // false when Tavelin would only hand over again at once, or could not open the base: the user
    // starts it once told what to do.
    bool startTavelin = true;
};

RunReport runReport(const RunResult &result, const UpdatePlan &plan);

} // namespace tv::mivrane
