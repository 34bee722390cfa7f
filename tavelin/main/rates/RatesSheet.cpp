#include "tavelin/main/rates/RatesSheet.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"

#include "common/FieldEncodings.h"
#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/FocusTranslation.h"
#include "platform/Services.h"
#include "platform/XpButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv::tavelin::rates {

namespace {

using tv::platform::services;

bool actif(const QWidget *w) { return w && w->isEnabled(); }

void setEnabled(QWidget *w, bool enabled)
{
    if (w)
        w->setEnabled(enabled);
}

// One factor dialog: the message shown first (none for the SMIC), the input box, the factor it sets
// and the label bound to the factor's field.
struct Dialogue {
    const char *message;
    const char *invitation;
    const char *titre;
    // Member pointer into ComputeState: dialogueFacteur applies it to state.Calcul, so one routine
    // reads and sets any of the four factors.
    tv::Decimal tv::compute::ComputeState::*facteur;
    // Member pointer to the window's label bound to the factor; when the window's pointer is null,
    // the label update is skipped.
    QLabel *FrmTavelin::*libelle;
};

const Dialogue &dialogue(Facteur f)
{
    // Function-local statics, built on the first call; the texts are UTF-8 and are read with
    // fromUtf8 where they are shown.
    static const Dialogue baseCSG{
        "Le montant retenu pour le calcul de la CSG et du RDS est habituellement fixé à 97% du salaire brut.\n\n"
        "Toutefois, dans certaines régions, ce taux diffère.\n\n"
        "Par exemple, dans les Ardennes, la base de calcul de la CSG et du RDS est de 100% du salaire brut.\n"
        "La base de calcul est également de 100% pour les emplois familiaux avec l'option 'Base forfaitaire'\n\n"
        "Le taux par défaut dans ce programme est fixé à 97%, mais vous pouvez le modifier.",
        "Indiquer le taux retenu pour fixer la base de calcul de la CSG et du RDS\n\n"
        "(par exemple, inscrivez 100 pour 100%)",
        "Taux du salaire brut", &tv::compute::ComputeState::TauxBaseCSG, &FrmTavelin::LblTauxCSG};
    static const Dialogue majorationHS{
        "Indiquez le taux de majoration à appliquer pour les heures supplémentaires\n(au delà des 35 heures).",
        "Indiquer le taux de majoration à appliquer pour les heures supplémentaires\n\n"
        "(par exemple, inscrivez 25 pour 25%)",
        "Taux de majoration", &tv::compute::ComputeState::TauxMajorationHS, &FrmTavelin::LblTauxHS};
    static const Dialogue basePrel{
        "La base de calcul des prélèvements sociaux est habituellement égale au salaire brut.\n\n"
        "Toutefois, dans certaines régions, cette base diffère.\n\n"
        "Par exemple, dans l'île de la Réunion, la base de calcul, pour un salarié payé au SMIC, est établie "
        "pour un prix horaire égal à 40% du SMIC.\n\n"
        "Vous pouvez donc définir le pourcentage  du salaire brut utilisé pour le calcul des cotisations "
        "sociales.\n\n"
        "Le pourcentage par défaut, dans ce programme, est fixé à 100% (cas de loin le plus fréquent).",
        "Indiquer le pourcentage du salaire brut retenu pour fixer la base des cotisations sociales :\n\n"
        "(par exemple, inscrivez 100 pour 100%)",
        "Pourcentage du salaire brut", &tv::compute::ComputeState::TauxBasePrel, &FrmTavelin::LblBasePrel};
    static const Dialogue smic{nullptr, "Inscrivez le montant du SMIC horaire actuel :", "SMIC HORAIRE",
                               &tv::compute::ComputeState::SmicHoraire, &FrmTavelin::LBlSmicH};
    switch (f) {
    case Facteur::BaseCSG:
        return baseCSG;
    case Facteur::MajorationHS:
        return majorationHS;
    case Facteur::BasePrel:
        return basePrel;
    case Facteur::SmicHoraire:
        // The SMIC case leaves the switch and falls to the return below, so a value outside the
        // four named cases also gets the SMIC dialog.
        break;
    }
    return smic;
}

// The overtime surcharge shown in the month's entries and the overtime wage that follows from it.
void afficheMajoration(FrmTavelin &frm, const tv::Decimal &majoration)
{
    if (frm.LblHS)
        frm.LblHS->setText(QStringLiteral("(+") + tv::encodings::percentText(majoration) + QStringLiteral("%)"));
    if (!frm.TxtPrixS || !frm.TxtPrix)
        return;
    // An hourly wage that is no number gives no overtime wage: the box is left empty.
    const std::optional<tv::Decimal> prix = tv::parseFrenchNumber(frm.TxtPrix->text());
    // The surcharge is kept as a fraction: a wage of 10 with a surcharge of 0,25 gives 10 + 2,5 =
    // 12,5, formatted by formatAmount.
    frm.TxtPrixS->setText(prix ? tv::formatAmount(*prix + *prix * majoration) : QString());
}

// Writes a line name into the record being created or modified; tells the user when it cannot.
bool ecrireChamp(FrmTavelin &frm, int ordinal, const QString &texte)
{
    try {
        // setValue reports failure by throwing DataError; the message is shown and false tells
        // Lbl_Click to stop writing the remaining names.
        frm.Data1->recordset().setValue(ordinal, texte);
        return true;
    } catch (const tv::platform::DataError &e) {
        services().messages->error(e.message(), &frm);
        return false;
    }
}

// The sheet shown over the main panel in place of the month summary. No key may reach a box it now
// hides: the focus goes to the focus button, and the box left runs its check, with the sheet open.
void ouvreFeuille(FrmTavelin &frm)
{
    // raise() puts the sheet above its siblings, and couverteParLaFeuille counts a control as
    // covered only while FrameTaux is visible.
    frm.FrameTaux->show();
    frm.FrameTaux->raise();
    frm.Frame1->hide();
    // This caption is what feuilleOuverte compares against, so it must stay exactly
    // LegendeFeuilleOuverte.
    frm.CmdFrame->setCaption(QString::fromUtf8(LegendeFeuilleOuverte));
    frm.CmdComment->hide();
    // Resetting the caption to "Notes" and hiding PctCom closes any open comment panel;
    // fermeFeuille shows the button again but not the panel.
    frm.CmdComment->setCaption(QStringLiteral("Notes"));
    frm.PctCom->hide();
    setEnabled(frm.CmdSupprime, false);
    setEnabled(frm.CmdImprime, false);
    setEnabled(frm.CmdNouveau, false);
    // Runs after show(), since a hidden sheet covers nothing; a covered control holding the focus
    // would still take keys.
    if (QWidget *tenu = frm.focusWidget(); tenu && couverteParLaFeuille(frm, tenu))
        tv::platform::WindowFocus::of(frm).moveFocus(frm.CmdFocus);
}

// The sheet hidden, the month summary shown again.
void fermeFeuille(FrmTavelin &frm)
{
    // While a payslip is edited, the edit states keep these buttons disabled, so closing the sheet
    // leaves them as they are.
    if (!enEditionSelonBoutons(frm)) {
        setEnabled(frm.CmdSupprime, true);
        setEnabled(frm.CmdImprime, true);
        setEnabled(frm.CmdNouveau, true);
    }
    frm.FrameTaux->hide();
    frm.Frame1->show();
    frm.CmdFrame->setCaption(QString::fromUtf8(LegendeFeuilleFermee));
    frm.CmdComment->show();
}

} // namespace

