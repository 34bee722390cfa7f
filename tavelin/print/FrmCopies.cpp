/*
 * A frameless modal dialog asks for the number of copies and for preview or direct printing, and
 * stores the answer in the shared TavelinState. Construction reads Imprime.ini into
 * ImpressionDirecte and ticks the matching option. Clicking an option records the choice at once
 * through choisir, both in the state and in the file. CmdOK_Click accepts only a text that
 * nombreDeCopies turns into 1 to 99, then sets NbCopies and ChoixImpression (1 for preview, 2 for
 * direct) before accepting. reject sets ChoixImpression to 0 before closing.
 */
#include "tavelin/print/FrmCopies.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/print/ImprimeIni.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>

namespace tv::tavelin {


namespace {
const QColor Fond(235, 225, 210);
const QColor FondOptions(212, 156, 123);
const QColor RougeFonce(128, 0, 0);
} // namespace

FrmCopies::FrmCopies(TavelinState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_state(state) {
    // No caption and no control box: no title bar, a single border drawn by paintEvent.
    setObjectName(QStringLiteral("FrmCopies"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(tv::platform::twipsToPixels(4500), tv::platform::twipsToPixels(1770));

    // The label is as wide as the room left of the count; callers' captions are fitted to it when
    // the dialog shows.
    Label1 = design::label(this, QStringLiteral("Label1"), QString::fromUtf8("Nombre de bulletins à imprimer"), 180,
                           195, 3240, 300);
    QFont bold = tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    Label1->setFont(bold);
    design::setForeColour(Label1, RougeFonce);

    CboNb = new QComboBox(this);
    CboNb->setObjectName(QStringLiteral("CboNb"));
    CboNb->setEditable(true);
    CboNb->setFont(bold);
    tv::platform::placeTwips(CboNb, 3480, 120, 840, 315);
    // The items " 1" to " 5" carry a leading blank, which nombreDeCopies ignores; since the box is
    // editable, any count up to 99 can be typed in.
    for (int i = 1; i <= 5; ++i)
        CboNb->addItem(QStringLiteral(" %1").arg(i));
    CboNb->setCurrentIndex(0);
    QPalette comboPalette = CboNb->palette();
    comboPalette.setColor(QPalette::Text, RougeFonce);
    CboNb->setPalette(comboPalette);

    // The two options side by side, each as wide as its caption, across the width of the dialog.
    Pct = design::panel(this, QStringLiteral("Pct"), 90, 600, 4320, 420, FondOptions);
    Opt1 = new QRadioButton(QStringLiteral("Vue avant impression"), Pct);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    Opt2 = new QRadioButton(QStringLiteral("Impression directe"), Pct);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    for (QRadioButton *o : {Opt1, Opt2}) {
        o->setFont(tv::platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));
        // Polishing first makes sizeHint below reflect the font and style just set.
        o->ensurePolished();
    }
    // Both options are centred vertically in Pct, Opt1 four pixels from its left edge and Opt2
    // right-aligned four pixels from its right edge.
    const int optTop = (Pct->height() - Opt1->sizeHint().height()) / 2;
    Opt1->setGeometry(4, optTop, Opt1->sizeHint().width(), Opt1->sizeHint().height());
    Opt2->setGeometry(Pct->width() - 4 - Opt2->sizeHint().width(), optTop, Opt2->sizeHint().width(),
                      Opt2->sizeHint().height());
    for (QRadioButton *o : {Opt1, Opt2})
        design::setBackColour(o, FondOptions);

    CmdOK = design::button(this, QStringLiteral("CmdOK"), QStringLiteral("&Imprimer"), 600, 1200, 1455, 375, 1);
    CmdAnnule =
        design::button(this, QStringLiteral("CmdAnnule"), QStringLiteral("&Annuler"), 2445, 1200, 1455, 375, 1);
    CmdOK->setBackColor(Fond);
    CmdAnnule->setBackColor(Fond);
    design::setBackColour(this, Fond);

    // Load: the choice kept in Imprime.ini selects its option.
    m_state.ImpressionDirecte = readImprimeIni(m_state.ProgramFolder);
    (m_state.ImpressionDirecte != 0 ? Opt2 : Opt1)->setChecked(true);

    connect(Opt1, &QRadioButton::clicked, this, [this] { choisir(0); });
    connect(Opt2, &QRadioButton::clicked, this, [this] { choisir(1); });
    connect(CmdOK, &QAbstractButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdAnnule, &QAbstractButton::clicked, this, [this] { reject(); });
}

int FrmCopies::nombreDeCopies(const QString &text) {
    // The pattern allows one or two digits with blanks around them: " 7 " gives 7, while "100",
    // "3,5" and "007" fail the match and give 0.
    static const QRegularExpression whole(QStringLiteral("^\\s*(\\d{1,2})\\s*$"));
    const auto match = whole.match(text);
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    // "0" and "00" match the pattern but are turned into 0 by the range test.
    return n >= 1 && n <= 99 ? n : 0;
}

void FrmCopies::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A caption set by the caller: made a little smaller when it is wider than the label.
    QFont font = Label1->font();
    // The font shrinks in steps of 0.25 point until the caption fits, but never below 6 points, so
    // a very long caption can still be wider than the label.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(Label1->text()) > Label1->width())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    Label1->setFont(font);
    design::centreOnScreen(this);
    // The focus goes to CmdOK, so that Enter prints at once.
    CmdOK->setFocus();
}

void FrmCopies::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(100, 100, 100));
    // Shrinking the rectangle by one pixel keeps the right and bottom lines of the one-pixel pen
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrmCopies::choisir(quint8 impressionDirecte) {
    m_state.ImpressionDirecte = impressionDirecte;
    // A failing write is skipped: the choice on screen still decides this printing.
    writeImprimeIni(m_state.ProgramFolder, impressionDirecte);
    // The focus returns to CmdOK after an option is clicked, so that Enter still prints.
    CmdOK->setFocus();
}

void FrmCopies::CmdOK_Click() {
    const int n = nombreDeCopies(CboNb->currentText());
    if (n == 0) {
        tv::platform::services().messages->warning(
            QString::fromUtf8("Le nombre de copies doit être un nombre entier de 1 à 99."), this);
        CboNb->setFocus();
        // Selecting the whole text lets the next typed count replace the refused one.
        CboNb->lineEdit()->selectAll();
        return;
    }
    m_state.NbCopies = static_cast<qint16>(n);
    // The kind of printing is read from the option ticked when OK is pressed.
    m_state.ChoixImpression = Opt1->isChecked() ? 1 : 2;
    accept();
}

void FrmCopies::reject() {
    // 0 marks that no printing was chosen; the base reject then closes the dialog with the
    // Rejected result.
    m_state.ChoixImpression = 0;
    QDialog::reject();
}

} // namespace tv::tavelin
