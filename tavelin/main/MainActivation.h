#pragma once
// The activation of the main window: each time it becomes the program's active window it gives the
// rate and money boxes their number format; once after an installation or update it opens the
// read-me and deletes the update program; once per run it shows the warning about the CSG base
// integration when the computation asked for it.

#include <QString>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// The whole activation, run by the main window when it becomes active. Does nothing while the close
// is running or while an activation is already under way.
void activateMainWindow(FrmTavelin &frm, TavelinState &state);

// The warning shown once per run when a payslip of March 2009 or later integrates the employer's
// PREVOYANCE contribution into the CSG base without its list of lines.
QString csgWarningText();

} // namespace tv::tavelin
