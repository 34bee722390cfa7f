#pragma once
// The display of the payslip selected in the list LstDate: it loads the payslip into Data1 so the
// bound boxes show it, fills the other controls and the option check marks from its fields, finds its
// employee in Salarié through Data2, writes the headings and currency captions, has the employee's
// payslips of the year computed up to the shown month (Cumul_Imposable) and the shown payslip last,
// and sets the navigation buttons.
//
// The computation itself is reached through state.computeShownPayslip (TavelinState.h). While it is
// not plugged in, no amount is written: the amount labels are left empty.

#include "common/Decimal.h"

#include <QString>

#include <optional>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// The Click handler of LstDate: runs at every change of its selection, and is called directly to show
// the selected payslip again. Does nothing when the list is empty, when no line is selected, or while
// a payslip is being created or modified. A failure of the data base is reported in an error box and
// ends the display.
void LstDate_Click(FrmTavelin &frm, TavelinState &state);

// The taxable pay of the employee (nom, prenom) in year `annee`, up to the shown month
// (state.MoisBulletin): every payslip of that year whose month is not later is computed in turn and
// its net taxable pay added up. Leaves Data1 on the payslips of the shown month with the same leave
// flag (state.BulletinConges), the shown payslip (the Index of the selected line) current and
// computed last (a payslip whose names, year or month are missing is in no such selection: Data1 then
// holds it alone, by its Index). nullopt when one of the payslips counted could not be computed, or
// when the shown payslip could not be counted.
std::optional<tv::Decimal> Cumul_Imposable(FrmTavelin &frm, TavelinState &state, const QString &nom,
                                           const QString &prenom, const QString &annee);

// Points Data2 at the record of the shown payslip's employee, found by the payslip's whole names
// (state.NomSalarie, state.PrenomSalarie, as the display set them): where the display leaves it and
// where the view of the shown employee reads it. A failure of the data base is thrown (DataError).
void pointAtShownEmployee(FrmTavelin &frm, const TavelinState &state);

// Empties the labels that the computation writes (amounts, bases, franc equivalents, TxtPrixS), so
// that a payslip never shows the amounts of the payslip shown before it.
void clearComputedAmounts(FrmTavelin &frm);

} // namespace tv::tavelin
