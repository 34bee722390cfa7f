/*
 * Carries out the option commands. Each one sets its menu check marks from the click, stores the
 * option in state.Options, rewrites Options.cfg through ecritOptionsSignale and refreshes what
 * shows the option; the currency commands redisplay through LstDate_Click. Three on/off options
 * are handed whole to rates::basculeOptionProgramme. The currency command asks for a name and then
 * a symbol, and puts both back when either answer is empty.
 */
#include "tavelin/main/options/OptionMenus.h"

#include "common/OptionFiles.h"
#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/options/OptionWrites.h"
#include "tavelin/main/options/WholeNumber.h"
#include "tavelin/main/rates/PayslipOptions.h"

#include <QAction>
#include <QLabel>

#include <limits>

namespace tv::tavelin::options {

namespace {

using tv::platform::services;

constexpr quint8 kCoche = 255; // the low byte of the menu's true value

// The number of annual paid-leave days: 0 for an empty or cancelled answer; anything but a whole
// number from 0 to 32767 is refused and asked again.
qint16 demandeJoursConges(FrmTavelin &frm) {
    // The loop only ends through a return, so a refused answer asks the question again.
    for (;;) {
        const QString answer = services().input->ask(&frm, QStringLiteral("Nombre de jours de congés payés annuels"),
                                                     QStringLiteral("Congés payés"), QStringLiteral("30"));
        const TypedNumber typed = readTypedNumber(answer);
        if (typed.kind == NumberKind::Empty)
            return 0;
        // Only whole numbers within qint16 are accepted: -1 and 40000 are refused, 0 and 32767 are
        // kept.
        if (typed.kind == NumberKind::Whole && typed.value >= 0 && typed.value <= std::numeric_limits<qint16>::max())
            return qint16(typed.value);
        services().messages->warning(
            QStringLiteral("Inscrivez un nombre entier de jours, sans virgule (par exemple 30)."), &frm);
    }
}

} // namespace

void mnuDate_Click(FrmTavelin &frm, TavelinState &state) {
    tv::OptionsCfg &o = state.Options;
    frm.mnuDate->setChecked(!frm.mnuDate->isChecked());
    // The option is read back from the menu after the flip, so the stored value always follows the
    // check mark.
    const bool coche = frm.mnuDate->isChecked();
    o.ImprimeDateEdition = coche ? kCoche : 0;
    // Both placement entries are enabled only while the date is printed. The entry whose index
    // equals PositionDateEdition receives the check.
    for (int i = 0; i < 2; ++i) {
        frm.mnuHB[std::size_t(i)]->setEnabled(coche);
        // Unchecked, the place keeps its value: checking again shows the former one.
        frm.mnuHB[std::size_t(i)]->setChecked(coche && i == o.PositionDateEdition);
    }
    ecritOptionsSignale(state, &frm);
}

void mnuHB_Click(FrmTavelin &frm, TavelinState &state, int index) {
    // The two entries are kept exclusive here by hand. Any index other than 1 stores 0, the top of
    // the payslip.
    frm.mnuHB[0]->setChecked(index == 0);
    frm.mnuHB[1]->setChecked(index == 1);
    state.Options.PositionDateEdition = index == 1 ? 1 : 0;
    ecritOptionsSignale(state, &frm);
}

void mnuHJ_Click(FrmTavelin &frm, TavelinState &state, int index) {
    const bool jours = index == 1;
    frm.mnuHJ[1]->setChecked(jours);
    frm.mnuHJ[0]->setChecked(!jours);
    // The paid-leave window words its labels from CongesEnJours each time it loads.
    frm.LblHJ->setText(jours ? QStringLiteral("Jour(s)") : QStringLiteral("Heure(s)"));
    // The number of days is asked each time days are chosen, even when days were already chosen.
    // Choosing hours keeps the former number.
    if (jours)
        state.Options.JoursCongesAnnuels = demandeJoursConges(frm);
    // This is set after the question, so the file written next holds both the mode and the number
    // of days.
    state.Options.CongesEnJours = jours ? 1 : 0;
    ecritOptionsSignale(state, &frm);
}

void mnuFrancs_Click(FrmTavelin &frm, TavelinState &state) {
    // The toggle, its check mark and its write are done by basculeOptionProgramme, which is shared
    // with the rates sheet.
    rates::basculeOptionProgramme(frm.mnuFrancs, state.Options.FrancsBulletins, state);
}

void mnuICP_Click(FrmTavelin &frm, TavelinState &state) {
    rates::basculeOptionProgramme(frm.mnuICP, state.Options.ImprimeCotisPatronales, state);
}

void mnuIndDiv_Click(FrmTavelin &frm, TavelinState &state) {
    rates::basculeOptionProgramme(frm.mnuIndDiv, state.Options.MemoIndemDiv, state);
}

void mnuInsDeviseSymbole_Click(FrmTavelin &frm, TavelinState &state) {
    // Clicking the entry that is already checked changes and writes nothing, so the pair behaves
    // as a radio group.
    if (frm.mnuInsDeviseSymbole->isChecked())
        return;
    frm.mnuInsDeviseSymbole->setChecked(true);
    frm.mnuInsDeviseTexte->setChecked(false);
    state.Options.DeviseEnSymbole = 1;
    // The currency wording is derived again from DeviseEnSymbole before LstDate_Click redisplays
    // the amounts.
    state.deriveTexteDevise();
    LstDate_Click(frm, state);
    ecritOptionsSignale(state, &frm);
}

void mnuInsDeviseTexte_Click(FrmTavelin &frm, TavelinState &state) {
    if (frm.mnuInsDeviseTexte->isChecked())
        return;
    frm.mnuInsDeviseTexte->setChecked(true);
    frm.mnuInsDeviseSymbole->setChecked(false);
    state.Options.DeviseEnSymbole = 0;
    state.deriveTexteDevise();
    LstDate_Click(frm, state);
    ecritOptionsSignale(state, &frm);
}

void mnuDevise_Click(FrmTavelin &frm, TavelinState &state) {
    tv::OptionsCfg &o = state.Options;
    // The former values are kept, because the answers overwrite the options before they are
    // checked.
    const QString nomAvant = o.NomDevise;
    const QString symboleAvant = o.SymboleDevise;
    auto annule = [&] {
        o.NomDevise = nomAvant;
        o.SymboleDevise = symboleAvant;
        services().messages->warning(QStringLiteral("Choix annulé !"), &frm);
    };

    o.NomDevise = services().input->ask(
        &frm,
        QStringLiteral("Inscrire le nom de la devise au PLURIEL.\n\nSi toutefois le nom singulier se termine par un "
                       "\"S\", ajouter à la suite le symbole \"%\"."),
        QStringLiteral("Devise"), nomAvant);
    // An empty or cancelled name puts both back and ends the command. The lambda returns void, so
    // it can be returned directly.
    if (o.NomDevise.isEmpty())
        return annule();
    o.SymboleDevise = services().input->ask(&frm, QStringLiteral("Inscrire le symbole de la devise."),
                                            QStringLiteral("Symbole"), symboleAvant);
    // An empty symbol also undoes the name that was accepted just before.
    if (o.SymboleDevise.isEmpty())
        return annule();
    services().messages->information(QStringLiteral("Les nouveaux paramètres sont pris en compte."), &frm);

    // Franc equivalents only beside the euro; either way they are to be chosen again.
    const bool euro = tv::isEuroCurrency(o.NomDevise);
    for (QAction *entree : {frm.mnuFrancs, frm.mnuFrancsPrg}) {
        entree->setChecked(false);
        entree->setEnabled(euro);
    }
    // Both franc options are cleared whatever the currency. Only the euro leaves their entries
    // enabled.
    o.FrancsBulletins = 0;
    o.FrancsProgramme = 0;
    services().messages->information(
        euro ? QStringLiteral("Les choix d'imprimer aussi en francs, dans le programme ou dans les bulletins, sont à "
                              "refaire.")
             : QStringLiteral("Les choix d'imprimer aussi en francs, dans le programme ou dans les bulletins, sont "
                              "désactivés."),
        &frm);
    ecritOptionsSignale(state, &frm);

    state.deriveTexteDevise();
    // A name with no singular form gives an empty label.
    const QString singulier = tv::currencySingularName(o.NomDevise).value_or(QString());
    frm.LblDevise->setText(singulier);
    frm.LblD->setText(singulier);
    LstDate_Click(frm, state);
}

} // namespace tv::tavelin::options
