/*
 * Gives the twelve payslip month names in calendar order and converts between a name and its
 * number, 1 to 12 or two-digit text; any unknown name or number yields 0 or empty text.
 */
#include "common/Months.h"

namespace tv {

const QStringList &monthNames()
{
    static const QStringList names = {
        QStringLiteral("JANVIER"), QStringLiteral("FEVRIER"), QStringLiteral("MARS"),
        QStringLiteral("AVRIL"), QStringLiteral("MAI"), QStringLiteral("JUIN"),
        QStringLiteral("JUILLET"), QStringLiteral("AOUT"), QStringLiteral("SEPTEMBRE"),
        QStringLiteral("OCTOBRE"), QStringLiteral("NOVEMBRE"), QStringLiteral("DECEMBRE"),
    };
    return names;
}

int monthNumber(const QString &mois)
{
    // "MARS" is at index 2 and gives 3; "Mars" or "MARS " is not found and gives 0.
    const int i = monthNames().indexOf(mois); // exact, case-sensitive comparison
    return i < 0 ? 0 : i + 1;
}

QString Change_Mois(const QString &mois)
{
    const int n = monthNumber(mois);
    // 3 becomes "03": width 2, base 10, padded with '0'.
    return n == 0 ? QString() : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString monthName(int number)
{
    if (number < 1 || number > 12)
        return {};
    return monthNames().at(number - 1);
}

} // namespace tv
