#pragma once
// The figures of the quarterly URSSAF summary of one employee and one year (Calcul_Urssaf): hours by
// month and by quarter with the paid leave among them, mean and net hourly wage, gross pay, employee
// deductions, net pay, employer contributions before and after the low-wage reduction, total of
// social contributions. Each payslip is computed from its own record (see PayslipAmounts).
//
// The texts are those of FrmUrssaf's labels: amounts "0,00", hours in their short form ("151,67").
// A month or a quarter without payslip keeps its labels empty.

#include "tavelin/compute/ComputeState.h"
#include "tavelin/reports/ReportRecords.h"

#include <QString>

#include <array>

namespace tv::reports {

struct UrssafQuarter {
    QString LblNH;  // hours of the quarter, a line feed, its paid leave
    QString LblSH;  // mean hourly wage
    QString LblSHN; // net hourly wage
    QString LblSB;  // gross pay (the contribution base)
    QString LblRS;  // employee deductions (lines, CSG and RDS)
    QString LblSN;  // net pay
    QString LblCP;  // employer contributions before the low-wage reduction
    QString LblRBS; // low-wage reduction
    QString LblRCT; // employer contributions after it
    QString LblCS;  // total of social contributions
};

struct UrssafFigures {
    std::array<QString, 12> LblNHMois;     // hours of each month, January first (LblNH11 .. LblNH43)
    std::array<UrssafQuarter, 4> quarters; // quarters 1 to 4
    // Not empty when a payslip could not be computed: the summary stopped there (the labels keep
    // what was written before) and this message is to be shown.
    QString error;
};

// The message of a payslip the summaries cannot compute.
QString messageBulletinMalRenseigne();

// The summary of `records` (the payslips of the employee and the year, in the order read).
UrssafFigures Calcul_Urssaf(const QList<Record> &records, tv::compute::ComputeState &state);

} // namespace tv::reports
