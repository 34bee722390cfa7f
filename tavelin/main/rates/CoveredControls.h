#pragma once
// The controls of the main panel that the open rates sheet covers. The user cannot see them, so none
// of them holds the focus: the focus that reaches one passes over it, to the next control shown for
// Tab or Backtab, otherwise to the focus button CmdFocus. A control passed over is neither entered nor
// left: a box runs no select-all and no check for it.

namespace tv::tavelin {

class FrmTavelin;

namespace rates {

// Watches every control of the main window that can take the focus. Installed after the input boxes'
// handlers, so that it sees the focus of a passed-over box first.
void gardeLesControlesCouverts(FrmTavelin &frm);

} // namespace rates
} // namespace tv::tavelin
