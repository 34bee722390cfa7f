#pragma once
// The pay entries of the month panel while a payslip is created or modified: the two paid-leave
// boxes, the exempt and the miscellaneous allowances, and the comment panel.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// ChkCP changed (by the user or by the record shown): while a payslip is created or modified, the
// leave box TxtHCP follows it (unlocked and focused when ticked, emptied and locked when not, what it
// held coming back when the box is ticked again: CongesOtes); LblCP grey or black.
void ChkCP_Click(FrmTavelin &frm, TavelinState &state);
// ChkCPM changed: the caption of the leave line; during a modification the leave amount (+ 10 %)
// and the gross pay.
void ChkCPM_Click(FrmTavelin &frm, const TavelinState &state);

// "Inscrire" of the exempt allowances: the amount, then whether it is taxable. An answer that is not
// a number is refused and changes nothing.
void CmdInd_Click(FrmTavelin &frm, TavelinState &state);
// "Inscrire" of the miscellaneous allowances: their nature, then their amount.
void CmdIndDiv_Click(FrmTavelin &frm, TavelinState &state);

// "Notes" / "Fermer": opens or closes the comment panel; while editing with mnuMess ticked the
// comment is unlocked.
void CmdComment_Click(FrmTavelin &frm, const TavelinState &state);

} // namespace tv::tavelin
