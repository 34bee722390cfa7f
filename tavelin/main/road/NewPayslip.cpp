/*
 * Runs the new-payslip road in a fixed order: the employee dialog, the template search, the month
 * dialog, the capture of the template's figures, then addNew and the filling of the new record and
 * boxes. The figures must be captured before addNew, because afterwards the recordset's current
 * record is the empty new one. Either dialog can end the road by clearing NouveauEnCours, which
 * the caller checks after each. Every cancel goes through cancelEnding with the ShownBefore
 * snapshot taken at the start. templateShown records whether the search moved the selection, and
 * that decides how the former payslip is brought back.
 */
#include "tavelin/main/road/NewPayslip.h"
#include "tavelin/main/BaseGone.h"
#include "tavelin/main/archives/ConsultedArchive.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PasseOutre.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipDisplayText.h"
#include "tavelin/main/PayslipList.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/rates/RatesSheet.h"
#include "tavelin/main/road/BusyGuard.h"
#include "tavelin/main/road/EditStates.h"
#include "tavelin/main/road/FrmChoix.h"
#include "tavelin/main/road/FrmNouveau.h"
#include "tavelin/main/road/NewPayslipRules.h"
#include "tavelin/main/road/RoadQueries.h"

#include "common/FieldEncodings.h"
#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace tv::tavelin {

namespace {

namespace b = tv::bulletin;
using tv::platform::FieldValue;

// What a cancel brings back: the payslip shown when the road began and its variables.
struct ShownBefore {
    int row = -1;
    qint16 indexBulletin = -1;
    QString nom, prenom, adresse, numSecu, coef, secteur, dateDebut;
    QString annee, mois;

