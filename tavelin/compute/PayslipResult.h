#pragma once
// What the payslip computation writes into the main window, member by member in the order the
// computation writes them. A member left empty (nullopt) was not written: the control keeps the text
// it had. A computation that stops on a text that is no number carries what it wrote before that
// step, and the French message of the failure in `error`.

#include "common/Decimal.h"
#include "tavelin/compute/PayslipInput.h"

#include <QString>

#include <QList>

#include <array>
#include <optional>

namespace tv::compute {

// The new text of one control, or nullopt when the computation did not write it.
using Written = std::optional<QString>;

// Why a computation stopped.
struct Failure {
    QString error;         // French message, "" when the computation ran to its end
    QString errorControl;  // name of the control or field whose text stopped it ("TxtHeure", "TxtP(3)")

    bool ok() const { return error.isEmpty(); }
};

// The payslip's amounts (from 2002) or francs and euros (before 2002).
struct PayslipResult : Failure {
    Written LblHS;             // "(+10%)"
    Written LblMontant;        // base salary
    Written TxtPrixS;          // overtime hourly wage
    Written LblMontantHS;      // overtime amount
    Written LblMontAnc;        // seniority bonus
    Written LblIndDiv;         // miscellaneous allowances re-written
    Written LblMontantConges;  // monthly paid leave
    Written LblInd;            // exempt allowances re-written
    Written LblIndAP;          // exempt allowances beside "Indemnités exonérées de charges : "
    Written LblSalBrut;        // gross pay
    std::array<Written, NombreLignes> TxtP; // rates re-written (line i: TxtP(i), then TxtS(i))
    std::array<Written, NombreLignes> TxtS;
    Written TxtRetPatF;        // fixed amounts re-written (not before 2002)
    Written TxtRetSalF;
    Written LblBaseRet;        // contribution base
    Written TxtRDS;            // RDS and CSG rates re-written
    Written TxtCSG;
    Written TxtCSGD;
    std::array<Written, NombreLignes> LblP; // employer amount of each line ("" for an empty rate)
    std::array<Written, NombreLignes> LblS; // employee amount of each line
    Written LblBaseCSG;        // CSG / RDS base
    Written LblRDS;
    Written LblCSG;
    Written LblCSGD;
    Written LblRetP;           // employer total, before the low-wage reduction
    Written LblRetS;           // employee total
    Written LblImpF;           // net taxable pay
    Written LblSalNet;         // net salary without the exempt allowances
    Written LblSalNetF;        // net amount to pay
    std::array<Written, 4> LblFR; // "(soit ... Francs)" of the four totals, or "" (not before 2002)
};

// The low-wage reduction of employer contributions, with the pay labels it re-writes on the way.
struct RemiseResult : Failure {
    Written LblMontant;
    Written TxtPrixS;
    Written LblMontantHS;
    Written LblMontAnc;
    Written LblIndDiv;
    Written LblMontantConges;
    Written LblSalBrut;
    // Not empty: to be shown in an error box (no title of its own) after the labels above are
    // written; the reduction is then 0 and the option loses its check mark (mnuRBS false).
    QString message;
    std::optional<bool> mnuRBS;
    Decimal Remise;            // the reduction, 0 when none
    Written LblRemise;         // the reduction written "0.00" (not written when the computation failed)
};

// The taxable pay of the year up to the shown month.
struct CumulResult : Failure {
    Decimal CumulImposable;    // the sum (up to the failing payslip when one fails)
    int failedPayslip = -1;    // position in the list of the payslip that could not be computed
};

// One control that a computation wrote: its name, its position in a control array (-1 for a single
// control) and its new text.
struct WrittenControl {
    QString name;
    int index = -1;
    QString text;
};

// The controls a computation wrote, in the order it wrote them ("TxtP", 3 for TxtP(3)). The window
// copies them to its controls; a control missing from the list keeps its text.
QList<WrittenControl> writtenControls(const PayslipResult &result);
// The pay labels the low-wage reduction wrote (LblRemise is the caller's to write).
QList<WrittenControl> writtenControls(const RemiseResult &result);

} // namespace tv::compute
