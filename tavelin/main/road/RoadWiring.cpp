/*
 * Hooks the payslip road's handlers to FrmTavelin's buttons and leave boxes. Each lambda captures
 * the window and the shared TavelinState by reference, so both must outlive the connections. A
 * dynamic property on the window guards the wiring, so a second call adds no duplicate connections
 * that would run each handler twice. Both leave boxes also get mouse and key handlers through
 * road::onEvent that refuse input while neither a creation nor a modification is under way.
 */
#include "tavelin/main/road/RoadWiring.h"

#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/road/CommentHelp.h"
#include "tavelin/main/road/ModifyDelete.h"
#include "tavelin/main/road/NewPayslip.h"
#include "tavelin/main/road/PayEntries.h"
#include "tavelin/main/road/SavePayslip.h"
#include "tavelin/main/road/WidgetEvents.h"

#include "platform/XpButton.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace tv::tavelin {

namespace {

// Name of the dynamic property on the window that marks the wiring as done.
constexpr const char *WiredProperty = "tvPayslipRoadWired";

// A paid-leave box changes only while a payslip is created or modified: outside, the user's clicks
// and keys leave it as it is.
void refuseChangesOutsideEditing(const TavelinState &st, QCheckBox *box)
{
    // The flags are read at each event, not at wiring time, so the boxes accept input as soon as
    // NouveauEnCours or ModifEnCours is set. st is captured by reference.
    auto editing = [&st] { return st.NouveauEnCours || st.ModifEnCours; };
    auto refuse = [editing](QEvent *) { return !editing(); };
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick})
        road::onEvent(box, type, refuse);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        road::onEvent(box, type, [editing](QEvent *event) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Only Space and Select are refused, the keys that toggle a check box. Other keys such
            // as Tab still reach the box outside editing.
            return (key == Qt::Key_Space || key == Qt::Key_Select) && !editing();
        });
}

} // namespace

void wirePayslipRoad(FrmTavelin &frm, TavelinState &st)
{
    // The property is set before any connection is made, so a repeated call returns here at once.
    if (frm.property(WiredProperty).toBool())
        return;
    frm.setProperty(WiredProperty, true);

    auto onClicked = [&frm](QPushButton *button, auto handler) {
        QObject::connect(button, &QPushButton::clicked, &frm, handler);
    };
    onClicked(frm.CmdNouveau, [&frm, &st] { CmdNouveau_Click(frm, st); });
    onClicked(frm.CmdEnrBul, [&frm, &st] { CmdEnrBul_Click(frm, st); });
    onClicked(frm.CmdEnrMod, [&frm, &st] { CmdEnrMod_Click(frm, st); });
    onClicked(frm.CmdModifie, [&frm, &st] { CmdModifie_Click(frm, st); });
    onClicked(frm.CmdSupprime, [&frm, &st] { CmdSupprime_Click(frm, st); });
    onClicked(frm.CmdInd, [&frm, &st] { CmdInd_Click(frm, st); });
    onClicked(frm.CmdIndDiv, [&frm, &st] { CmdIndDiv_Click(frm, st); });
    onClicked(frm.CmdComment, [&frm, &st] { CmdComment_Click(frm, st); });

    // These handlers are connected to toggled rather than clicked, so they also run when code
    // changes the box, not only when the user does.
    QObject::connect(frm.ChkCP, &QCheckBox::toggled, &frm, [&frm, &st] { ChkCP_Click(frm, st); });
    QObject::connect(frm.ChkCPM, &QCheckBox::toggled, &frm, [&frm, &st] { ChkCPM_Click(frm, st); });
    // Only mouse and key events are refused, so setChecked called from code still toggles the
    // boxes and runs the handlers above.
    refuseChangesOutsideEditing(st, frm.ChkCP);
    refuseChangesOutsideEditing(st, frm.ChkCPM);

    // The panel around the link removes its underline (wired with the input boxes).
    road::wireCommentHelpLink(frm.LblLire, &frm);
}

} // namespace tv::tavelin