    // Taken after the list has been switched to the whole table, so `row` is a row of the list the
    // road works on.
    static ShownBefore of(const FrmTavelin &frm, const TavelinState &st)
    {
        return {frm.LstDate->currentRow(), st.IndexBulletin, st.NomSalarie, st.PrenomSalarie, st.AdresseSalarie,
                st.NumSecu, st.CoefSalarie, st.SecteurActivite, st.DateDebutSalarie, st.AnneeBulletin,
                st.MoisBulletin};
    }
    // Puts back the variables only; the screen and the selection are cancelEnding's work.
    void restoreVariables(TavelinState &st) const
    {
        st.IndexBulletin = indexBulletin;
        st.NomSalarie = nom;
        st.PrenomSalarie = prenom;
        st.AdresseSalarie = adresse;
        st.NumSecu = numSecu;
        st.CoefSalarie = coef;
        st.SecteurActivite = secteur;
        st.DateDebutSalarie = dateDebut;
        st.AnneeBulletin = annee;
        st.MoisBulletin = mois;
    }
};

// LstDate always gets the row; its twin Lst gets it only when it has that many lines, and is
// otherwise left as it is.
void selectRow(FrmTavelin &frm, int row)
{
    if (frm.Lst && row < frm.Lst->count())
        frm.Lst->setCurrentRow(row);
    frm.LstDate->setCurrentRow(row);
}

// The end of a cancelled road: the commands of a shown payslip enabled again, and the payslip shown
// before brought back (shown again when the template had replaced it on the screen).
void cancelEnding(FrmTavelin &frm, TavelinState &st, const ShownBefore &before, bool templateShown)
{
    // NouveauEnCours is cleared first, so the selection changes made below are handled as outside
    // the road.
    st.NouveauEnCours = false;
    st.SalarieAReprendre = false;
    frm.CmdNouveau->setEnabled(true);
    // The payslip commands come back only when the list has a line for them to act on.
    if (frm.LstDate->count() > 0)
        for (QWidget *w : {frm.CmdModifie, frm.CmdSupprime, frm.CmdImprime})
            w->setEnabled(true);

    before.restoreVariables(st);
    // No row to go back to (none was selected, or the list is now shorter): only the variables are
    // restored.
    if (before.row < 0 || before.row >= frm.LstDate->count())
        return;
    if (templateShown) {
        // Selecting the row that is already current raises no change in the list, so the click
        // handler is called directly to show the payslip again. Otherwise, moving the selection
        // has the list show it.
        if (frm.LstDate->currentRow() == before.row)
            LstDate_Click(frm, st);
        else
            selectRow(frm, before.row);
        return;
    }
    // The window still shows that payslip: only the selection goes back to it.
    const QSignalBlocker blockList(frm.LstDate);
    const QSignalBlocker blockTwin(frm.Lst);
    selectRow(frm, before.row);
    setNavigationButtons(frm);
}

// Step 5: the employee's latest payslip in list order, shown as the template. Returns whether it was
// found; -1 rows when the list is empty (no search).
bool findTemplate(FrmTavelin &frm, TavelinState &st, bool &templateShown)
{
    // The payslip Index of each line, in list order, is matched against the Indexes recorded under
    // the employee's surname and first name.
    QList<qint64> rowIndexes;
    for (int row = 0; row < frm.LstDate->count(); ++row)
        rowIndexes << indexOfLine(frm, row);
    QSet<qint64> own;
    passeOutre([&] { own = road::payslipIndexesOf(frm.Data1->databaseName(), st.NomSalarie, st.PrenomSalarie); });
    const int row = road::templateRow(rowIndexes, own);
    if (row >= 0) {
        // True only when the selection actually moves, that is when the screen will show a payslip
        // other than the one shown before.
        templateShown = row != frm.LstDate->currentRow();
        // NouveauEnCours is off while the selection changes and processEvents runs its reactions,
        // so the template is shown as in browsing. It is set back before the month dialog.
        st.NouveauEnCours = false;
        selectRow(frm, row);
        QCoreApplication::processEvents();
        st.NouveauEnCours = true;
    } else {
        // Not shown while the road runs: the payslip shown before is the template.
        const int last = frm.LstDate->count() - 1;
        st.IndexBulletin = qint16(last);
        selectRow(frm, last);
    }
    // Whichever branch ran, IndexBulletin ends as the row now current.
    st.IndexBulletin = qint16(frm.LstDate->currentRow());
    return row >= 0;
}

// Steps 11 to 18: what the new payslip takes from the template shown.
void captureTemplate(FrmTavelin &frm, TavelinState &st, bool searched, bool found)
{
    // The fourteen employer and employee rates are copied as text, whatever the boxes hold.
    for (std::size_t i = 0; i < 14; ++i) {
        st.TauxPModele[i] = frm.TxtP[i]->text();
        st.TauxSModele[i] = frm.TxtS[i]->text();
    }
    st.TxFixePModele = frm.TxtRetPatF->text();
    st.TxFixeSModele = frm.TxtRetSalF->text();
    st.TauxRDSModele = frm.TxtRDS->text();
    st.TauxCSGModele = frm.TxtCSG->text();
    st.TauxCSGdModele = frm.TxtCSGD->text();

    // From here on a value that cannot be taken leaves its variable as it was.
    if (const auto h = tv::parseFrenchNumber(frm.TxtHeure->text()))
        st.HeureModele = *h;
    if (const auto p = tv::parseFrenchNumber(frm.TxtPrix->text()))
        st.PrixHeureModele = *p;

    // Only a Computed seniority is taken from the dates; NoPayslipDate leaves AncienneteModele as
    // it was. Example: a start on 01/03/2015 and a payslip day of 28/03/2020 give 5 years.
    const road::Seniority seniority = road::seniorityFromStart(st.DateDebutSalarie, st.MoisBulletin, st.AnneeBulletin);
    if (seniority.kind == road::Seniority::Kind::Computed) {
        st.AncienneteModele = seniority.value;
    } else if (seniority.kind == road::Seniority::Kind::NoStartDate) {
        // `!searched || found`: with an empty list no search ran, and the box's figure counts as
        // the template's. A search that found nothing gives 0.
        if (const auto a = road::seniorityFromTemplate(!searched || found, frm.TxtAnciennete->text()))
            st.AncienneteModele = *a;
    }

    st.TexteCommentaire = frm.TxtComment->toPlainText();

    const auto &rs = frm.Data1->recordset();
    // The figures below come from the template's record, which is still the current record because
    // no new record has been added yet. With no record open or current, they are all left as they
    // were.
    if (!rs.isOpen() || !rs.hasCurrent())
        return;
    // A stored percentage becomes a fraction in the calculation variables; a field with no number
    // leaves its variable unchanged.
    auto fraction = [&rs](int ordinal, tv::Decimal &variable) {
        if (const auto v = rs.value(ordinal).toNumber())
            variable = tv::encodings::percentToFraction(*v);
    };
    // Each field is read in its own passeOutre call, so each read is handled apart from the
    // others.
    passeOutre([&] { fraction(b::BaseCSG, st.Calcul.TauxBaseCSG); });
    passeOutre([&] { fraction(b::PourcentHS, st.Calcul.TauxMajorationHS); });
    passeOutre([&] { fraction(b::PrelBase, st.Calcul.TauxBasePrel); });
    passeOutre([&] {
        if (const auto v = rs.value(b::Smic).toNumber())
            st.Calcul.SmicHoraire = *v;
    });
    passeOutre([&] {
        if (const auto v = rs.value(b::Abattement).toNumber())
            st.Calcul.PointsAbattement = *v;
    });
    passeOutre([&] {
        if (const FieldValue v = rs.value(b::TxtIndDiv); !v.isNull())
            st.TxtIndDivModele = v.toText();
    });
    passeOutre([&] {
        if (const FieldValue v = rs.value(b::IndemnitesDiv); !v.isNull())
            st.IndemnitesDivModele = v.toText();
    });
    // IndemnitesImposables is always rewritten from the record's flag, as 1 or 0.
    passeOutre([&] { st.IndemnitesImposables = rs.value(b::IndImposables).toBool() ? 1 : 0; });
    passeOutre([&] {
        if (const FieldValue v = rs.value(b::Indemnites); !v.isNull())
            st.IndemnitesModele = v.toText();
    });
}

// Step 20: the very first payslip opens the rates sheet and the note on its rates.
void openRatesSheetForFirstPayslip(FrmTavelin &frm)
{
    // CmdFrame's click is emitted first, and its effects are left to run before Img's click is
    // emitted.
    emit frm.CmdFrame->clicked(false);
    QCoreApplication::processEvents();
    emit frm.Img->clicked(false);
}

// Steps 21 to 26: the new record filled.
void fillNewPayslip(FrmTavelin &frm, TavelinState &st, bool firstPayslip)
{
    auto &rs = frm.Data1->recordset();
    // The record's own fields are set from the variables the dialogs set. The rates and amounts
    // below go into the window's boxes, not into the record.
    passeOutre([&] { rs.setValue(b::AdresseSal, st.AdresseSalarie); });
    passeOutre([&] { rs.setValue(b::MatriculeSal, st.NumSecu); });
    passeOutre([&] { rs.setValue(b::Mois, st.MoisBulletin); });
    passeOutre([&] { rs.setValue(b::Annee, st.AnneeBulletin); });
    passeOutre([&] { rs.setValue(b::CoefficientSal, st.CoefSalarie); });

    frm.LblTauxCSG->setText(tv::encodings::percentText(st.Calcul.TauxBaseCSG));
    frm.LblTauxHS->setText(tv::encodings::percentText(st.Calcul.TauxMajorationHS));
    frm.LblBasePrel->setText(tv::encodings::percentText(st.Calcul.TauxBasePrel));
    frm.LBlSmicH->setText(tv::shortText(st.Calcul.SmicHoraire));

    // First payslip: the built-in rates; otherwise the template's captured rates. Every rate box
    // is enabled before it is filled.
    const road::BuiltInRates &builtIn = road::builtInRates();
    for (std::size_t i = 0; i < 14; ++i) {
        frm.TxtP[i]->setEnabled(true);
        frm.TxtS[i]->setEnabled(true);
        frm.TxtP[i]->setText(firstPayslip ? builtIn.employer[i] : st.TauxPModele[i]);
        frm.TxtS[i]->setText(firstPayslip ? builtIn.employee[i] : st.TauxSModele[i]);
    }
    frm.TxtRDS->setText(firstPayslip ? builtIn.rds : st.TauxRDSModele);
    frm.TxtCSG->setText(firstPayslip ? builtIn.csg : st.TauxCSGModele);
    frm.TxtCSGD->setText(firstPayslip ? builtIn.csgd : st.TauxCSGdModele);
    // For the very first payslip both leave boxes keep their state. Otherwise the monthly-leave
    // box follows the template and the paid-leave box starts unticked.
    if (!firstPayslip) {
        frm.ChkCPM->setChecked(st.CongesMensuelsModele);
        frm.ChkCP->setChecked(false);
    }
    frm.TxtHCP->setText(QString());
    // The fixed amounts start from the template's; what the user types there is stored.
    frm.TxtRetPatF->setText(st.TxFixePModele);
    frm.TxtRetSalF->setText(st.TxFixeSModele);

    // The hours, hourly price and seniority come from the captured figures in short form; the
    // overtime hours start at 0.
    frm.TxtHeure->setText(tv::shortText(st.HeureModele));
    frm.TxtHeureS->setText(QStringLiteral("0"));
    frm.TxtPrix->setText(tv::shortText(st.PrixHeureModele));
    frm.TxtAnciennete->setText(tv::shortText(st.AncienneteModele));

    frm.LblNom->setText(st.NomSalarie);
    frm.LblPrenom->setText(st.PrenomSalarie);
    frm.LblSecu->setText(st.NumSecu);

    // The allowance lines are filled only when their menu option is ticked, and blanked otherwise.
    if (frm.mnuIndDiv->isChecked()) {
        frm.LblDiv->setText(st.TxtIndDivModele);
        frm.LblIndDiv->setText(st.IndemnitesDivModele);
    } else {
        frm.LblDiv->setText(QString());
        frm.LblIndDiv->setText(QString());
    }
    if (frm.mnuIndExo->isChecked()) {
        frm.LblInd->setText(st.IndemnitesModele);
        frm.LblIndImp->setText(exemptAllowanceTag(frm.LblInd->text(), st.IndemnitesImposables));
    } else {
        frm.LblInd->setText(QString());
        frm.LblIndImp->setText(QString());
    }
}

// Every amount label of the payslip is blanked, so no amount of the template stays on the new
// payslip.
void clearAmountLabels(FrmTavelin &frm)
{
    for (QLabel *l : frm.LblS)
        l->setText(QString());
    for (QLabel *l : frm.LblP)
        l->setText(QString());
    for (QLabel *l : frm.LblFR)
        l->setText(QString());
    for (QLabel *l : {frm.LblRDS, frm.LblCSG, frm.LblCSGD, frm.LblBaseCSG, frm.LblBaseRet, frm.LblRetP, frm.LblRetS,
                      frm.LblMontAnc, frm.LblMontant, frm.LblMontantConges, frm.LblMontantHS, frm.LblSalBrut,
                      frm.LblImpF, frm.LblSalNetF, frm.LblSalNet, frm.LblIndAP})
        l->setText(QString());
}

} // namespace

