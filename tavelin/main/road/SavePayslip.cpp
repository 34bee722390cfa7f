#include "tavelin/main/road/SavePayslip.h"
#include "tavelin/main/BaseGone.h"

#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipList.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/ArchiveFiles.h"
#include "tavelin/main/rates/EntryBoxes.h"
#include "tavelin/main/road/BusyGuard.h"
#include "tavelin/main/road/EditStates.h"
#include "tavelin/main/road/FrmMess.h"
#include "tavelin/main/road/FrmOK.h"
#include "tavelin/main/road/RoadQueries.h"
#include "tavelin/main/road/SaveRules.h"

#include "common/FieldEncodings.h"
#include "common/Tables.h"
#include "platform/DataFolderWork.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tv::tavelin {

namespace {

namespace b = tv::bulletin;
using tv::platform::FieldValue;
using road::SaveRefusal;

tv::platform::Recordset &record(FrmTavelin &frm) { return frm.Data1->recordset(); }

// The refusal told; the focus goes to the box it names. A box covered by the rates sheet, or on the
// sheet while it is closed, is first brought to the screen by opening or closing the sheet: the focus
// never stays on a box the user cannot see (whose next check would swallow the next click).
void refuse(FrmTavelin &frm, const SaveRefusal &refusal)
{
    tv::platform::services().messages->information(refusal.message, &frm);
    if (refusal.focus.isEmpty())
        return;
    auto *w = frm.findChild<QWidget *>(refusal.focus);
    if (!w)
        return;
    rates::rendLeFocus(frm, w);
}

// The entries the saves check first.
road::PayslipEntries firstEntries(const FrmTavelin &frm)
{
    return {road::isRatesSheetOpen(frm), frm.TxtHeure->text(), frm.ChkCP->isChecked(), frm.TxtHCP->text(),
            frm.TxtPrix->text(),         frm.TxtRDS->text(),   frm.TxtCSG->text(),     frm.TxtCSGD->text()};
}

// The texts that the record and the computation read as numbers.
QList<road::NumericEntry> numericEntries(const FrmTavelin &frm)
{
    QList<road::NumericEntry> entries{
        {QStringLiteral("TxtHeure"), QStringLiteral("Nombre d'heures"), frm.TxtHeure->text()},
        {QStringLiteral("TxtHeureS"), QString::fromUtf8("Heures supplémentaires"), frm.TxtHeureS->text()},
        {QStringLiteral("TxtPrix"), QStringLiteral("Tarif horaire"), frm.TxtPrix->text()},
        {QStringLiteral("TxtAnciennete"), QString::fromUtf8("Ancienneté"), frm.TxtAnciennete->text()},
        {QStringLiteral("LblInd"), QString::fromUtf8("Indemnités exonérées de charges"), frm.LblInd->text()},
        {QStringLiteral("LblIndDiv"), QString::fromUtf8("Indemnités diverses"), frm.LblIndDiv->text()},
    };
    for (int i = 0; i < b::RateLineCount; ++i) {
        const QString name = frm.Lbl[std::size_t(i)]->text();
        if (road::isLineNotInUse(i, name))
            continue;
        entries.append({frm.TxtP[std::size_t(i)]->objectName(),
                        QString::fromUtf8("Taux patronal de la ligne « %1 »").arg(name),
                        frm.TxtP[std::size_t(i)]->text()});
        entries.append({frm.TxtS[std::size_t(i)]->objectName(),
                        QString::fromUtf8("Taux salarial de la ligne « %1 »").arg(name),
                        frm.TxtS[std::size_t(i)]->text()});
    }
    entries.append({QStringLiteral("TxtRDS"), QStringLiteral("Taux de la R.D.S."), frm.TxtRDS->text()});
    entries.append({QStringLiteral("TxtCSG"), QStringLiteral("Taux de la C.S.G."), frm.TxtCSG->text()});
    entries.append({QStringLiteral("TxtCSGD"), QString::fromUtf8("Taux de la C.S.G. déductible"), frm.TxtCSGD->text()});
    if (!road::isLineNotInUse(tv::FixedLine, frm.Lbl[tv::FixedLine]->text())) {
        entries.append({QStringLiteral("TxtRetPatF"), QStringLiteral("Prélèvement fixe patronal"),
                        frm.TxtRetPatF->text()});
        entries.append({QStringLiteral("TxtRetSalF"), QString::fromUtf8("Prélèvement fixe salarié"),
                        frm.TxtRetSalF->text()});
    }
    return entries;
}

// The Index of a second payslip of the month for the employee, with the leave flag the window shows;
// -1 when there is none.
qint64 secondPayslipOfMonth(FrmTavelin &frm, const TavelinState &st, qint64 except)
{
    try {
        return road::otherPayslipOfMonth(frm.Data1->databaseName(), frm.LblNom->text(), frm.LblPrenom->text(),
                                         st.AnneeBulletin, st.MoisBulletin, frm.ChkCP->isChecked(), except);
    } catch (const tv::platform::DataError &) {
        return -1; // the store itself tells what is wrong with the base
    }
}

void setField(FrmTavelin &frm, int ordinal, const FieldValue &value) { record(frm).setValue(ordinal, value); }

// Reduction step: LblRemise and field 46 (the mark as it stood when the step began). false when the
// reduction could not be computed (the failure was told).
bool reductionStep(FrmTavelin &frm)
{
    const bool ticked = frm.mnuRBS->isChecked();
    if (ticked) {
        if (!inscrireRemise(frm))
            return false;
    } else {
        frm.LblRemise->setText(QStringLiteral("0"));
    }
    setField(frm, b::AvecRemiseBS, FieldValue::boolean(ticked));
    return true;
}

void salaryOptionsStep(FrmTavelin &frm, const TavelinState &st)
{
    const bool reel = frm.mnuSR->isChecked();
    setField(frm, b::SalaireReel, FieldValue::boolean(reel));
    setField(frm, b::Abattement, FieldValue(reel ? st.Calcul.PointsAbattement : tv::Decimal()));
    setField(frm, b::BaseForfaitaire, FieldValue::boolean(frm.mnuBF->isChecked()));
    setField(frm, b::IndImposables, FieldValue::boolean(st.IndemnitesImposables == 1));
}

void showLineInUse(QLabel *name, bool inUse)
{
    design::setForeColour(name, inUse ? tv::platform::vbColor(tv::platform::syscolor::ButtonText)
                                      : tv::platform::rgbColor(192, 192, 192));
}

// A rate or fixed amount left empty is stored as 0, as leaving its box writes it: never as nothing,
// whichever way the focus went (or did not go) before the save.
void writeNoughtIfEmpty(QLineEdit *box) {
    if (box->text().trimmed().isEmpty())
        box->setText(QStringLiteral("0"));
}

void linesStep(FrmTavelin &frm, bool writeNames)
{
    for (int i = 0; i < b::RateLineCount; ++i) {
        const auto line = std::size_t(i);
        frm.TxtP[line]->setEnabled(false);
        frm.TxtS[line]->setEnabled(false);
        const bool inUse = !road::isLineNotInUse(i, frm.Lbl[line]->text());
        showLineInUse(frm.Lbl[line], inUse);
        for (QLineEdit *rate : {frm.TxtP[line], frm.TxtS[line]})
            if (!inUse)
                rate->setText(QStringLiteral("0"));
            else
                writeNoughtIfEmpty(rate);
        if (writeNames)
            setField(frm, b::libelle(i), frm.Lbl[line]->text());
    }
}

// The fixed line: what the boxes hold is stored ("0" when the line is not in use).
void fixedLineStep(FrmTavelin &frm, bool writeName)
{
    QLabel *name = frm.Lbl[tv::FixedLine];
    const bool inUse = !road::isLineNotInUse(tv::FixedLine, name->text());
    showLineInUse(name, inUse);
    for (QLineEdit *amount : {frm.TxtRetPatF, frm.TxtRetSalF})
        if (!inUse)
            amount->setText(QStringLiteral("0"));
        else
            writeNoughtIfEmpty(amount);
    if (writeName)
        setField(frm, b::LibellePlvtFixe, name->text());
}

void csgListStep(FrmTavelin &frm)
{
    tv::encodings::LineTicks ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        ticks[i] = frm.ChkBaseCSG[i]->isChecked();
        frm.ChkBaseCSG[i]->setEnabled(false);
    }
    const QString list = tv::encodings::writeListeBaseCSG(ticks);
    setField(frm, b::ListeBaseCSG, list);
    if (list.isEmpty())
        frm.mnuIntBaseCSG->setChecked(false);
    setField(frm, b::IntegreBaseCSG, FieldValue::boolean(frm.mnuIntBaseCSG->isChecked()));
    frm.TxtRetPatF->setReadOnly(true);
    frm.TxtRetSalF->setReadOnly(true);
}

