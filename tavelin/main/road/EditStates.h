#pragma once
// The states of the main window's controls on the road of a payslip: creation, modification,
// browsing after a save, and the empty file after the last deletion. Each function sets what the
// state sets and leaves every other control as it is.

class QWidget;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace road {

// True while a payslip is created or modified (a save button is enabled).
bool isEditing(const FrmTavelin &frm);
// True while the rates sheet is open (the caption of CmdFrame says so).
bool isRatesSheetOpen(const FrmTavelin &frm);

// The menus of the records (employer, URSSAF, filters, employees, options, backup).
void setRecordMenusEnabled(FrmTavelin &frm, bool enabled);
// The per-payslip options mnuMess, mnuIntBaseCSG, mnuBF, mnuSR and mnuRBS.
void setPayslipOptionsEnabled(FrmTavelin &frm, bool enabled);
// The line names in red with the tooltip "Click pour choisir votre poste de charge", or without
// tooltip.
void markLineNamesEditable(FrmTavelin &frm);
void clearLineNameTooltips(FrmTavelin &frm);
// The comment panel closed: "Notes", PctCom hidden.
void closeCommentPanel(FrmTavelin &frm);

// First and last part of the creation state of a new payslip.
void enterCreationFirstPart(FrmTavelin &frm);
void enterCreationLastPart(FrmTavelin &frm);

// The modification state of the shown payslip (controls only).
void enterModificationState(FrmTavelin &frm);

// The entry boxes locked, the rate boxes, factor buttons and allowance buttons disabled, the
// per-payslip options disabled and the record menus enabled: what both saves leave.
void leaveEditingControls(FrmTavelin &frm);

// Every control of the editing states back to browsing, for a creation or a modification given up:
// the editing controls left, the save buttons disabled, the commands of a shown payslip enabled
// (the delete, print and new-payslip commands only while the rates sheet is closed and, for the
// first two, a payslip is listed).
void enterBrowsingState(FrmTavelin &frm);

// The state of a window whose list is left empty: the rates sheet closed, "  FICHIER VIDE  ", no
// amounts, the commands that need a payslip disabled (the new payslip is the way on). The refill of
// the list puts the window in it whenever the list it leaves empty held payslips (a deletion, an
// archiving, a restore, a return from an archive, a filter, a report's exit), and takes it out again
// when payslips come back (see Remplit_Liste).
void enterEmptyFileState(FrmTavelin &frm);
// The commands that need a payslip given back, once the list holds payslips again (the delete and
// print commands only while the rates sheet is closed); the display shows the payslip.
void leaveEmptyFileState(FrmTavelin &frm);

} // namespace road
} // namespace tv::tavelin