void CmdNouveau_Click(FrmTavelin &frm, TavelinState &st)
{
    if (baseIntrouvable(frm) || ecritureRefuseeArchive(frm, st))
        return;
    road::BusyGuard busy(frm);
    frm.CmdFocus->setFocus();

    // The whole list, its last payslip shown.
    if (st.SourceListe != QLatin1String(tv::tables::Bulletin)) {
        st.IndexBulletin = -1;
        setListSource(st, tv::platform::RecordSource::wholeTable(QString::fromUtf8(tv::tables::Bulletin)));
        Remplit_Liste(frm, st);
    }
    const ShownBefore before = ShownBefore::of(frm, st);
    bool templateShown = false;

    st.NouveauEnCours = true;
    st.CongesOtes.clear();
    road::closeCommentPanel(frm);
    // No other command while the dialogs are open.
    frm.CmdNouveau->setEnabled(false);

    {
        // Each dialog is scoped so that it is destroyed before the road goes on.
        FrmChoix choix(frm, st);
        choix.exec();
    }
    if (!st.NouveauEnCours) {
        cancelEnding(frm, st, before, templateShown);
        return;
    }

    // `searched` is true when the list has lines to search. It also sets firstPayslip below: an
    // empty list means the very first payslip.
    const bool searched = frm.LstDate->count() > 0;
    const bool found = searched && findTemplate(frm, st, templateShown);

    QCoreApplication::processEvents();
    bool leavePayslip = false;
    {
        FrmNouveau nouveau(frm, st);
        nouveau.exec();
        // Read before the dialog goes out of scope.
        leavePayslip = nouveau.leavePayslip();
    }
    if (!st.NouveauEnCours) {
        cancelEnding(frm, st, before, templateShown);
        return;
    }

    for (QLabel *l : frm.LblS)
        l->setText(QString());
    for (QLabel *l : frm.LblP)
        l->setText(QString());
    for (QLabel *l : {frm.LblRDS, frm.LblCSG, frm.LblCSGD})
        l->setText(QString());

    // The list has payslips but none of this employee, so this is a new employee: the user is told
    // to check the rates, and the rates sheet is opened.
    if (searched && !found) {
        tv::platform::services().messages->information(
            QString::fromUtf8("Vérifiez les taux de cotisation pour ce nouveau salarié."), &frm);
        emit frm.CmdFrame->clicked(false);
    }
    clearAmountLabels(frm);
    road::enterCreationFirstPart(frm);
    captureTemplate(frm, st, searched, found);
    // The template's monthly-leave box is read now, so fillNewPayslip can set it again after
    // addNew.
    st.CongesMensuelsModele = frm.ChkCPM->isChecked();

    // A failing addNew ends the road as a cancel, with templateShown forced to true: the amount
    // labels were blanked, so the payslip shown before has to be shown again.
    try {
        frm.Data1->recordset().addNew();
    } catch (const tv::platform::DataError &e) {
        tv::platform::services().messages->error(e.message(), &frm);
        road::enterBrowsingState(frm);
        cancelEnding(frm, st, before, true);
        return;
    }
    // firstPayslip is true only when the list was empty at the search.
    const bool firstPayslip = !searched;
    if (firstPayslip)
        openRatesSheetForFirstPayslip(frm);
    fillNewPayslip(frm, st, firstPayslip);

    road::enterCreationLastPart(frm);
    // The paid-leave payslip of a month whose ordinary payslip exists: its box ticked, its hours to type.
    if (leavePayslip)
        frm.ChkCP->setChecked(true);
    QCoreApplication::processEvents();
    // Under the rates sheet, opened for the first payslip or a new employee, the hours box cannot be
    // seen: the focus then stays where it is.
    if (!rates::couverteParLaFeuille(frm, frm.TxtHeure))
        frm.TxtHeure->setFocus();
}

} // namespace tv::tavelin
