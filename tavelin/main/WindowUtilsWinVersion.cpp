/*
 * Always reports the Linux tag, whatever system runs the program.
 */
#include "tavelin/main/WindowUtilsWinVersion.h"

namespace tv::tavelin {

QString Version_Windows() {
    return QStringLiteral("Linux");
}

} // namespace tv::tavelin
