/*
 * Shapes clauses into sentences: an upper-case first letter and one final full stop.
 */
#include "platform/MessageText.h"

namespace tv::platform {

QString capitalised(const QString &clause) {
    // An empty clause stays empty.
    return clause.left(1).toUpper() + clause.mid(1);
}

QString withFullStop(const QString &reason) {
    return reason.endsWith(QLatin1Char('.')) ? reason : reason + QLatin1Char('.');
}

} // namespace tv::platform