void leaveStep(FrmTavelin &frm)
{
    setField(frm, b::HeuresCP, tv::encodings::writeHeuresCP(frm.TxtHCP->text(), frm.mnuCPnepas->isChecked()));
    frm.mnuCPnepas->setEnabled(false);
}

// How a store ended.
struct Stored {
    bool done = false;
    bool gaveUp = false;      // not done: the user gave the payslip or the modification up
    bool payslipGone = false; // not done: the payslip is no longer in the base
};

// Store step. Not done when the record could not be stored: the cause was told and the user chose to
// correct or wait (`gaveUp` false) or to give the payslip or the modification up (`gaveUp` true).
Stored storeStep(FrmTavelin &frm, const TavelinState &st, bool newPayslip)
{
    using Kind = road::StoreObstacle::Kind;
    const QString dataFolder = QFileInfo(frm.Data1->databaseName()).absolutePath();
    QString engineMessage;
    tv::platform::DataFault fault = tv::platform::DataFault::Other;
    road::StoreObstacle obstacle;
    try {
        record(frm).update();
        return {true};
    } catch (const tv::platform::DataError &e) {
        engineMessage = e.message();
        fault = e.fault();
        const bool archiveOfTheYear =
            !st.AnneeBulletin.isEmpty() &&
            QFileInfo(QDir(dataFolder).filePath(archives::archiveFileName(st.AnneeBulletin))).isFile();
        obstacle = road::obstacleOf(fault, st.AnneeBulletin, archiveOfTheYear);
        if (obstacle.kind == Kind::BaseReplaced)
            obstacle.workUnderWay = tv::platform::workUnderWayIn(dataFolder).value_or(QString());
    }
    tv::platform::MessageRequest box{road::storeFailedQuestion(engineMessage, fault, dataFolder, newPayslip, obstacle),
                                     {}, tv::platform::Icon::Critical, tv::platform::Buttons::YesNo,
                                     tv::platform::Answer::No};
    Stored stored;
    stored.gaveUp = tv::platform::services().messages->show(&frm, box) == tv::platform::Answer::Yes;
    stored.payslipGone = obstacle.kind == Kind::PayslipArchived || obstacle.kind == Kind::PayslipGone;
    return stored;
}

