#pragma once
// The modification and the deletion of the shown payslip: the payslip of the selected line of the
// list, reached by its Index.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Click of CmdModifie: the shown payslip opened for editing, the window in the modification state.
void CmdModifie_Click(FrmTavelin &frm, TavelinState &state);

// Click of CmdSupprime: asks "Supprimer le bulletin de <month> <year> ?" (the shown payslip's own month
// and year), deletes that payslip, refills the list; an empty list leaves the empty-file state.
void CmdSupprime_Click(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
