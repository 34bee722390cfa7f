/*
 * Handlers of the payslip's entry controls: the two leave boxes, the exempt and miscellaneous
 * allowances asked through input boxes, and the comment panel. They read and write the boxes of
 * FrmTavelin and the variables of TavelinState. Some act only while NouveauEnCours or ModifEnCours
 * is set, and leave the entries as they are outside a new or modified payslip.
 */
#include "tavelin/main/road/PayEntries.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplayText.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/road/EditStates.h"
#include "tavelin/main/road/PayEntryRules.h"

#include "common/FrenchText.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tv::tavelin {

namespace {

tv::platform::Services &sv() { return tv::platform::services(); }

} // namespace

void ChkCP_Click(FrmTavelin &frm, TavelinState &state)
{
    // Outside a new or modified payslip, only the caption's colour follows the box.
    if (state.NouveauEnCours || state.ModifEnCours) {
        if (frm.ChkCP->isChecked()) {
            frm.TxtHCP->setReadOnly(false);
            // Ticking brings back the hours set aside when the box was last unticked, unless the
            // box already holds hours; the stash is then emptied.
            if (frm.TxtHCP->text().isEmpty())
                frm.TxtHCP->setText(state.CongesOtes);
            state.CongesOtes.clear();
            frm.TxtHCP->setFocus();
        } else {
            frm.TxtHCP->setReadOnly(true);
            // Unticking sets the hours aside in CongesOtes and empties the box, so a later tick in
            // the same edit restores them. CmdModifie and CmdNouveau clear this stash when they
            // start.
            state.CongesOtes = frm.TxtHCP->text();
            frm.TxtHCP->setText(QString());
            frm.CmdFocus->setFocus();
        }
    }
    design::setForeColour(frm.LblCP, frm.ChkCP->isChecked() ? QColor(Qt::black)
                                                            : tv::platform::rgbColor(128, 128, 128));
}

void ChkCPM_Click(FrmTavelin &frm, const TavelinState &state)
{
    const bool ticked = frm.ChkCPM->isChecked();
    frm.LblCP->setText(ticked ? road::leaveCaptionMonthly(!frm.TxtHCP->text().isEmpty())
                              : road::leaveCaptionSettled());
    // The caption follows the box in any state; the leave amount and the gross pay are recomputed
    // only in a modification.
    if (!state.ModifEnCours)
        return;
    const road::MonthlyLeaveAmounts amounts = road::monthlyLeaveAmounts(
        ticked, frm.LblMontant->text(), frm.LblMontAnc->text(), frm.LblMontantHS->text(), frm.LblIndDiv->text());
    frm.LblMontantConges->setText(amounts.conges);
    frm.LblSalBrut->setText(amounts.brut);
}

void CmdInd_Click(FrmTavelin &frm, TavelinState &state)
{
    const QString answer = sv().input->ask(&frm, road::exemptAllowancePrompt(), QString(), frm.LblInd->text());
    // nullopt means the answer is not a number: an error is shown and the labels keep their text.
    const std::optional<road::ExemptAllowance> allowance = road::exemptAllowance(answer);
    if (!allowance) {
        sv().messages->error(road::notANumberMessage(), &frm);
        return;
    }
    frm.LblInd->setText(allowance->amount);
    frm.LblIndAP->setText(allowance->amount);
    // The taxable tag is cleared until the question is answered; when no question is asked, it
    // stays empty.
    frm.LblIndImp->setText(QString());
    if (!allowance->askTaxable)
        return;
    state.IndemnitesImposables = sv().messages->question(road::taxableAllowanceQuestion(), &frm) ? 1 : 0;
    // The tag follows the amount as shown: none beside "0,00".
    frm.LblIndImp->setText(exemptAllowanceTag(allowance->amount, state.IndemnitesImposables));
}

void CmdIndDiv_Click(FrmTavelin &frm, TavelinState &state)
{
    // Asked again until a nature is given or the user says no allowance is wanted; the second case
    // clears the nature and sets the amount to 0,00. Each answer, even an empty one, is stored in
    // TxtIndDivModele.
    for (;;) {
        const QString nature = sv().input->ask(&frm, road::miscNaturePrompt(), QString(), frm.LblDiv->text());
        state.TxtIndDivModele = nature;
        if (!nature.isEmpty()) {
            frm.LblDiv->setText(nature);
            break;
        }
        if (!sv().messages->question(road::miscWantedQuestion(), &frm)) {
            frm.LblDiv->setText(QString());
            frm.LblIndDiv->setText(QStringLiteral("0,00"));
            return;
        }
    }
    QString amount = sv().input->ask(&frm, road::miscAmountPrompt(), QString(), frm.LblIndDiv->text());
    // A dot is taken as the decimal comma: 12.5 is read as 12,5 and shown with two decimals.
    amount.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!amount.isEmpty() && !tv::isFrenchNumeric(amount)) {
        sv().messages->error(road::notANumberMessage(), &frm);
        return;
    }
    // An empty amount counts as 0 and clears the nature. The dereference below is reached only
    // with an empty text or one that passed the numeric check.
    if (amount.isEmpty()) {
        amount = QStringLiteral("0");
        frm.LblDiv->setText(QString());
    }
    frm.LblIndDiv->setText(tv::formatAmount(*tv::parseFrenchNumber(amount), 2));
}

void CmdComment_Click(FrmTavelin &frm, const TavelinState &state)
{
    // The comment becomes editable only in a new or modified payslip with mnuMess ticked;
    // otherwise the panel only shows it.
    const bool editable = (state.NouveauEnCours || state.ModifEnCours) && frm.mnuMess->isChecked();
    if (editable)
        frm.TxtComment->setReadOnly(false);
    // A click while the panel is open closes it.
    if (frm.PctCom->isVisible()) {
        road::closeCommentPanel(frm);
        return;
    }
    frm.CmdComment->setCaption(QStringLiteral("Fermer"));
    frm.PctCom->setVisible(true);
    frm.PctCom->raise();
    if (editable)
        frm.TxtComment->setFocus();
}

} // namespace tv::tavelin
