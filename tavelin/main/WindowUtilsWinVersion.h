#pragma once
// The tag naming the running system, as the windows choose their effects by it.

#include <QString>

namespace tv::tavelin {

// "Linux": a tag that none of the branches made for the versions of Windows ("Win95", "Win98",
// "WinME", "WinXP", ...) takes, so every caller takes its general branch.
QString Version_Windows();

} // namespace tv::tavelin
