#include "tavelin/main/PayslipDisplay.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/LabelFitting.h"
#include "tavelin/main/PayslipDisplayText.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include "tavelin/compute/Bulletin.h"

#include "common/FieldEncodings.h"
#include "common/Months.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/Selections.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <exception>

namespace tv::tavelin {

namespace {

namespace sel = tv::platform::selections;
using tv::platform::FieldValue;
using tv::platform::Recordset;

// The hourglass over the main window while the payslip is loaded and computed: the window's own
// pointer, so that a box opened meanwhile shows the normal one.
class WaitCursor {
public:
    explicit WaitCursor(QWidget *window) : m_window(window)
    {
        m_hadCursor = window->testAttribute(Qt::WA_SetCursor);
        m_previous = window->cursor();
        window->setCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (!m_active)
            return;
        m_active = false;
        if (m_hadCursor)
            m_window->setCursor(m_previous);
        else
            m_window->unsetCursor();
    }

private:
    QWidget *m_window;
    QCursor m_previous;
    bool m_hadCursor = false;
    bool m_active = true;
};

void setText(QLabel *label, const QString &text)
{
    if (label)
        label->setText(text);
}

void setText(QLineEdit *box, const QString &text)
{
    if (box)
        box->setText(text);
}

void setChecked(QAction *entry, bool checked)
{
    if (entry)
        entry->setChecked(checked);
}

// The variant of the computation for the shown payslip's year, run through the hook.
std::optional<tv::Decimal> computeCurrent(FrmTavelin &frm, TavelinState &state)
{
    if (!state.computeShownPayslip)
        return std::nullopt;
    return state.computeShownPayslip(frm, tv::compute::estBulletinEnFrancs(state.AnneeBulletin));
}

// Steps 4 to 16: everything the payslip of Data1's current record puts on the window.
void showRecord(FrmTavelin &frm, TavelinState &state, const QString &selectedLine)
{
    namespace b = tv::bulletin;
    const Recordset &rs = frm.Data1->recordset();

    // Wage boxes in their two-decimal form.
    setText(frm.TxtPrix, formatTwoDecimals(frm.TxtPrix->text()));
    setText(frm.TxtPrixS, formatTwoDecimals(frm.TxtPrixS->text()));

    // The payslip and its employee.
    state.MoisBulletin = rs.value(b::Mois).toText();
    state.AnneeBulletin = rs.value(b::Annee).toText();
    state.NomSalarie = rs.value(b::Nom).toText();
    state.PrenomSalarie = rs.value(b::Prenom).toText();
    state.BulletinConges = rs.value(b::Conges).toBool();

    // Leave taken, with the catch-up mark.
    const tv::encodings::HeuresCP leave = tv::encodings::readHeuresCP(rs.value(b::HeuresCP).toText());
    setText(frm.TxtHCP, leave.text);
    design::setForeColour(frm.TxtHCP, leave.catchUp ? tv::platform::rgbColor(192, 0, 0) : QColor(Qt::black));
    setChecked(frm.mnuCPnepas, leave.catchUp);

    // Edit date.
    state.DateEdition = rs.value(b::DateEdite).toText();
    setText(frm.LblEdite, state.DateEdition.isEmpty() ? QString() : QStringLiteral("Edité le ") + state.DateEdition);

    // Comment.
    const FieldValue comment = rs.value(b::Commentaire);
    state.TexteCommentaire = comment.toText();
    setChecked(frm.mnuMess, !comment.isNull() && !state.TexteCommentaire.isEmpty());

    // Options of the payslip.
    setChecked(frm.mnuIntBaseCSG, rs.value(b::IntegreBaseCSG).toBool());
    setChecked(frm.mnuRBS, rs.value(b::AvecRemiseBS).toBool());
    setChecked(frm.mnuSR, rs.value(b::SalaireReel).toBool());
    setChecked(frm.mnuBF, rs.value(b::BaseForfaitaire).toBool());
    state.IndemnitesImposables = rs.value(b::IndImposables).toBool() ? 1 : 0;

    // Names of the contribution lines and their colours.
    for (int i = 0; i < tv::LineCount; ++i) {
        const int ordinal = i == tv::FixedLine ? b::LibellePlvtFixe : b::libelle(i);
        const FieldValue stored = rs.value(ordinal);
        QString design = state.LibellesOrigine[std::size_t(i)];
        if (design.isEmpty())
            design = tv::defaultLineName(i);
        QLabel *name = frm.Lbl[std::size_t(i)];
        if (!name)
            continue;
        name->setText(lineNameOrDefault(stored.isNull() ? std::nullopt : std::optional(stored.toText()), design));
        design::setForeColour(name, isGreyLineName(name->text())
                                        ? tv::platform::rgbColor(192, 192, 192)
                                        : tv::platform::vbColor(tv::platform::syscolor::ButtonText));
    }

    // Allowances in their two-decimal form.
    setText(frm.LblInd, formatTwoDecimals(frm.LblInd->text()));
    setText(frm.LblIndAP, frm.LblInd->text());
    // Their tag follows the amount shown.
    setText(frm.LblIndImp, exemptAllowanceTag(frm.LblInd->text(), state.IndemnitesImposables));
    setText(frm.LblIndDiv, formatTwoDecimals(frm.LblIndDiv->text()));

    // Lines whose employer amount joins the CSG base.
    for (QCheckBox *box : frm.ChkBaseCSG)
        if (box)
            box->setChecked(false);
    const QString csgLines = rs.value(b::ListeBaseCSG).toText();
    state.Calcul.LignesBaseCSG = csgLines.isEmpty() ? QStringList() : csgLines.split(QLatin1Char('*'));
    for (int line : tv::encodings::linesOfListeBaseCSG(csgLines))
        if (QCheckBox *box = frm.ChkBaseCSG[std::size_t(line)])
            box->setChecked(true);

    // The employee of the payslip, by the payslip's own names.
    pointAtShownEmployee(frm, state);
    const Recordset &employee = frm.Data2->recordset();
    if (employee.recordCount() > 0) {
        namespace s = tv::salarie;
        state.AdresseSalarie = employee.value(s::Adresse).toText();
        state.NumSecu = employee.value(s::Matricule).toText();
        state.CoefSalarie = employee.value(s::Coefficient).toText();
        state.SecteurActivite = employee.value(s::Secteur).toText();
        state.DateDebutSalarie = employee.value(s::DateDebut).toText();
    } else {
        state.AdresseSalarie.clear();
        state.NumSecu.clear();
        state.CoefSalarie.clear();
        state.SecteurActivite.clear();
        state.DateDebutSalarie.clear();
    }
    setText(frm.LblSecu, state.NumSecu);

    // Headings and currency.
    setText(frm.FrameDate, payslipHeading(state.MoisBulletin, state.AnneeBulletin));
    if (frm.FrameDate)
        design::fitToCaption(frm.FrameDate);
    setText(frm.LblDate, frm.FrameDate->text());
    const bool francsProgramme = frm.mnuFrancsPrg && frm.mnuFrancsPrg->isChecked();
    const CurrencyCaptions currency = currencyCaptions(state.AnneeBulletin, frm.TxtPrix->text(), francsProgramme,
                                                       state.TexteDevise, state.Options.NomDevise);
    setText(frm.LblPrix, currency.LblPrix);
    setText(frm.LblD, currency.LblD);
    setText(frm.LblPrixConv, currency.LblPrixConv);
    setText(frm.LblDevise, currency.LblDevise);
    for (QLabel *fr : frm.LblFR)
        if (fr)
            fr->setVisible(currency.francLabelsVisible);
    if (frm.LblImpotFr)
        frm.LblImpotFr->setVisible(currency.francLabelsVisible);

    // The year to date, the shown payslip computed last.
    clearComputedAmounts(frm);
    const std::optional<tv::Decimal> cumul =
        Cumul_Imposable(frm, state, state.NomSalarie, state.PrenomSalarie, state.AnneeBulletin);
    state.Calcul.CumulImposable = cumul.value_or(tv::Decimal());
    const YearToDateCaptions ytd = yearToDateCaptions(state.AnneeBulletin, selectedLine, cumul, francsProgramme);
    setText(frm.LblImpotAnnee, ytd.LblImpotAnnee);
    setText(frm.LblDateImpot, ytd.LblDateImpot);
    setText(frm.LblImpot, ytd.LblImpot);
    setText(frm.LblImpotFr, ytd.LblImpotFr);
}

} // namespace

void pointAtShownEmployee(FrmTavelin &frm, const TavelinState &state)
{
    frm.Data2->setRecordSource(sel::employeeByName(state.NomSalarie, state.PrenomSalarie));
    frm.Data2->refresh();
}

void clearComputedAmounts(FrmTavelin &frm)
{
    for (QLabel *l : {frm.LblMontant, frm.LblMontAnc, frm.LblMontantHS, frm.LblMontantConges, frm.LblSalBrut,
                      frm.LblRDS, frm.LblCSG, frm.LblCSGD, frm.LblRetP, frm.LblRetS, frm.LblSalNet, frm.LblSalNetF,
                      frm.LblImpF, frm.LblBaseCSG, frm.LblBaseRet, frm.LblHS})
        setText(l, QString());
    for (QLabel *l : frm.LblP)
        setText(l, QString());
    for (QLabel *l : frm.LblS)
        setText(l, QString());
    for (QLabel *l : frm.LblFR)
        setText(l, QString());
    setText(frm.TxtPrixS, QString());
}

std::optional<tv::Decimal> Cumul_Imposable(FrmTavelin &frm, TavelinState &state, const QString &nom,
                                           const QString &prenom, const QString &annee)
{
    namespace b = tv::bulletin;
    Recordset &rs = frm.Data1->recordset();

    frm.Data1->setRecordSource(sel::employeePayslipsOfYear(nom, prenom, annee));
    frm.Data1->refresh();

    tv::Decimal total;
    bool everyOneComputed = true;
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        state.Calcul.NetImposable = tv::Decimal();
        const int shownMonth = tv::monthNumber(state.MoisBulletin);
        while (!rs.eof()) {
            if (tv::monthNumber(rs.value(b::Mois).toText()) <= shownMonth) {
                const std::optional<tv::Decimal> net = computeCurrent(frm, state);
                if (net)
                    total += *net;
                else
                    everyOneComputed = false;
            }
            rs.moveNext();
        }
    }

