#pragma once
// The employee and employer commands of the main window and the hooks through which other windows
// reach the employee windows.
//
// wireEmployeeCommands, called once when the main window connects its events, connects the entries of
// "&Salariés" ("&Nouveau ...", "&Modifier les données d'un salarié", "&Voir les données du salarié
// affiché", "&Liste des salariés") and "&Employeur", and installs in the state:
//   - pickEmployee: the list as a picker (delete disabled), result in SalarieChoisi;
//   - employeeCount: the lines of the list's CboSalarie;
//   - showEmployeeListForNewPayslip: the list, modal, with SalarieAReprendre set;
//   - enterNewEmployee: the identity dialog prepared for a new employee, modal.

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

void wireEmployeeCommands(FrmTavelin &frm, TavelinState &state);

// Reads the employee list again from the data base of the data folder (after the data base was
// replaced, e.g. by a restore): the lines of FrmListe.CboSalarie, LignesSalaries, and "&Salariés"
// enabled only when there is an employee. A data base that cannot be read leaves the list empty and
// the menu disabled (false).
bool reloadEmployeeList(FrmTavelin &frm);

// The commands, as their menu entries run them.
void mnuNouveau_Click(FrmTavelin &frm, TavelinState &state);
void mnuModifDonnees_Click(FrmTavelin &frm, TavelinState &state);
void mnuIdentite_Click(FrmTavelin &frm, TavelinState &state);
void mnuListe_Click(FrmTavelin &frm, TavelinState &state);
// The employer command ("&Employeur"); the print command runs it too when no employer is recorded.
// A number (SIRET, URSSAF, APE) emptied and confirmed is erased; its prompt cancelled keeps it.
void mnuEmployeur_Click(FrmTavelin &frm, TavelinState &state);

} // namespace tv::tavelin
