/*
 * Sets which controls of the main window are enabled, read-only or marked in each of its states:
 * creation in two parts, modification, browsing and empty file. Editing is told by the save
 * buttons CmdEnrBul and CmdEnrMod, and an open rates sheet by CmdFrame's caption, so other code
 * reads these states back from the controls themselves. The private helpers skip null entries in
 * their lists; the exported functions use the window's members directly.
 */
#include "tavelin/main/road/EditStates.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipDisplayText.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/rates/RatesSheet.h"
#include "tavelin/main/road/PayEntryRules.h"

#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace tv::tavelin::road {

namespace {

void enable(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        if (w)
            w->setEnabled(enabled);
}

void enable(std::initializer_list<QAction *> actions, bool enabled)
{
    for (QAction *a : actions)
        if (a)
            a->setEnabled(enabled);
}

void lock(std::initializer_list<QLineEdit *> boxes, bool locked)
{
    for (QLineEdit *b : boxes)
        if (b)
            b->setReadOnly(locked);
}

void enableRateBoxes(FrmTavelin &frm, bool enabled)
{
    for (QLineEdit *b : frm.TxtP)
        b->setEnabled(enabled);
    for (QLineEdit *b : frm.TxtS)
        b->setEnabled(enabled);
    enable({frm.TxtRDS, frm.TxtCSG, frm.TxtCSGD}, enabled);
}

void enableFactorControls(FrmTavelin &frm, bool enabled)
{
    enable({frm.TauxCSG, frm.TauxHS, frm.BasePrel, frm.CmdP, frm.LblTauxCSG, frm.LblTauxHS, frm.LblBasePrel},
           enabled);
}

void enableCsgBoxesWhenIntegrated(FrmTavelin &frm)
{
    if (frm.mnuIntBaseCSG->isChecked())
        for (QCheckBox *c : frm.ChkBaseCSG)
            c->setEnabled(true);
}

} // namespace

bool isEditing(const FrmTavelin &frm)
{
    // The same test as rates::enEditionSelonBoutons: an enabled save button means a payslip is
    // being created or modified.
    return frm.CmdEnrBul->isEnabled() || frm.CmdEnrMod->isEnabled();
}

bool isRatesSheetOpen(const FrmTavelin &frm)
{
    // The same text as rates::LegendeFeuilleOuverte; the sheet is open exactly when the caption
    // equals it.
    return frm.CmdFrame->caption() == QLatin1String("Fermer la feuille des taux");
}

void setRecordMenusEnabled(FrmTavelin &frm, bool enabled)
{
    enable({frm.mnuEmployeur, frm.mnuURSSAF, frm.mnuConsulter, frm.mnuListeSalaries, frm.mnuOption, frm.mnuSauve},
           enabled);
}

void setPayslipOptionsEnabled(FrmTavelin &frm, bool enabled)
{
    enable({frm.mnuMess, frm.mnuIntBaseCSG, frm.mnuBF, frm.mnuSR, frm.mnuRBS}, enabled);
}

void markLineNamesEditable(FrmTavelin &frm)
{
    for (int i = 0; i <= 14; ++i) {
        QLabel *name = frm.Lbl[std::size_t(i)];
        design::setForeColour(name, tv::platform::rgbColor(255, 0, 0));
        name->setToolTip(QStringLiteral("Click pour choisir votre poste de charge"));
    }
}

void clearLineNameTooltips(FrmTavelin &frm)
{
    for (int i = 0; i <= 14; ++i)
        frm.Lbl[std::size_t(i)]->setToolTip(QString());
}

void closeCommentPanel(FrmTavelin &frm)
{
    frm.CmdComment->setCaption(QStringLiteral("Notes"));
    frm.PctCom->setVisible(false);
}

// The save button is enabled only in enterCreationLastPart, so isEditing stays false after this
// first part alone.
void enterCreationFirstPart(FrmTavelin &frm)
{
    frm.mnuCPnepas->setEnabled(true);
    // The option named mnuCPnepas starts unchecked for each new payslip.
    frm.mnuCPnepas->setChecked(false);
    markLineNamesEditable(frm);
    enableCsgBoxesWhenIntegrated(frm);
    lock({frm.TxtRetPatF, frm.TxtRetSalF}, false);
    enable({frm.CmdModifie, frm.CmdSupprime, frm.CmdImprime}, false);
    enable({frm.CmdInd, frm.CmdIndDiv}, true);
    frm.CmdComment->setEnabled(false);
    setPayslipOptionsEnabled(frm, true);
    setRecordMenusEnabled(frm, false);
    disableNavigationButtons(frm);
}

