/*
 * Rules of the new-payslip road worked out on plain values, with no window: the employee option's
 * words, the seniority from dates, the built-in rates, the template row and the message for a
 * month already taken.
 */
#include "tavelin/main/road/NewPayslipRules.h"
#include "tavelin/main/road/SaveRules.h"

#include "common/FrenchText.h"
#include "common/Months.h"

namespace tv::tavelin::road {

QString sameEmployeeWords(const QString &nom, const QString &prenom, bool payslipListed)
{
    // An empty surname or an empty list falls back to the generic words.
    if (nom.isEmpty() || !payslipListed)
        return QString::fromUtf8("le même salarié");
    return nom + QLatin1Char(' ') + prenom;
}

Seniority seniorityFromStart(const QString &dateDebut, const QString &mois, const QString &annee)
{
    const std::optional<QDate> start = tv::parseFrenchDate(dateDebut);
    if (!start)
        return {Seniority::Kind::NoStartDate, {}};
    const std::optional<QDate> payslipDay =
        tv::parseFrenchDate(QStringLiteral("28/") + tv::Change_Mois(mois) + QLatin1Char('/') + annee);
    if (!payslipDay)
        return {Seniority::Kind::NoPayslipDate, {}};
    // Example: a start on 01/03/2015 and a payslip day of 28/03/2020 give 1854 days, so 5 years. A
    // start after the payslip's day gives negative days, cut toward zero and then raised to 0 by
    // the floor below.
    qint64 years = start->daysTo(*payslipDay) / 365; // toward zero, as the integer division does
    if (years > 20)
        years = 20;
    // Below three years nothing counts: a start on 10/01/2019 and a payslip day of 28/01/2021 give
    // 749 days, 2 years, and so 0.
    if (years < 3)
        years = 0;
    return {Seniority::Kind::Computed, tv::Decimal(static_cast<long long>(years))};
}

std::optional<tv::Decimal> seniorityFromTemplate(bool templateFound, const QString &txtAnciennete)
{
    if (!templateFound || txtAnciennete.isEmpty())
        return tv::Decimal();
    return tv::parseFrenchNumber(txtAnciennete);
}

const BuiltInRates &builtInRates()
{
    // Built on the first call and kept for the rest of the run; a function-local static is
    // initialised once, even when calls come at the same time.
    static const BuiltInRates rates = [] {
        BuiltInRates r;
        const char *employer[14] = {"12,80", "9,80", "0,00", "3,00", "5,40", "0,10", "3,74",
                                    "0,81",  "0,15", "4,00", "1,20", "0",    "0",    "0"};
        const char *employee[14] = {"0,74", "6,55", "0,10", "0,00", "0,00", "0,00", "3,74",
                                    "0,69", "0,00", "2,40", "0,80", "0",    "0",    "0"};
        for (std::size_t i = 0; i < 14; ++i) {
            r.employer[i] = QString::fromLatin1(employer[i]);
            r.employee[i] = QString::fromLatin1(employee[i]);
        }
        r.rds = QStringLiteral("0,50");
        r.csg = QStringLiteral("2,40");
        r.csgd = QStringLiteral("5,10");
        return r;
    }();
    return rates;
}

int templateRow(const QList<qint64> &rowIndexes, const QSet<qint64> &employeeIndexes)
{
    // Scanned from the last row back, so the latest matching row wins: rows {7, 12, 9} with the
    // employee's Indexes {7, 9} give row 2.
    for (int row = int(rowIndexes.size()) - 1; row >= 0; --row)
        if (employeeIndexes.contains(rowIndexes.at(row)))
            return row;
    return -1;
}

std::optional<MonthTaken> monthTaken(const QString &nom, const QString &prenom, const QString &mois,
                                     const QString &annee, bool ordinaryTaken, bool leaveTaken)
{
    // With no ordinary payslip in the month, whether a paid-leave payslip exists does not matter.
    if (!ordinaryTaken)
        return std::nullopt;
    const QString otherMonth = QString::fromUtf8("choisissez un autre mois, ou fermez cette fenêtre (Échap) pour ne "
                                                 "pas faire de nouveau bulletin.");
    const QString taken = duplicatePayslipMessage(nom, prenom, mois, annee, false);
    // Both kinds exist: the text only says the month is full, and asksLeavePayslip is false.
    if (leaveTaken) {
        QString text = taken + QString::fromUtf8("\n\nLe bulletin de congés payés de ce mois existe aussi : ") +
                       otherMonth;
        return MonthTaken{text, false};
    }
    // Only the ordinary payslip exists: the text offers the paid-leave payslip of the month and
    // year, with asksLeavePayslip true.
    return MonthTaken{taken + QString::fromUtf8("\n\nPour ce mois, seul un bulletin de congés payés (case "
                                               "«\u00a0Congés payés\u00a0» cochée) peut encore être fait.\n\n"
                                               "Faire le bulletin de congés payés de %1 %2 ?\n(Non : ")
                                  .arg(mois, annee) +
                          otherMonth + QLatin1Char(')'),
                      true};
}

} // namespace tv::tavelin::road