// The record dropped and the window back to browsing, without a display.
void dropWork(FrmTavelin &frm, TavelinState &st)
{
    road::enterBrowsingState(frm);
    st.NouveauEnCours = false;
    st.ModifEnCours = false;
    record(frm).cancelUpdate();
}

// The payslip or the modification given up: the record dropped, the window back to browsing on the
// payslip selected in the list, shown as stored. A payslip no longer in the base: the list is read
// again, its last payslip shown. With `shown`, the list is read again and that payslip shown.
void giveUp(FrmTavelin &frm, TavelinState &st, bool payslipGone = false, qint64 shown = -1)
{
    dropWork(frm, st);
    if (shown >= 0) {
        st.IndexBulletin = -1;
        Remplit_Liste(frm, st, shown);
        return;
    }
    if (payslipGone) {
        st.IndexBulletin = -1;
        Remplit_Liste(frm, st);
    }
    if (frm.LstDate->count() == 0) {
        road::enterEmptyFileState(frm);
        return;
    }
    if (st.IndexBulletin >= 0 && st.IndexBulletin < frm.LstDate->count() &&
        frm.LstDate->currentRow() != st.IndexBulletin)
        frm.LstDate->setCurrentRow(st.IndexBulletin);
    else
        LstDate_Click(frm, st);
}

