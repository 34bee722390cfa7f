/*
 * Handlers for the per-payslip option entries and two program options. Each payslip handler reads
 * the mark as it stood before the click and sets it itself. mnuBF_Click and mnuSR_Click also
 * untick each other and set the base rate or the abatement points in state.Calcul. The program
 * options flip a mark, copy it into an option byte and rewrite the options file.
 */
#include "tavelin/main/rates/PayslipOptions.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/rates/RatesAnswers.h"
#include "tavelin/main/rates/RatesSheet.h"

#include "platform/Services.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace tv::tavelin::rates {

namespace {

using tv::platform::Icon;
using tv::platform::services;

// A missing entry counts as unchecked, and cocher ignores it, so the handlers work with any entry
// absent.
bool coche(const QAction *entree) { return entree && entree->isChecked(); }

void cocher(QAction *entree, bool marque)
{
    if (entree)
        entree->setChecked(marque);
}

void information(FrmTavelin &frm, const QString &texte, const QString &titre = {})
{
    services().messages->show(&frm, {texte, titre, Icon::Information});
}

} // namespace

void mnuIntBaseCSG_Click(FrmTavelin &frm)
{
    // Unticking also disables and unticks every CSG-base box, so no employer line stays in the
    // base.
    if (coche(frm.mnuIntBaseCSG)) {
        cocher(frm.mnuIntBaseCSG, false);
        for (QCheckBox *box : frm.ChkBaseCSG)
            if (box) {
                box->setEnabled(false);
                box->setChecked(false);
            }
        return;
    }
    cocher(frm.mnuIntBaseCSG, true);
    for (QCheckBox *box : frm.ChkBaseCSG)
        if (box)
            box->setEnabled(true);
    information(frm,
                QStringLiteral("Dans la feuille des taux, cochez les cases en regard \ndes COTISATIONS PATRONALES\n"
                               "qui doivent être intègrées à la base de calcul de la CSG."),
                QStringLiteral("    Information !"));
}

void mnuMess_Click(FrmTavelin &frm, const TavelinState &state)
{
    // Unticking leaves the comment box as it is. Ticking makes it writable only while editing
    // according to the state flags.
    if (coche(frm.mnuMess)) {
        cocher(frm.mnuMess, false);
        return;
    }
    cocher(frm.mnuMess, true);
    if (enEditionSelonDrapeaux(state) && frm.TxtComment)
        frm.TxtComment->setReadOnly(false);
}

void mnuCPnepas_Click(FrmTavelin &frm)
{
    cocher(frm.mnuCPnepas, !coche(frm.mnuCPnepas));
}

void mnuBF_Click(FrmTavelin &frm, TavelinState &state)
{
    if (coche(frm.mnuBF)) {
        cocher(frm.mnuBF, false);
        return;
    }
    cocher(frm.mnuBF, true);
    // Only one of the two schemes can be marked: choosing the flat base unmarks the real-wage one.
    cocher(frm.mnuSR, false);
    // The base is stored as the fraction 1, while the label shows it as the percentage "100".
    state.Calcul.TauxBaseCSG = tv::Decimal(1);
    if (frm.LblTauxCSG)
        frm.LblTauxCSG->setText(QStringLiteral("100"));
    information(frm, QStringLiteral("La base des pélèvements sociaux sera fixée à 100% du salaire brut, CSG et RDS "
                                    "inclus, sur la base d'un tarif horaire égal au SMIC.\n\n"
                                    "Vérifiez que ce  taux de prélèvement est bien fixé à 100% pour la CSG et le "
                                    "RDS."));
}

void mnuSR_Click(FrmTavelin &frm, TavelinState &state)
{
    tv::Decimal &points = state.Calcul.PointsAbattement;
    if (coche(frm.mnuSR)) {
        // Unticking keeps the points in force in PointsMemorises before zeroing them. A later
        // cancelled tick restores them from there.
        state.PointsMemorises = points;
        points = tv::Decimal();
        cocher(frm.mnuSR, false);
        return;
    }
    cocher(frm.mnuSR, true);
    // Ticking the real wage unmarks the flat base. The base rate it set stays as it is.
    cocher(frm.mnuBF, false);
    information(frm, QStringLiteral("Cette option permet de réduire (à ce jour) de 15 points les cotisations "
                                    "patronales de sécurité sociale.\n\nConfirmez la réduction (15 points à ce "
                                    "jour)."));
    const QString reponse = services().input->ask(
        &frm,
        QStringLiteral("Si vous annulez, la réduction précédente est conservée (nulle s'il n'y en avait pas).\n\n"
                       "En cas d'erreur, décochez, puis recochez ce menu pour refixer la réduction."),
        QStringLiteral("Réduction des cotisations patronales"), QStringLiteral("15"));
    // Example: "15" is accepted as 15 points. "120" is refused with a message and the remembered
    // points come back, while the mark stays set.
    const ReponseLue lue = lirePoints(reponse);
    if (lue.effet != ReponseLue::Effet::Accepte) {
        // Cancelled, empty or refused: the points in force before come back, the mark stays.
        if (lue.effet == ReponseLue::Effet::Refuse)
            services().messages->error(lue.message, &frm);
        points = state.PointsMemorises;
        return;
    }
    points = lue.valeur;
    // The offer to change the rate is made only when the CSG base label still reads "100".
    if (frm.LblTauxCSG && frm.LblTauxCSG->text() == QLatin1String("100")
        && services().messages->question(
            QStringLiteral("Le taux du salaire brut retenu pour le calcul CSG / RDS est actuellement fixé à 100%\n"
                           "Voulez-vous le modifier ?"),
            &frm))
        TauxCSG_Click(frm, state);
}

void basculeOptionProgramme(QAction *entree, quint8 &variable, const TavelinState &state)
{
    if (!entree)
        return;
    // The mark is inverted first, and the variable takes its new state: 1 when checked, 0
    // otherwise.
    entree->setChecked(!entree->isChecked());
    variable = entree->isChecked() ? 1 : 0;
    // A file that cannot be written is passed over: the option holds for the run, the next write
    // carries it.
    (void)state.ecritOptions();
}

void mnuFrancsPrg_Click(FrmTavelin &frm, TavelinState &state)
{
    basculeOptionProgramme(frm.mnuFrancsPrg, state.Options.FrancsProgramme, state);
    // Shows the payslip again so the franc amounts appear or disappear at once.
    LstDate_Click(frm, state);
}

void mnuIndExo_Click(FrmTavelin &frm, TavelinState &state)
{
    basculeOptionProgramme(frm.mnuIndExo, state.Options.MemoIndemExo, state);
}

} // namespace tv::tavelin::rates
