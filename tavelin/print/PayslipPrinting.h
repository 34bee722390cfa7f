#pragma once
// The payslip's print and preview commands of the main window, and what they draw.
//
// Wiring: FrmTavelin::connectEvents calls wirePrintCommands(*this, state) once; it connects the
// print button CmdImprime and the preview button CmdVoir.

#include "tavelin/print/PayslipPage.h"

#include "platform/PageSurface.h"

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Everything the page prints, read from the payslip the main window shows (its boxes and labels,
// the check marks of its menus) and from the computation of that payslip (state.Calcul), with
// the edit date in state.DateEdition.
PayslipPage lirePageBulletin(const FrmTavelin &frm, const TavelinState &state);

// The edit date of the shown payslip when the menu entry mnuDate bears its check mark: the date
// stored with the payslip, else the one the user types (checked as day/month/year; a wrong one is
// told and asked again), stored at once with the payslip and shown in LblEdite. "" when the date is
// not printed: option off, question cancelled, or a date that could not be stored (told first).
// Sets state.DateEdition.
QString fixerDateEdition(FrmTavelin &frm, TavelinState &state);

// The page renderer of the shown payslip, for the printer, a PDF or the preview: gives the focus
// to CmdFocus, fixes the edit date, reads the page and returns the job that draws it, named after
// the payslip of Data1's current record and told from the other payslips of its name in the base
// it is read from (PrintedNames.h).
tv::platform::PrintJob Imprime(FrmTavelin &frm, TavelinState &state);

// The print button: data folder and employer checks, copies dialog, optional preview, printing and
// notice.
void CmdImprime_Click(FrmTavelin &frm, TavelinState &state);
// The preview button: the page in the preview window, nothing printed (a data folder gone is told
// first, as the edit date could not be stored).
void CmdVoir_Click(FrmTavelin &frm, TavelinState &state);

// Connects CmdImprime and CmdVoir.
void wirePrintCommands(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