// The data folder gone at a save: told, then the payslip or the modification may be given up, since
// the folder may never come back, and Tavelin left: no stored payslip can be shown in place of the
// work given up, and none must be modified or printed from what the window still shows. True when the
// save must stop there.
bool folderGone(FrmTavelin &frm, TavelinState &st, bool newPayslip)
{
    if (!baseIntrouvable(frm))
        return false;
    if (tv::platform::services().messages->question(road::folderGoneGiveUpQuestion(newPayslip), &frm, true)) {
        dropWork(frm, st);
        frm.unload();
    }
    return true;
}

// The payslip still in creation after a refusal of the data base, with what the user had entered:
// the catch-up mark stays, and the comment typed is the one the comment editor proposes again.
void backToCreation(FrmTavelin &frm, TavelinState &st, bool commentTyped)
{
    const bool rattrapage = frm.mnuCPnepas->isChecked();
    road::enterCreationFirstPart(frm);
    frm.mnuCPnepas->setChecked(rattrapage);
    if (commentTyped)
        st.TexteCommentaire = frm.TxtComment->toPlainText();
    for (std::size_t i = 0; i < 14; ++i) {
        frm.TxtP[i]->setEnabled(true);
        frm.TxtS[i]->setEnabled(true);
    }
    road::enterCreationLastPart(frm);
}

void notify(FrmTavelin &frm, const QString &text)
{
    frm.CmdFocus->setFocus();
    FrmOK::notify(&frm, text);
}

} // namespace

void CmdEnrBul_Click(FrmTavelin &frm, TavelinState &st)
{
    if (folderGone(frm, st, true))
        return;
    road::BusyGuard busy(frm);
    if (frm.LblNom->text().trimmed().isEmpty() || frm.LblPrenom->text().trimmed().isEmpty()) {
        // A payslip belongs to an employee: one without a name is never stored.
        tv::platform::services().messages->information(road::namelessPayslipMessage(), &frm);
        giveUp(frm, st);
        return;
    }
    std::optional<SaveRefusal> refusal = road::checkNewPayslip(firstEntries(frm));
    if (!refusal)
        refusal = road::checkNumbers(numericEntries(frm));
    if (refusal) {
        refuse(frm, *refusal);
        return;
    }
    // The month taken since it was chosen (by another Tavelin on the same data): nothing in the window
    // mends that but the leave box, so the new payslip may be given up for the payslip stored.
    if (const qint64 taken = secondPayslipOfMonth(frm, st, -1); taken >= 0) {
        const QString question =
            road::duplicateGiveUpQuestion(frm.LblNom->text(), frm.LblPrenom->text(), st.MoisBulletin,
                                          st.AnneeBulletin, frm.ChkCP->isChecked());
        if (tv::platform::services().messages->question(question, &frm, true))
            giveUp(frm, st, false, taken);
        return;
    }

    if (frm.TxtAnciennete->text().trimmed().isEmpty())
        frm.TxtAnciennete->setText(QStringLiteral("0"));
    if (frm.TxtHeureS->text().trimmed().isEmpty())
        frm.TxtHeureS->setText(QStringLiteral("0"));
    if (!reductionStep(frm))
        return;
    salaryOptionsStep(frm, st);
    linesStep(frm, true);
    fixedLineStep(frm, true);
    csgListStep(frm);
    leaveStep(frm);
    const bool commentTyped = frm.mnuMess->isChecked();
    if (commentTyped) {
        FrmMess mess(frm, st);
        mess.exec();
    }

    if (const Stored stored = storeStep(frm, st, true); !stored.done) {
        if (stored.gaveUp)
            giveUp(frm, st);
        else
            backToCreation(frm, st, commentTyped);
        return;
    }
    const qint64 stored = record(frm).value(b::Index).toInteger();

    frm.CmdEnrBul->setEnabled(false);
    st.NouveauEnCours = false;
    for (QWidget *w : {frm.CmdDebut, frm.CmdAvant, frm.CmdApres, frm.CmdFin, frm.CMdD, frm.CmdAv, frm.CmdAp, frm.CmdF})
        w->setEnabled(true);
    setListSource(st, tv::platform::RecordSource::wholeTable(QString::fromUtf8(tv::tables::Bulletin)));
    st.IndexBulletin = -1;
    // The payslip just stored is shown, wherever the list's order puts it.
    Remplit_Liste(frm, st, stored);

    for (QWidget *w : {frm.CmdComment, frm.CmdNouveau, frm.CmdImprime, frm.CmdModifie})
        w->setEnabled(true);
    road::leaveEditingControls(frm);
    frm.CmdSupprime->setEnabled(record(frm).recordCount() > 0);
    if (frm.FrameTaux->isVisible())
        for (QWidget *w : {frm.CmdSupprime, frm.CmdImprime, frm.CmdNouveau})
            w->setEnabled(false);

    road::computeShownPayslip(frm, st);
    road::clearLineNameTooltips(frm);
    notify(frm, road::newPayslipSavedNotice());
}

