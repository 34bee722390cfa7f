#pragma once
// The per-payslip entries of the menu "&Options de bulletins" (enabled only while a payslip is
// created or modified): the integration of chosen employer contributions into the CSG base, the
// short comment, the catch-up of paid leave, and the two household-employment schemes "base
// forfaitaire" and "salaire réel". Each handler sees the check mark as it stood before the click and
// sets it itself. What they prepare reaches the record through the save commands, whose computation
// of the saved payslip reads the marks and the factors.
//
// Also the two check entries of the program options that change what the main window shows or the
// next payslip takes: the franc equivalents in the program (mnuFrancsPrg) and the carry-over of the
// exempt allowances (mnuIndExo). Each inverts its mark, keeps it in its option variable and rewrites
// Options.cfg (a failing write is passed over: the option stays in force for the run).

#include <QtGlobal>

class QAction;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace rates {

// "Intégrations DIVERSES à la base de  calcul de la CSG".
void mnuIntBaseCSG_Click(FrmTavelin &frm);
// "Enregistrer un bref commentaire  au bas du bulletin".
void mnuMess_Click(FrmTavelin &frm, const TavelinState &state);
// "Rattrapage de congés payés".
void mnuCPnepas_Click(FrmTavelin &frm);
// "Emploi familial : base forfaitaire".
void mnuBF_Click(FrmTavelin &frm, TavelinState &state);
// "Emploi familial : salaire réel".
void mnuSR_Click(FrmTavelin &frm, TavelinState &state);

// A check entry of the program options kept in an item of Options.cfg: inverts the mark, sets the
// variable to 1 (checked) or 0, and rewrites the file.
void basculeOptionProgramme(QAction *entree, quint8 &variable, const TavelinState &state);
// "Inscire les résultats en francs dans le programme": also shows the payslip again.
void mnuFrancsPrg_Click(FrmTavelin &frm, TavelinState &state);
// "Mémoriser indemnités exonérées de charges pour le bulletin suivant".
void mnuIndExo_Click(FrmTavelin &frm, TavelinState &state);

} // namespace rates
} // namespace tv::tavelin
