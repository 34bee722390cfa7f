#pragma once
// The payslip computation: the amounts of one payslip, the low-wage reduction of employer
// contributions and the taxable pay of the year.
//
// Amounts are exact decimals. An amount is rounded (half away from zero) only where it is written as
// a text with two decimals, and a later step that needs it uses the text as written. The computation
// never throws: a text that is no number where one is needed stops it and the result says why.

#include "common/Decimal.h"
#include "tavelin/compute/ComputeState.h"
#include "tavelin/compute/PayslipInput.h"
#include "tavelin/compute/PayslipResult.h"

#include <QList>
#include <QString>

namespace tv::compute {

// Francs to the euro.
Decimal FrancsParEuro();

// Shown when the low-wage reduction meets a nil gross pay.
QString messageBrutNul();

// True when the year text (read as VB's Val reads it: its leading digits) is before 2002: the
// payslip is then in francs and computed by Calcul_Bulletin_Francs.
bool estBulletinEnFrancs(const QString &annee);

// A payslip dated 2002 or later, in the chosen currency.
PayslipResult Calcul_Bulletin(const PayslipInput &in, ComputeState &state);

// A payslip dated before 2002: every amount label shows the francs, "  /  " and the euros.
PayslipResult Calcul_Bulletin_Francs(const PayslipInput &in, ComputeState &state);

// The variant that the year of the payslip shown (AnneeBulletin) calls for.
PayslipResult calculBulletinSelonAnnee(const QString &anneeBulletin, const PayslipInput &in, ComputeState &state);

// The low-wage reduction of employer contributions of the payslip being edited, from its hours,
// wage, overtime, seniority, monthly paid leave, miscellaneous allowances, AnneeBulletin and
// MoisBulletin, with the surcharge and the SMIC held in `state`.
RemiseResult Calcul_Remise(const PayslipInput &in, const ComputeState &state);

// The taxable pay of the year: `payslipsOfYear` are all the payslips of the employee in the year
// of the payslip shown, each with its own fields and options (see payslipFromRecord). Those whose
// month is not after MoisBulletin are computed in turn and their net taxable pay, to the cent as
// shown, is added up. Sets state.CumulImposable when every payslip could be computed; the caller
// then computes the shown payslip itself as usual.
CumulResult Cumul_Imposable(const QList<PayslipInput> &payslipsOfYear, const QString &MoisBulletin,
                            const QString &AnneeBulletin, ComputeState &state);

} // namespace tv::compute