void CmdEnrMod_Click(FrmTavelin &frm, TavelinState &st)
{
    if (folderGone(frm, st, false))
        return;
    road::BusyGuard busy(frm);
    auto &rs = record(frm);
    const qint64 index = rs.hasCurrent() ? rs.value(b::Index).toInteger() : -1;
    std::optional<SaveRefusal> refusal = road::checkModifiedPayslip(firstEntries(frm));
    if (!refusal)
        refusal = road::checkNumbers(numericEntries(frm));
    // A change of the leave flag must not make a second payslip of the month.
    if (!refusal && rs.hasCurrent() && rs.value(b::Conges).toBool() != frm.ChkCP->isChecked() &&
        secondPayslipOfMonth(frm, st, index) >= 0)
        refusal = SaveRefusal{road::duplicateInModificationMessage(frm.LblNom->text(), frm.LblPrenom->text(),
                                                                   st.MoisBulletin, st.AnneeBulletin,
                                                                   frm.ChkCP->isChecked()),
                              QStringLiteral("ChkCP")};
    if (refusal) {
        refuse(frm, *refusal);
        return;
    }

    frm.CmdModifie->setEnabled(true);
    frm.CmdEnrMod->setEnabled(false);
    for (QWidget *w : {frm.CmdDebut, frm.CmdAvant, frm.CmdApres, frm.CmdFin, frm.CMdD, frm.CmdAv, frm.CmdAp, frm.CmdF})
        w->setEnabled(true);
    road::closeCommentPanel(frm);
    st.TexteCommentaire = frm.TxtComment->toPlainText();
    const bool commentUnlocked = !frm.TxtComment->isReadOnly();
    frm.TxtComment->setReadOnly(true);
    road::leaveEditingControls(frm);

    linesStep(frm, false);
    fixedLineStep(frm, false);
    csgListStep(frm);
    Stored stored;
    if (reductionStep(frm)) {
        salaryOptionsStep(frm, st);
        leaveStep(frm);
        stored = storeStep(frm, st, false);
    }
    if (!stored.done) {
        if (stored.gaveUp) {
            giveUp(frm, st, stored.payslipGone);
        } else {
            road::enterModificationState(frm);
            frm.TxtComment->setReadOnly(!commentUnlocked);
        }
        return;
    }

    if (!frm.FrameTaux->isVisible())
        for (QWidget *w : {frm.CmdNouveau, frm.CmdSupprime, frm.CmdImprime})
            w->setEnabled(true);
    road::computeShownPayslip(frm, st);
    road::clearLineNameTooltips(frm);
    st.ModifEnCours = false;
    Remplit_Liste(frm, st);
    notify(frm, road::modificationSavedNotice());
}

} // namespace tv::tavelin
