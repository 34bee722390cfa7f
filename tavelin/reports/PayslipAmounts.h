#pragma once
// One stored payslip computed from its own record, as the payslip itself computes it, and the
// amounts the yearly reports add up: the reports never go through the main window's labels.
//
// The row takes its own options (flat base, "salaire réel" points, CSG integrations, taxable
// allowances) and its own variant: francs before 2002, the chosen currency from 2002. Every amount
// is the payslip's own, to the cent as the payslip shows it: before 2002 the franc amount, and
// beside it the euro amount that the payslip shows after it ("francs  /  euros").

#include "common/Decimal.h"
#include "platform/FieldValue.h"
#include "tavelin/compute/ComputeState.h"

#include <QList>
#include <QString>

#include <optional>

namespace tv::reports {

// The amounts a payslip shows, in one currency. The totals are the payslip's own, rounded once from
// its unrounded lines, never the sum of its rounded lines.
struct ShownAmounts {
    Decimal brut;         // gross pay (LblSalBrut)
    Decimal base;         // contribution base (LblBaseRet)
    Decimal indemExo;     // allowances exempt from contributions (LblIndAP)
    Decimal csgRds;       // RDS + non-deductible CSG
    Decimal csgDed;       // deductible CSG
    Decimal retenues;     // the employee total (LblRetS) less RDS and CSG: lines and fixed amount
    Decimal patronales;   // the employer total (LblRetP): lines + fixed amount - "salaire réel" reduction
    Decimal remise;       // stored low-wage reduction (RemiseBS), 0 when none
    Decimal net;          // "Salaire net :" (LblSalNet)
    Decimal netImposable; // "NET IMPOSABLE" (LblImpF)
};

struct PayslipAmounts : ShownAmounts {
    // --- Fields of the record -------------------------------------------------------------------
    QString annee;
    QString mois;                 // month name as stored
    Decimal heures;               // Heure
    Decimal heuresS;              // HeureS, 0 when empty (as on the payslip)
    Decimal prixHeure;            // PrixHeure
    bool conges = false;          // Conges: the payslip carries leave taken
    bool congesMensuels = false;  // CongesMensuels: leave settled with each monthly payslip
    QString heuresCP;             // HeuresCP as stored ("" for Null): "7,5", "M", "35*"
    bool heuresCPNull = true;

    // --- Amounts of the payslip, as it shows them (ShownAmounts) --------------------------------
    // Before 2002 the euro amounts it shows beside the francs; the low-wage reduction, which it
    // shows in francs alone, converted to the centime. Zero from 2002.
    ShownAmounts euros;
};

// The payslip of `record` (the 80 fields of a Bulletin record by ordinal), computed in `state`
// (the factors follow the record, a Null factor keeping the one of the payslip computed before, as
// on the payslip). nullopt when the payslip cannot be computed; `error` then says why in French.
std::optional<PayslipAmounts> payslipAmounts(const QList<tv::platform::FieldValue> &record,
                                             tv::compute::ComputeState &state, QString *error = nullptr);

// What a payslip's leave amount (HeuresCP) says: leave taken ("7,5"; "" is 0), the mark of leave
// settled with each monthly payslip ("M"), or a catch-up entry typed with "Rattrapage de congés
// payés" (the leave box followed by "*": "35*"; "*" and "M*" when the box was empty or held "M",
// a catch-up of nothing).
struct LeaveAmount {
    enum class Kind { Taken, Monthly, CatchUp };
    Kind kind = Kind::Taken;
    Decimal hours; // the leave taken or the catch-up amount; 0 for "M", "*" and "M*"
};

// nullopt for any other text, which no save of the program stores (a base of an older program, a
// value written outside it): the payslip is badly filled in and the reports that read it stop there.
std::optional<LeaveAmount> leaveAmount(const QString &heuresCP);

// The lines that name the payslip of `mois` `annee` whose leave amount `heuresCP` no report reads,
// and say how to correct it; they follow the report's own message.
QString unreadableLeaveAmount(const QString &mois, const QString &annee, const QString &heuresCP);

} // namespace tv::reports
