#pragma once
// The yearly reports as the main window's menus reach them: "&URSSAF", "&Bilan Annuel" and
// "Congés &Payés".

namespace tv::tavelin {
class FrmTavelin;
struct TavelinState;
} // namespace tv::tavelin

namespace tv::reports {

void wireReportCommands(tv::tavelin::FrmTavelin &frm, tv::tavelin::TavelinState &state);

} // namespace tv::reports
