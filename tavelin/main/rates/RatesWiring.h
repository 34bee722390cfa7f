#pragma once
// Wires the rates sheet, the per-payslip option entries and the input boxes of the main window to
// their handlers: one call from the window's event wiring.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace rates {

// Connects the buttons of the sheet (CmdFrame, the four factor buttons, Img), the clicks and pointer
// moves over the line names, the entries of "&Options de bulletins" (mnuIntBaseCSG, mnuMess,
// mnuCPnepas, mnuBF, mnuSR, mnuFrancsPrg, mnuIndExo) and the handlers of the input boxes.
void wireRatesSheet(FrmTavelin &frm, TavelinState &state);

} // namespace rates
} // namespace tv::tavelin
