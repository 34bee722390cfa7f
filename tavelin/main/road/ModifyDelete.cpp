/*
 * Both commands act on the payslip of the list's selected line, which makeShownPayslipCurrent
 * first makes the recordset's current record. Both stop at once when the base cannot be found or
 * the consulted archive refuses writing. A modification only opens that record for editing and
 * puts the window in the modification state; the later save stores it. A deletion asks for
 * confirmation, deletes the record at once and refills the list. Engine errors are caught and
 * shown in an error box over the main window.
 */
#include "tavelin/main/road/ModifyDelete.h"
#include "tavelin/main/BaseGone.h"
#include "tavelin/main/archives/ConsultedArchive.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/road/BusyGuard.h"
#include "tavelin/main/road/EditStates.h"
#include "tavelin/main/road/PayEntryRules.h"
#include "tavelin/main/road/RoadQueries.h"

#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"

#include <QListWidget>
#include <QPushButton>

namespace tv::tavelin {

namespace {

void tellEngineError(FrmTavelin &frm, const tv::platform::DataError &e)
{
    tv::platform::services().messages->error(e.message(), &frm);
}

} // namespace

void CmdModifie_Click(FrmTavelin &frm, TavelinState &st)
{
    if (baseIntrouvable(frm) || ecritureRefuseeArchive(frm, st))
        return;
    road::BusyGuard busy(frm);
    frm.CmdFocus->setFocus();
    try {
        // False when the shown payslip cannot be made current: the command then ends with nothing
        // changed.
        if (!road::makeShownPayslipCurrent(frm))
            return;
        // The flag is set and the held-back leave hours are cleared before the edit starts, so
        // handlers running meanwhile see a modification in progress. On an engine error, the catch
        // below resets the flag and the window.
        st.ModifEnCours = true;
        st.CongesOtes.clear();
        st.IndexBulletin = qint16(frm.LstDate->currentRow());
        road::enterModificationState(frm);
        frm.Data1->recordset().edit();
    } catch (const tv::platform::DataError &e) {
        st.ModifEnCours = false;
        road::enterBrowsingState(frm);
        tellEngineError(frm, e);
    }
}

void CmdSupprime_Click(FrmTavelin &frm, TavelinState &st)
{
    if (baseIntrouvable(frm) || ecritureRefuseeArchive(frm, st))
        return;
    namespace b = tv::bulletin;
    road::BusyGuard busy(frm);
    road::closeCommentPanel(frm);
    frm.CmdFocus->setFocus();
    try {
        // The same step as in the modification: the record deleted is the one on the screen, not
        // whatever the recordset last pointed at.
        if (!road::makeShownPayslipCurrent(frm))
            return;
        auto &rs = frm.Data1->recordset();
        // The question names the payslip that is deleted.
        const QString question =
            road::deleteQuestion(rs.value(b::Mois).toText(), rs.value(b::Annee).toText());
        const tv::platform::MessageRequest box{question, road::deleteTitle(), tv::platform::Icon::Question,
                                               tv::platform::Buttons::YesNo, tv::platform::Answer::Yes};
        // Any answer but Yes leaves the record and the list untouched.
        if (tv::platform::services().messages->show(&frm, box) != tv::platform::Answer::Yes)
            return;
        rs.deleteCurrent();
    } catch (const tv::platform::DataError &e) {
        tellEngineError(frm, e);
        return;
    }
    // Set to -1 before the refill, so no position of the deleted payslip is carried into the
    // refilled list.
    st.IndexBulletin = -1;
    // No payslip left in the list (a filter may hide others): the refill says so.
    Remplit_Liste(frm, st);
    frm.CmdFocus->setFocus();
}

} // namespace tv::tavelin
