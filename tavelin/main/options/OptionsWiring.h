#pragma once
// The option, exit, size, help, calculator, about and repair commands of the main window's menus,
// connected in one call.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace options {

void wireOptionCommands(FrmTavelin &frm, TavelinState &state);

} // namespace options
} // namespace tv::tavelin