bool feuilleOuverte(const FrmTavelin &frm)
{
    // A null CmdFrame counts as a closed sheet.
    return frm.CmdFrame && frm.CmdFrame->caption() == QString::fromUtf8(LegendeFeuilleOuverte);
}

bool enEditionSelonBoutons(const FrmTavelin &frm)
{
    return actif(frm.CmdEnrBul) || actif(frm.CmdEnrMod);
}

bool enEditionSelonDrapeaux(const TavelinState &state)
{
    return state.NouveauEnCours || state.ModifEnCours;
}

bool couverteParLaFeuille(const FrmTavelin &frm, const QWidget *w) {
    const QWidget *feuille = frm.FrameTaux;
    // The sheet itself and controls inside it are never covered, and a hidden sheet covers
    // nothing.
    if (!w || !feuille || !feuille->isVisible() || w == feuille || feuille->isAncestorOf(w))
        return false;
    const QWidget *dessous = feuille->parentWidget();
    // geometry() is in the coordinates of the sheet's parent, so only controls under that same
    // parent can be compared with it.
    if (!dessous || !dessous->isAncestorOf(w))
        return false;
    // Example: a box at (10,20) in a group placed at (100,50) maps to (110,70); with size 80x20,
    // it is covered when that rectangle meets the sheet's geometry.
    const QRect place(w->mapTo(dessous, QPoint(0, 0)), w->size());
    return place.intersects(feuille->geometry());
}

