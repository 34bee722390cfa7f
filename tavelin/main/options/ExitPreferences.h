#pragma once
// The exit preferences of the menu "&Options": where the window opens at the next start, whether the
// program ends without its closing effect, and the speed of the fade-out. They live in Pos.ini,
// which the close also rewrites with the window's place ("&Quitter" is the main window's own).

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

namespace options {

// "Mémoriser la position en quittant" (written by the close).
void mnuMemorise_Click(FrmTavelin &frm, TavelinState &state);
// "Quitter rapidement (sans fantaisie)".
void mnuRapide_Click(FrmTavelin &frm, TavelinState &state);
// "Vitesse d'effacement": a whole number from 1 to 50.
void mnuVitesse_Click(FrmTavelin &frm, TavelinState &state);

} // namespace options
} // namespace tv::tavelin
