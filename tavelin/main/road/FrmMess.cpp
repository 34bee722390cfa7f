/*
 * Builds the modal comment editor: a frameless window with a heading, a help link, a text box and
 * one button. The constructor fills the box from the state's TexteCommentaire, showing puts the
 * cursor after that text, and the button copies the box into the main window's TxtComment before
 * accepting. Because reject does nothing, the button is the only way to close the dialog, so the
 * text is always written back.
 */
#include "tavelin/main/road/FrmMess.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/road/CommentHelp.h"

#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace tv::tavelin {

namespace {

using tv::platform::designFont;
using tv::platform::placeTwips;
using tv::platform::rgbColor;
using tv::platform::twipsToPixels;

} // namespace

// ---- FrmMess ----------------------------------------------------------------------------------------

FrmMess::FrmMess(FrmTavelin &frm, TavelinState &state) : QDialog(&frm), m_frm(frm)
{
    setObjectName(QStringLiteral("FrmMess"));
    // Frameless, so there is no title bar and no close box. With the empty reject below, this
    // leaves the button as the only exit.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(twipsToPixels(DesignWidthTwips), twipsToPixels(DesignHeightTwips));
    design::setBackColour(this, rgbColor(242, 213, 70));

    Label1 = design::label(this, QStringLiteral("Label1"),
                           QStringLiteral("Enregistrer un commentaire qui apparaitra au bas du bulletin"), 120, 90,
                           3150, 420);
    Label1->setWordWrap(true);
    design::alignCentre(Label1);
    LblLire = design::label(this, QStringLiteral("LblLire"), QStringLiteral("A lire ..."), 3360, 90, 975, 225);
    LblLire->setFont(designFont(QStringLiteral("Arial"), 8.25, true));
    design::setForeColour(LblLire, rgbColor(0, 0, 255));
    LblLire->setCursor(Qt::PointingHandCursor);
    road::wireCommentHelpLink(LblLire, this, {this});

    Txt = new QPlainTextEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    placeTwips(Txt, 120, 540, 4200, 735);
    Txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txt->setTabChangesFocus(true); // Tab goes to the button, as from every other box
    design::setForeColour(Txt, rgbColor(0, 0, 255));
    // Starting from the box's current palette keeps the roles already set and changes only the
    // background of the typing area.
    QPalette p = Txt->palette();
    p.setColor(QPalette::Base, rgbColor(255, 255, 225));
    Txt->setPalette(p);

    CmdQuitEnr = design::button(this, QStringLiteral("CmdQuitEnr"), QStringLiteral("Quitter / Enregistrer"), 120,
                                1350, 4200, 330, 1);
    connect(CmdQuitEnr, &QPushButton::clicked, this, &FrmMess::CmdQuitEnr_Click);

    // Load.
    Txt->setPlainText(state.TexteCommentaire);
    // Centring comes after setFixedSize, so it uses the final size.
    design::centreOnScreen(this);
}

void FrmMess::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the box with the cursor after the last character, so typing continues the
    // proposed comment instead of going in front of it.
    Txt->setFocus();
    Txt->moveCursor(QTextCursor::End);
}

void FrmMess::CmdQuitEnr_Click()
{
    // TxtComment is written only here, and this runs on every close because no other way out
    // exists.
    m_frm.TxtComment->setPlainText(Txt->toPlainText());
    accept();
}

// Empty on purpose: Escape, which QDialog sends to reject, leaves the dialog open.
void FrmMess::reject() {}

} // namespace tv::tavelin
