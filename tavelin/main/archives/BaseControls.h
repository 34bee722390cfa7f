#pragma once
// The data controls of the program as the data-base commands handle them: every one of them closed
// before a base file is copied, renamed or replaced, then re-opened on the data base of the data
// folder.

#include <QString>

#include <optional>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Closes every data control of the program: the main window's Data1 and Data2 first, then those of
// the other windows (the employee list's).
void closeDataControls(FrmTavelin &frm);

// Re-opens every data control on CheminData/Tavelin.mdb: all get the file first, then each is
// refreshed with its record source. A control that cannot be refreshed is passed over; what is then
// to be told, the first failure's reason with what to do, is returned as the French message of a box
// (nullopt when all were refreshed, or when the base still cannot be opened as the load already told
// it, nothing shown since).
std::optional<QString> reopenDataControls(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
