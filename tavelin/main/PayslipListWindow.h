#pragma once
// The payslip list of the main window: its refill (Remplit_Liste), the eight navigation buttons, the
// guard that keeps the edited payslip selected, and the six filters of "&Consulter bulletins".
//
// Every change of the selection of LstDate runs the payslip display (LstDate_Click, PayslipDisplay.h):
// the refill and the navigation only move the selection and rely on it.
//
// Wiring: wirePayslipList() connects all of it once (selection change, guard, buttons, filter
// entries). A window that wires its events one by one uses the handlers below and installListGuard().

#include "tavelin/main/PayslipList.h"

#include <optional>

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Rebuilds LstDate, its hidden twins LstS (sort keys) and Lst from the records of SourceListe, then
// selects line IndexBulletin (-1: the last line), which shows that payslip; with fewer than two lines
// the eight navigation buttons are disabled. A step that fails is passed over; nothing is reported.
// With `payslip`, the line of the payslip of that Index is selected instead (the rule of
// IndexBulletin when no line carries it): the save of a new payslip shows the payslip it stored.
// Outside a payslip's creation or modification, a list that held payslips and is left empty puts the
// window in the empty-file state ("  FICHIER VIDE  ", EditStates.h), and a list that held none and
// holds payslips again takes it out: whatever empties the list, the window says so the same way.
void Remplit_Liste(FrmTavelin &frm, TavelinState &state, std::optional<qint64> payslip = std::nullopt);

// Click of a navigation button: the buttons under the list (CmdDebut, CmdAvant, CmdApres, CmdFin)
// give the focus to CmdFocus first (underList true); their twins on the rates sheet (CMdD, CmdAv,
// CmdAp, CmdF) do not. A move that leads out of the list, or one asked while a payslip is created or
// modified, does nothing.
void navigueListe(FrmTavelin &frm, TavelinState &state, ListMove move, bool underList);

// Sets the enabled state of the eight navigation buttons from the selection of LstDate.
void setNavigationButtons(FrmTavelin &frm);
// Disables the eight navigation buttons.
void disableNavigationButtons(FrmTavelin &frm);

// A press (mouse button or selection key) on LstDate. Returns true when it must be refused: a payslip
// is being created (refused silently) or modified (refused with the information "Vous devez
// enregistrer votre travail avant de changer de bulletin."); the selection stays on IndexBulletin.
bool LstDate_MouseDown(FrmTavelin &frm, TavelinState &state);

// Installs on LstDate the filter that passes its mouse presses and selection keys to
// LstDate_MouseDown and drops those it refuses.
void installListGuard(FrmTavelin &frm, TavelinState &state);

// Click of a filter entry of "&Consulter bulletins": asks the employee (state.pickEmployee) and/or
// the year, refills the list with the selection, and tells how many payslips it holds; when it holds
// none, says so (title "Erreur") and brings the whole list back.
void filtreBulletins(FrmTavelin &frm, TavelinState &state, PayslipFilter filter);

// Connects, once, the selection change of LstDate to the display, the guard, the eight navigation
// buttons and the six filter entries (mnuannee, mnuanneeT, mnuConges, mnuCongesT, mnuTous,
// mnuTousT). A second call does nothing.
void wirePayslipList(FrmTavelin &frm, TavelinState &state);

// The Index of the payslip of a line of LstDate (its item data); -1 when there is no such line.
qint64 indexOfLine(const FrmTavelin &frm, int row);

} // namespace tv::tavelin
