#pragma once
// The rates sheet of the main window (the panel FrameTaux): its opening and closing by CmdFrame, the
// four factor dialogs (CSG / RDS base, overtime surcharge, contribution base, hourly SMIC), the
// renaming of the contribution lines, and the picture button Img.
//
// The factor buttons are enabled only while a payslip is created or modified: a factor changed in
// its dialog is in force at once for the computations that read the factors in force (the low-wage
// reduction, the overtime wage shown here) and reaches the payslip's record through its bound label
// when the record is updated. A renamed line is written into the record being edited at once.

#include "tavelin/main/rates/RatesAnswers.h"

class QWidget;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace rates {

// Caption of CmdFrame while the sheet is open (other commands read it to know whether it is open).
inline constexpr const char *LegendeFeuilleOuverte = "Fermer la feuille des taux";
inline constexpr const char *LegendeFeuilleFermee = "&Voir et modifier les taux";

// True while the rates sheet is open (the caption of CmdFrame says so).
bool feuilleOuverte(const FrmTavelin &frm);
// True while a payslip is created or modified, as the save buttons tell it (CmdEnrBul or CmdEnrMod
// enabled).
bool enEditionSelonBoutons(const FrmTavelin &frm);
// The same, as the edit flags tell it (NouveauEnCours or ModifEnCours).
bool enEditionSelonDrapeaux(const TavelinState &state);

// True when the control `w` of the main window lies under the open sheet: the sheet is shown over it,
// so the user cannot see it and it must not hold the focus.
bool couverteParLaFeuille(const FrmTavelin &frm, const QWidget *w);
// Brings the control `w` to the screen before it is given the focus: the sheet opened for a control of
// the sheet, closed for a control it covers, as a click on CmdFrame does, and not at all while CmdFrame
// is disabled or hidden. No pending event runs meanwhile.
void montreControle(FrmTavelin &frm, QWidget *w);

// Click on CmdFrame: opens the closed sheet (in place of the month summary Frame1; the new-payslip,
// print and delete buttons disabled, the comment button hidden), or closes the open one. A control the
// opened sheet covers gives up the focus, which goes to the focus button CmdFocus.
void CmdFrame_Click(FrmTavelin &frm, TavelinState &state);

// Closes the sheet when it is open, as CmdFrame does, without giving a box the focus: a window whose
// list is left empty shows the empty file on its main panel, not the rates of a payslip gone.
void fermeFeuilleOuverte(FrmTavelin &frm);

// Click on Img: the button shows its own balloon tip; no data changes.
void Img_Click(FrmTavelin &frm);

// The factor dialogs of the buttons TauxCSG, TauxHS, BasePrel and CmdP.
void dialogueFacteur(FrmTavelin &frm, TavelinState &state, Facteur facteur);
inline void TauxCSG_Click(FrmTavelin &frm, TavelinState &state) { dialogueFacteur(frm, state, Facteur::BaseCSG); }

// Click on the name of contribution line `index` (0..14; 40..42 are the fixed RDS and CSG rows, which
// cannot be renamed): while a payslip is created or modified, asks the new name and writes it.
void Lbl_Click(FrmTavelin &frm, int index);

} // namespace rates
} // namespace tv::tavelin
