/*
 * Tells a whole number from a decimal one or from no number. Group blanks are stripped before
 * conversion. A value too large for qint64 makes toLongLong fail, and the text then counts as
 * decimal.
 */
#include "tavelin/main/options/WholeNumber.h"

#include <QRegularExpression>

namespace tv::tavelin::options {

namespace {
// A blank between groups of digits: ordinary, non-breaking or narrow non-breaking.
const QString kGroupBlank = QStringLiteral("[ \u00A0\u202F]");
// The whole part is either runs of three digits after one to three leading ones ("1 000", "12 345
// 678") or plain digits. So "10 00" matches neither form and is no number.
const QString kWholePart = QStringLiteral("(\\d{1,3}(%1\\d{3})+|\\d+)").arg(kGroupBlank);
} // namespace

TypedNumber readTypedNumber(const QString &text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    static const QRegularExpression whole(QStringLiteral("^[+-]?%1$").arg(kWholePart));
    // The whole part is optional, so ",5" is decimal, while "5," (no digit after the separator) is
    // no number.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(%1)?[,.]\\d+$").arg(kWholePart));
    if (whole.match(typed).hasMatch()) {
        bool ok = false;
        const qint64 value = QString(typed).remove(QRegularExpression(kGroupBlank)).toLongLong(&ok);
        return ok ? TypedNumber{NumberKind::Whole, value} : TypedNumber{NumberKind::Decimal, 0};
    }
    if (decimal.match(typed).hasMatch())
        return {NumberKind::Decimal, 0};
    return {NumberKind::NotANumber, 0};
}

} // namespace tv::tavelin::options
