#pragma once
// The annual summary of one employee and one year (Calcul_Bilan): hours, gross pay, employee
// deductions, net pay, exempt allowances, CSG and RDS, taxable pay, employer contributions and the
// social contributions of each quarter and of the year, with their equivalent in the other currency.
// Each payslip is computed from its own record (see PayslipAmounts), so the summary agrees with the
// payslips and with the URSSAF figures to the cent.

#include "common/Decimal.h"
#include "tavelin/compute/ComputeState.h"
#include "tavelin/reports/ReportRecords.h"

#include <QMap>
#include <QString>

#include <array>

namespace tv::reports {

// The sums of a year, exact, of what the payslips show in one currency.
struct AnnualSums {
    Decimal heures;
    Decimal brut;
    Decimal indemnites;          // exempt allowances
    Decimal csgRds;              // RDS and non-deductible CSG
    Decimal csgDed;              // deductible CSG
    Decimal salarie;             // employee contribution lines (employee totals less CSG and RDS)
    Decimal net;                 // "Salaire net :"
    Decimal netImposable;        // "NET IMPOSABLE"
    Decimal patronales;          // employer contributions less the low-wage reduction
    std::array<Decimal, 4> trimestres{}; // social contributions of each quarter
};

struct AnnualResult {
    AnnualSums sums;  // in the payslips' own currency (francs before 2002)
    AnnualSums euros; // before 2002, the euro amounts the payslips show beside their francs
    QString error; // not empty: a payslip could not be computed (or none was given); nothing to show
    bool ok() const { return error.isEmpty(); }
};

AnnualResult Calcul_Bilan(const QList<Record> &records, tv::compute::ComputeState &state);

// What FrmBilan shows of the sums for the year typed and the chosen currency.
struct AnnualLabels {
    QString frameCaption;         // caption of both frames
    bool secondColumnVisible = true;
    QMap<QString, QString> texts; // label name ("LblSB", "LblSBE", ...) -> text
};

// Branch by the year (its leading number) and the currency's plural name: euros from 2002 with a
// second column in francs (each sum converted), another currency alone, francs before 2002 with a
// second column in euros (the sums of `euros`, what the payslips show).
AnnualLabels annualLabels(const AnnualSums &sums, const AnnualSums &euros, const QString &anneeBilan,
                          const QString &nomDevise);

// The first-column labels in the order the window lists them, with their second-column partner
// ("" for LblNH, which has none).
struct AnnualLabelPair {
    const char *first;
    const char *second;
};
const std::array<AnnualLabelPair, 15> &annualLabelPairs();

} // namespace tv::reports