    // The shown payslip again, current in the selection of its month and leave flag.
    frm.Data1->setRecordSource(
        sel::shownPayslipAgain(nom, prenom, annee, state.MoisBulletin, state.BulletinConges));
    frm.Data1->refresh();
    const qint64 shownIndex = indexOfLine(frm, frm.LstDate->currentRow());
    if (rs.recordCount() > 0)
        rs.moveFirst();
    while (!rs.eof() && rs.value(b::Index).toInteger() != shownIndex)
        rs.moveNext();
    if (rs.eof()) {
        // A payslip whose names, year or month are missing (Null) is in neither selection: it is
        // taken back by its Index, so that the payslip computed and left current is the one shown,
        // never another one; the year's total, which could not count it, is not given.
        frm.Data1->setRecordSource(sel::payslipByIndex(shownIndex));
        frm.Data1->refresh();
        everyOneComputed = false;
    }

    // The amounts of the earlier payslips of the year go first: a shown payslip that cannot be
    // computed shows none, never those of another payslip.
    clearComputedAmounts(frm);
    if (rs.hasCurrent())
        computeCurrent(frm, state);

    if (!everyOneComputed)
        return std::nullopt;
    return total;
}

void LstDate_Click(FrmTavelin &frm, TavelinState &state)
{
    // Nothing to show, or a payslip being created or modified stays as it is.
    if (frm.LstDate->count() == 0 || frm.LstDate->currentRow() < 0 || state.NouveauEnCours || state.ModifEnCours)
        return;

    try {
        WaitCursor wait(&frm);
        const int row = frm.LstDate->currentRow();
        state.IndexBulletin = qint16(row);
        if (frm.Lst && row < frm.Lst->count())
            frm.Lst->setCurrentRow(row);

        frm.Data1->setRecordSource(sel::payslipByIndex(indexOfLine(frm, row)));
        frm.Data1->refresh();
        if (frm.Data1->recordset().recordCount() > 0)
            showRecord(frm, state, frm.LstDate->item(row)->text());

        setText(frm.TxtPrix, formatTwoDecimals(frm.TxtPrix->text()));
        setText(frm.TxtPrixS, formatTwoDecimals(frm.TxtPrixS->text()));
        wait.restore();
    } catch (const tv::platform::DataError &e) {
        tv::platform::services().messages->error(e.message(), &frm);
    } catch (const std::exception &e) {
        tv::platform::services().messages->error(
            QStringLiteral("Le bulletin ne peut pas être affiché :\n") + tv::platform::failureText(e), &frm);
    }

    // The last steps go on whatever happens. The new captions are whole at once, shown or not.
    design::fitCaptionsNow(&frm);
    if (frm.CmdFocus)
        frm.CmdFocus->setFocus();
    setNavigationButtons(frm);
}

} // namespace tv::tavelin
