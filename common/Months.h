#pragma once
// The twelve month names of the payslips, in capitals without accents, and their numbers.

#include <QString>
#include <QStringList>

namespace tv {

// "JANVIER" .. "DECEMBRE", in calendar order.
const QStringList &monthNames();

// Two-digit month number "01".."12" of a month name compared exactly (case, accents and blanks
// count); the empty text for anything else.
QString Change_Mois(const QString &mois);

// Month number 1..12 of a month name compared exactly; 0 for anything else.
int monthNumber(const QString &mois);

// Month name of a number 1..12; the empty text for anything else.
QString monthName(int number);

} // namespace tv
