#pragma once
// The option commands of the menus "&Options" and "&Options de bulletins" that change the user's
// lasting options: the edit date and its place on the payslip, paid leave in hours or days, the
// franc equivalents on payslips, the currency and how amounts name it, the employer-contribution
// columns and the carry-over of miscellaneous allowances. Each sets its check marks and its option
// variable, rewrites Options.cfg (a failure is told) and refreshes what shows the option.
// (The franc equivalents in the program and the carry-over of exempt allowances are the rates
// sheet's, rates/PayslipOptions.h.)

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace options {

// "Imprimer la date d'édition du bulletin".
void mnuDate_Click(FrmTavelin &frm, TavelinState &state);
// "En haut du bulletin" (0), "En bas du bulletin" (1).
void mnuHB_Click(FrmTavelin &frm, TavelinState &state, int index);
// "Inscrire les congés payés en heures" (0), "... en jours" (1): days ask the annual number of days.
void mnuHJ_Click(FrmTavelin &frm, TavelinState &state, int index);
// "Inscire les résultats en francs dans les bulletins".
void mnuFrancs_Click(FrmTavelin &frm, TavelinState &state);
// "Imprimer les cotisations patronales".
void mnuICP_Click(FrmTavelin &frm, TavelinState &state);
// "Mémoriser indemnités diverses pour le bulletin suivant".
void mnuIndDiv_Click(FrmTavelin &frm, TavelinState &state);
// "Choix de la devise": the currency's name (plural) and symbol.
void mnuDevise_Click(FrmTavelin &frm, TavelinState &state);
// "Inscrire la devise ..." / "En texte" and "En symbole".
void mnuInsDeviseTexte_Click(FrmTavelin &frm, TavelinState &state);
void mnuInsDeviseSymbole_Click(FrmTavelin &frm, TavelinState &state);

} // namespace options
} // namespace tv::tavelin
