#pragma once
// A data folder that went away while the program runs (moved, renamed, its drive unplugged): the
// commands that read or write the data base ask first, so that the user is told at once what
// happened, and nothing is begun (no payslip, employee or archive made from a base that cannot be
// reached). Once the folder is back in its place, the commands work again.

class QWidget;

namespace tv::tavelin {

class FrmTavelin;

// True when the data base the main window works on is no longer at its place: the user is then told,
// in a box owned by `owner` (the main window when null), and the command must stop there. False when
// the base is there, or when no base was opened yet.
bool baseIntrouvable(FrmTavelin &frm, QWidget *owner = nullptr);

} // namespace tv::tavelin
