/*
 * Converts numbers and dates between the French form the user types and reads, and Decimal or
 * QDate. Number parsing accepts only ASCII and goes through Decimal::parse. A rate is shown with
 * two or three decimals, depending on what was typed.
 */
#include "common/FrenchText.h"

#include <QRegularExpression>

namespace tv {

QString toDecimalComma(const QString &text)
{
    QString result = text;
    return result.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<Decimal> parseFrenchNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Decimal::parse only knows ASCII; any other character makes the text no number.
    for (QChar c : trimmed)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    return Decimal::parse(trimmed.toStdString());
}

bool isFrenchNumeric(const QString &text)
{
    return parseFrenchNumber(text).has_value();
}

QString formatAmount(const Decimal &value, int decimals)
{
    return QString::fromStdString(value.toText(decimals));
}

QString formatRate(const Decimal &value, const QString &typedText)
{
    const QString typed = toDecimalComma(typedText.trimmed());
    const qsizetype comma = typed.lastIndexOf(QLatin1Char(','));
    // Example: "0,1255" has its comma at index 1 and four digits after it, so three decimals;
    // "12,8" has one, so two. A typed period counts as the comma because of the conversion above.
    const bool threeDecimals = comma >= 0 && typed.size() - comma - 1 >= 3;
    return formatAmount(value, threeDecimals ? 3 : 2);
}

QString formatRateText(const QString &typedText)
{
    const std::optional<Decimal> value = parseFrenchNumber(typedText);
    return value ? formatRate(*value, typedText) : typedText;
}

QString shortText(const Decimal &value)
{
    return QString::fromStdString(value.toShortText());
}

std::optional<QDate> parseFrenchDate(const QString &text)
{
    // The backreference \2 makes the second separator match the first, so "5/3-2004" is refused.
    static const QRegularExpression pattern(QStringLiteral(R"(^([0-9]{1,2})([/.\-])([0-9]{1,2})\2([0-9]{4})$)"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(4).toInt();
    // The pattern already asks for four digits; this refuses a padded year such as 0099.
    if (year < 100)
        return std::nullopt;
    // Group 1 is the day and group 3 the month.
    const QDate date(year, match.captured(3).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString formatFrenchDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace tv