void enterCreationLastPart(FrmTavelin &frm)
{
    frm.CmdNouveau->setEnabled(false);
    frm.CmdEnrBul->setEnabled(true);
    lock({frm.TxtHeure, frm.TxtHeureS, frm.TxtAnciennete, frm.TxtPrix}, false);
    // In creation the sheet button and the factor controls become usable, so the factors can be
    // set before saving.
    enable({frm.CmdFrame}, true);
    enableFactorControls(frm, true);
    enable({frm.TxtRDS, frm.TxtCSG, frm.TxtCSGD}, true);
}

void enterModificationState(FrmTavelin &frm)
{
    enable({frm.CmdNouveau, frm.CmdSupprime, frm.CmdImprime, frm.CmdModifie}, false);
    enable({frm.CmdEnrMod, frm.CmdInd, frm.CmdIndDiv}, true);
    lock({frm.TxtHeure, frm.TxtHeureS, frm.TxtAnciennete, frm.TxtPrix, frm.TxtRetPatF, frm.TxtRetSalF}, false);
    // The leave-hours box is editable only while ChkCP is checked.
    frm.TxtHCP->setReadOnly(!frm.ChkCP->isChecked());
    enableFactorControls(frm, true);
    disableNavigationButtons(frm);
    enableRateBoxes(frm, true);
    enableCsgBoxesWhenIntegrated(frm);
    setRecordMenusEnabled(frm, false);
    setPayslipOptionsEnabled(frm, true);
    frm.mnuCPnepas->setEnabled(true);
    closeCommentPanel(frm);
    markLineNamesEditable(frm);
}

// Shared by the exit from editing; the rate boxes, the CSG checks and the save buttons are left to
// the caller.
void leaveEditingControls(FrmTavelin &frm)
{
    lock({frm.TxtHeure, frm.TxtHeureS, frm.TxtAnciennete, frm.TxtPrix, frm.TxtHCP}, true);
    enableFactorControls(frm, false);
    enable({frm.CmdInd, frm.CmdIndDiv}, false);
    enable({frm.TxtRDS, frm.TxtCSG, frm.TxtCSGD}, false);
    setPayslipOptionsEnabled(frm, false);
    setRecordMenusEnabled(frm, true);
}

void enterBrowsingState(FrmTavelin &frm)
{
    leaveEditingControls(frm);
    enableRateBoxes(frm, false);
    for (QCheckBox *c : frm.ChkBaseCSG)
        c->setEnabled(false);
    lock({frm.TxtRetPatF, frm.TxtRetSalF}, true);
    frm.mnuCPnepas->setEnabled(false);
    enable({frm.CmdEnrBul, frm.CmdEnrMod}, false);
    enable({frm.CmdComment, frm.CmdModifie}, true);
    clearLineNameTooltips(frm);
    // New payslip, Delete and Print stay disabled while the sheet is open, as ouvreFeuille leaves
    // them; Delete and Print also need at least one entry in LstDate.
    const bool sheetClosed = !isRatesSheetOpen(frm);
    frm.CmdNouveau->setEnabled(sheetClosed);
    const bool listed = frm.LstDate->count() > 0;
    enable({frm.CmdSupprime, frm.CmdImprime}, sheetClosed && listed);
}

void enterEmptyFileState(FrmTavelin &frm)
{
    // The empty file is told on the main panel: an open sheet, whose button is now disabled, would hide
    // it and keep the new payslip out of reach.
    rates::fermeFeuilleOuverte(frm);
    enable({frm.CmdSupprime, frm.CmdAvant, frm.CmdApres, frm.CmdFin, frm.CmdDebut, frm.CmdModifie, frm.CmdImprime,
            frm.CmdFrame},
           false);
    frm.mnuURSSAF->setEnabled(false);
    // Nothing is left of the payslip shown last: its amounts, its leave, its edit date, its tags, its
    // year.
    clearComputedAmounts(frm);
    for (QLabel *l : {frm.LblSecu, frm.LblIndDiv, frm.LblInd, frm.LblIndImp, frm.LblPrixConv, frm.LblIndAP,
                      frm.LblImpot, frm.LblDateImpot, frm.LblImpotFr, frm.LblEdite})
        l->setText(QString());
    frm.TxtHCP->setText(QString());
    // The year caption is built from empty values, so no figure of an earlier payslip remains.
    frm.LblImpotAnnee->setText(yearToDateCaptions(QString(), QString(), std::nullopt, false).LblImpotAnnee);
    frm.FrameDate->setText(emptyFileHeading());
    // The heading is resized to its new caption, then copied into LblDate.
    design::fitToCaption(frm.FrameDate);
    frm.LblDate->setText(frm.FrameDate->text());
}

void leaveEmptyFileState(FrmTavelin &frm)
{
    enable({frm.CmdModifie, frm.CmdFrame}, true);
    // Delete and Print wait for a closed sheet, as in browsing.
    enable({frm.CmdSupprime, frm.CmdImprime}, !isRatesSheetOpen(frm));
    enable({frm.mnuURSSAF, frm.mnuConsulter}, true);
}

} // namespace tv::tavelin::road
