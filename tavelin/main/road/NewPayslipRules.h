#pragma once
// What the new-payslip command works out without the window: the seniority from the employee's
// start date, the rates of the very first payslip, the template among the lines of the payslip
// list, and what the month dialog makes of a month the employee already has.

#include "common/Decimal.h"

#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace tv::tavelin::road {

// The words of the first option of the employee choice ("le même salarié"): the current employee's
// surname and first name while a payslip is listed and an employee is current, else the option's own
// words, as on an empty base. With no payslip listed the option cannot be chosen: the employee of a
// payslip shown before the list was emptied is no one's to repeat.
QString sameEmployeeWords(const QString &nom, const QString &prenom, bool payslipListed);

// Seniority of an employee for a payslip of `mois` `annee`, from the start date "jj/mm/aaaa".
struct Seniority {
    enum class Kind {
        Computed,         // years from the start date to the 28th of the payslip's month (value)
        NoStartDate,      // the start date is not a valid date: the template's figure serves instead
        NoPayslipDate,    // the payslip's month or year gives no date: the figure is left as it was
    };
    Kind kind = Kind::NoStartDate;
    tv::Decimal value;
};
// Whole years (days / 365, the remainder dropped) from the start date to the 28th of the payslip's
// month; above 20 gives 20, below 3 gives 0 (a start after that day gives 0).
Seniority seniorityFromStart(const QString &dateDebut, const QString &mois, const QString &annee);

// The seniority of the new payslip when the start date gives none: 0 when the employee's own
// payslip was not found or the box is empty, else the number the template's box shows (no cap, no
// floor); nullopt when that box holds no number (the figure is then left as it was).
std::optional<tv::Decimal> seniorityFromTemplate(bool templateFound, const QString &txtAnciennete);

// The rates of the very first payslip of a data base, as written into the boxes.
struct BuiltInRates {
    std::array<QString, 14> employer; // TxtP(0..13)
    std::array<QString, 14> employee; // TxtS(0..13)
    QString rds;
    QString csg;
    QString csgd;
};
const BuiltInRates &builtInRates();

// The row of the employee's latest payslip in the list: the last row whose payslip Index is one of
// `employeeIndexes` (the payslips recorded under the employee's exact surname and first name);
// -1 when there is none. `rowIndexes` holds the Index of each row, first to last.
int templateRow(const QList<qint64> &rowIndexes, const QSet<qint64> &employeeIndexes);

// A month the employee already has, told in the month dialog where another month can still be
// chosen. A new payslip begins as an ordinary one, and a month holds at most one ordinary and one
// paid-leave payslip of an employee (the saves refuse a second of either kind).
struct MonthTaken {
    QString text;
    // An ordinary payslip of the month exists, its paid-leave payslip not yet: `text` asks whether to
    // make that paid-leave payslip ("Oui": the new payslip is one; "Non": another month is chosen).
    // Otherwise `text` tells that the month is taken, and another month is chosen.
    bool asksLeavePayslip = false;
    bool operator==(const MonthTaken &) const = default;
};
// nullopt when the month holds no ordinary payslip of the employee: the new payslip goes on.
std::optional<MonthTaken> monthTaken(const QString &nom, const QString &prenom, const QString &mois,
                                     const QString &annee, bool ordinaryTaken, bool leaveTaken);

} // namespace tv::tavelin::road
