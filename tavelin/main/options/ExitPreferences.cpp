/*
 * Menu handlers for the exit preferences. Each one changes a field of state.Pos and keeps the
 * matching menu item in step with it. mnuRapide_Click and mnuVitesse_Click write Pos.ini at once
 * through ecritPosSignale, while mnuMemorise_Click only flips the flag in memory.
 */
#include "tavelin/main/options/ExitPreferences.h"

#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/options/OptionWrites.h"
#include "tavelin/main/options/WholeNumber.h"

#include <QAction>

namespace tv::tavelin::options {

using tv::platform::services;

void mnuMemorise_Click(FrmTavelin &frm, TavelinState &state) {
    // Any non-zero value becomes 0, and 0 becomes 1.
    state.Pos.MemorisePosition = state.Pos.MemorisePosition == 0 ? 1 : 0;
    frm.mnuMemorise->setChecked(state.Pos.MemorisePosition != 0);
}

void mnuRapide_Click(FrmTavelin &frm, TavelinState &state) {
    // The new value is the opposite of the current check. The speed item can be used only while
    // fast exit is off.
    const bool rapide = !frm.mnuRapide->isChecked();
    frm.mnuRapide->setChecked(rapide);
    frm.mnuVitesse->setEnabled(!rapide);
    state.Pos.QuitterRapide = rapide ? 1 : 0;
    ecritPosSignale(state, &frm);
}

void mnuVitesse_Click(FrmTavelin &frm, TavelinState &state) {
    const QString answer =
        services().input->ask(&frm, QStringLiteral("Inscrire un chiffre entre 1 et 50"),
                              QStringLiteral("Vitesse d'effacement en quittant"),
                              QString::number(state.Pos.VitesseEffacement));
    const TypedNumber typed = readTypedNumber(answer);
    switch (typed.kind) {
    // An empty answer, whether cancelled or blank, and any rejected kind leave the speed unchanged
    // without writing.
    case NumberKind::Empty: return;
    case NumberKind::NotANumber: services().messages->error(QStringLiteral("Valeur non numérique !"), &frm); return;
    case NumberKind::Decimal:
        services().messages->error(QStringLiteral("Inscrivez un nombre entier, sans virgule, entre 1 et 50."), &frm);
        return;
    case NumberKind::Whole: break;
    }
    // A whole number outside 1 to 50, such as 0 or 75, sets the speed to 10 and is still written.
    if (typed.value < 1 || typed.value > 50) {
        services().messages->information(QStringLiteral("Mauvaise entrée !\nLa vitesse sera fixée à 10."), &frm);
        state.Pos.VitesseEffacement = 10;
    } else {
        state.Pos.VitesseEffacement = qint16(typed.value);
    }
    ecritPosSignale(state, &frm);
}

} // namespace tv::tavelin::options
