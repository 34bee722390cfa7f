#pragma once
// The two saves of a payslip: CmdEnrBul stores the new payslip that the new-payslip command added,
// CmdEnrMod the payslip opened by the modification. Both check the entries (a refusal leaves the
// payslip in creation or modification), write the fields no control is bound to, store the record,
// put the window back to browsing, refill the list, compute the shown payslip and show the notice.
//
// Beside the checks of each command, texts that are not numbers are refused before anything is
// stored, and so is a second payslip of the same employee and month with the same paid-leave flag.
// When the data base refuses the record, its error is told and the user either corrects and saves
// again (the window stays in its editing state, the record pending) or gives the payslip (or the
// modification) up, the payslip then shown as stored.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

void CmdEnrBul_Click(FrmTavelin &frm, TavelinState &state);
void CmdEnrMod_Click(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
