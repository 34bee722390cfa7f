#pragma once
// Connects the commands of the payslip road to the main window's controls, once: new payslip, the two
// saves, modification, deletion, the paid-leave boxes, the allowance buttons, the comment panel and
// its help link.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

void wirePayslipRoad(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
