#pragma once
// What the road asks of the data base beside the payslip data control: an employee's payslips, the
// payslips of a month, and the shown payslip made current again by its Index. Every criterion is a
// bound parameter.

#include <QSet>
#include <QString>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace road {

// The Index of every payslip recorded under exactly this surname and first name.
QSet<qint64> payslipIndexesOf(const QString &databasePath, const QString &nom, const QString &prenom);

// The Index of a payslip of that employee, year and month with that paid-leave flag, other than the
// one of Index `except` (-1: none excepted); the first recorded when there are several, -1 when none.
qint64 otherPayslipOfMonth(const QString &databasePath, const QString &nom, const QString &prenom,
                         const QString &annee, const QString &mois, bool conges, qint64 except);

// Makes the payslip of the selected line of LstDate the current record of Data1 (by its Index) when
// it is not already; false when no line is selected or the payslip is gone. Throws DataError.
bool makeShownPayslipCurrent(FrmTavelin &frm);

// The computation of the payslip of Data1's current record, with the variant of AnneeBulletin.
void computeShownPayslip(FrmTavelin &frm, TavelinState &state);

} // namespace road
} // namespace tv::tavelin
