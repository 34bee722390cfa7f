#pragma once
// The new-payslip command (click of CmdNouveau): the whole list shown, whom the payslip concerns
// (FrmChoix), that employee's latest payslip shown as the template, the year and month (FrmNouveau),
// the seniority from the start date, and a new Bulletin record added to Data1 and filled from the
// template (or, for the very first payslip, from the built-in rates). It ends with the window in the
// creation state; the save (CmdEnrBul) stores the record. Nothing is written to the data base here.
//
// A cancel at any dialog adds no record and brings back the payslip shown before, with its selection,
// its employee and its month, so that the commands that follow act on the payslip on the screen.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

void CmdNouveau_Click(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
