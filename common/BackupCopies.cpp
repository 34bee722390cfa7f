/*
 * Maps a day to its backup copy's name and back; both directions use kDayFormat, so the two
 * functions round-trip.
 */
#include "common/BackupCopies.h"

#include <QRegularExpression>

namespace tv {

namespace {
const QString kDayFormat = QStringLiteral("yyyyMMdd");
}

QString backupFileName(const QDate &day) { return QStringLiteral("Tavelin_%1.mdb").arg(day.toString(kDayFormat)); }

std::optional<QDate> backupFileDay(const QString &fileName) {
    static const QRegularExpression pattern(QStringLiteral("^Tavelin_(\\d{8})\\.mdb$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern only asks for eight digits: "Tavelin_20050231.mdb" matches but names no real
    // day, so it is refused here.
    const QDate day = QDate::fromString(match.captured(1), kDayFormat);
    if (!day.isValid())
        return std::nullopt;
    return day;
}

} // namespace tv