void montreControle(FrmTavelin &frm, QWidget *w) {
    if (!w || !frm.FrameTaux || !frm.CmdFrame)
        return;
    // As a click on the sheet's button would: nothing while the button is disabled or hidden.
    if (!frm.CmdFrame->isEnabled() || !frm.CmdFrame->isVisible())
        return;
    // A control that is neither in the sheet nor under it leaves the sheet as it is, and a control
    // of an already open sheet needs nothing.
    if (frm.FrameTaux->isAncestorOf(w) && !feuilleOuverte(frm))
        ouvreFeuille(frm);
    else if (couverteParLaFeuille(frm, w))
        fermeFeuille(frm);
}

void CmdFrame_Click(FrmTavelin &frm, TavelinState &state)
{
    if (!feuilleOuverte(frm)) {
        ouvreFeuille(frm);
        // Lets pending events run once the sheet is open; montreControle opens it without this
        // step.
        QCoreApplication::processEvents();
        return;
    }
    fermeFeuille(frm);
    // During creation, the hours box takes the focus back once the sheet is closed.
    if (state.NouveauEnCours && frm.TxtHeure)
        frm.TxtHeure->setFocus();
}

void fermeFeuilleOuverte(FrmTavelin &frm)
{
    if (feuilleOuverte(frm))
        fermeFeuille(frm);
}

void Img_Click(FrmTavelin &frm)
{
    if (frm.Img)
        frm.Img->showTip();
}

void dialogueFacteur(FrmTavelin &frm, TavelinState &state, Facteur facteur)
{
    const Dialogue &d = dialogue(facteur);
    // A reference into the state, so the assignment below changes the factor in force at once.
    tv::Decimal &valeur = state.Calcul.*(d.facteur);
    if (d.message)
        services().messages->show(&frm, {QString::fromUtf8(d.message), {}, tv::platform::Icon::Information});
    const QString reponse = services().input->ask(&frm, QString::fromUtf8(d.invitation), QString::fromUtf8(d.titre),
                                                  reponseParDefaut(facteur, valeur));
    const ReponseLue lue = lireFacteur(facteur, reponse, valeur);
    // An empty or cancelled answer (Aucun) passes both tests below without any message or change.
    if (lue.effet == ReponseLue::Effet::Refuse)
        services().messages->error(lue.message, &frm);
    if (lue.effet != ReponseLue::Effet::Accepte)
        return;
    valeur = lue.valeur;
    if (QLabel *label = frm.*(d.libelle))
        label->setText(lue.texte);
    // Only the surcharge feeds a value shown outside the sheet, the overtime wage.
    if (facteur == Facteur::MajorationHS)
        afficheMajoration(frm, valeur);
}

void Lbl_Click(FrmTavelin &frm, int index)
{
    // Only names 0..FixedLine can be renamed, and only while a save button is enabled.
    if (index < 0 || index > tv::FixedLine || !enEditionSelonBoutons(frm))
        return;
    QLabel *nom = frm.Lbl[std::size_t(index)];
    if (!nom)
        return;

    const QString reponse = services().input->ask(&frm, invitationLibelle(index), QString(),
                                                  libelleParDefaut(index, nom->text()));
    // A blank or cancelled answer leaves the name and the record unchanged.
    if (reponse.trimmed().isEmpty())
        return;
    // The first line can be renamed but not taken out of use.
    if (index == 0 && estLibelleIgnore(reponse)) {
        services().messages->information(QStringLiteral("Ce premier libellé peut être renommé, mais pas ignoré."),
                                         &frm);
        return;
    }
    const QString nouveau = normaliseLibelle(reponse);

    namespace b = tv::bulletin;
    // The fixed line's label is not set here; it takes its composed name below, and only after its
    // field is written.
    if (index < tv::FixedLine)
        nom->setText(nouveau);
    // Every name before the fixed line is written on each rename, not only the changed one; the
    // first failed write stops the rest.
    for (int i = 0; i < tv::FixedLine; ++i)
        if (frm.Lbl[std::size_t(i)] && !ecrireChamp(frm, b::Libelle0 + i, frm.Lbl[std::size_t(i)]->text()))
            return;
    if (index == tv::FixedLine) {
        const QString fixe = libelleLigneFixe(nouveau);
        // The label shows the new name only when the record took it.
        if (ecrireChamp(frm, b::LibellePlvtFixe, fixe))
            nom->setText(fixe);
    }
}

} // namespace tv::tavelin::rates
