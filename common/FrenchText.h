#pragma once
// Numbers and dates as the user types and reads them: decimal comma, day/month/year.

#include "common/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tv {

// A "." typed or entered in a number becomes the decimal comma.
QString toDecimalComma(const QString &text);

// A number typed with a decimal comma or a period, blanks around it ignored, an optional sign.
// Empty or anything else: nullopt.
std::optional<Decimal> parseFrenchNumber(const QString &text);

// True when the text is a number for an entry box: optional sign, digits, at most one decimal comma
// or period, blanks around it.
bool isFrenchNumeric(const QString &text);

// The amount with exactly `decimals` decimals, rounded half away from zero, decimal comma:
// formatAmount(1352.0345, 2) is "1352,03".
QString formatAmount(const Decimal &value, int decimals = 2);

// A rate re-shown from the text the user typed: three decimals when more than two were typed
// ("0,1255" gives "0,126", "0,125" stays "0,125"), else two ("12,8" gives "12,80", "5" gives "5,00").
QString formatRate(const Decimal &value, const QString &typedText);
// The same from the text alone, as a rate box is re-shown; a text that is no number (or is empty)
// is given back as it is.
QString formatRateText(const QString &typedText);

// Shortest text of a number: no trailing zeros, decimal comma only when needed ("8,7", "10").
QString shortText(const Decimal &value);

// A date written day/month/year: "05/03/2004" or "5/3/2004", with "/", "-" or "." between the
// parts (the same both times), blanks around it ignored. A date that does not exist ("31/02/2005"),
// a two-digit year or any other text: nullopt.
std::optional<QDate> parseFrenchDate(const QString &text);

// "05/03/2004"; the empty text for an invalid date.
QString formatFrenchDate(const QDate &date);

} // namespace tv
