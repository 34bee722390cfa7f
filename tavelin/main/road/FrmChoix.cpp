#include "tavelin/main/road/FrmChoix.h"

#include "tavelin/main/DesignHelpers.h"
#include "tavelin/main/DesignShapes.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/LabelFitting.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/road/NewPayslipRules.h"
#include "tavelin/main/road/WidgetEvents.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tv::tavelin {

namespace {

using tv::platform::designFont;
using tv::platform::placeTwips;
using tv::platform::rgbColor;

const QColor Brique = rgbColor(190, 69, 40);
const QColor Fauve = rgbColor(212, 156, 123);

QRadioButton *option(QWidget *parent, const char *name, std::int32_t top)
{
    auto *o = new QRadioButton(parent);
    o->setObjectName(QString::fromLatin1(name));
    placeTwips(o, 300, top, 255, 255);
    design::setBackColour(o, Fauve);
    return o;
}

// The words of an option in `colour`, greyed while the option cannot be chosen, as its button is.
void setWordsColour(QLabel *words, const QColor &colour)
{
    design::setForeColour(words, colour);
    QPalette p = words->palette();
    p.setColor(QPalette::Disabled, QPalette::WindowText,
               QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    words->setPalette(p);
}

QLabel *optionLabel(QWidget *parent, const char *name, const QString &caption, std::int32_t top)
{
    QLabel *l = design::label(parent, QString::fromLatin1(name), caption, 660, top + 20, 2415, 255);
    l->setFont(designFont(QStringLiteral("Verdana"), 8.25));
    setWordsColour(l, Qt::black);
    return l;
}

} // namespace

FrmChoix::FrmChoix(FrmTavelin &frm, TavelinState &state) : QDialog(&frm), m_frm(frm), m_state(state)
{
    setObjectName(QStringLiteral("FrmChoix"));
    // A fixed tool window without close box, minimise or maximise, centred on the screen.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(tv::platform::twipsToPixels(DesignWidthTwips), tv::platform::twipsToPixels(DesignHeightTwips));

    Lbl = design::label(this, QStringLiteral("Lbl"), QStringLiteral(" Concerne"), 180, 120, 2895, 255);
    Lbl->setFont(designFont(QStringLiteral("Verdana"), 8.25, true));
    Shape = new ShapeControl(this);
    Shape->setObjectName(QStringLiteral("Shape"));
    placeTwips(Shape, 180, 450, 2895, 1170);
    Shape->setRounded(true);
    Opt1 = option(this, "Opt1", 570);
    LblSal1 = optionLabel(this, "LblSal1", QStringLiteral("le même salarié "), 570);
    Opt2 = option(this, "Opt2", 915);
    LblSal2 = optionLabel(this, "LblSal2", QStringLiteral("un salarié enregistré"), 915);
    Opt3 = option(this, "Opt3", 1260);
    LblSal3 = optionLabel(this, "LblSal3", QStringLiteral("un nouveau salarié"), 1260);
    cmdChoix = design::button(this, QStringLiteral("cmdChoix"), QStringLiteral("OK ..."), 180, 1755, 1380, 360, 1);
    CmdStop = design::button(this, QStringLiteral("CmdStop"), QStringLiteral("Annuler"), 1695, 1755, 1380, 360, 1);
    Shape->lower();

    // Load.
    m_state.NouveauEnCours = true;
    design::setBackColour(this, Brique);
    cmdChoix->setBackColor(Brique);
    CmdStop->setBackColor(Brique);
    Shape->setFillColor(Fauve);
    design::setBackColour(Lbl, Fauve);
    design::setForeColour(Lbl, Qt::black);
    m_sameEmployee = road::sameEmployeeWords(m_state.NomSalarie, m_state.PrenomSalarie,
                                             m_frm.LstDate && m_frm.LstDate->count() > 0);
    m_caption1 = m_sameEmployee;
    LblSal1->setText(m_sameEmployee);
    design::markLaidOutByGroup(LblSal1);
    design::keepGroupLaidOut(this, [this] { layoutForName(); });

    for (QRadioButton *o : {Opt1, Opt2, Opt3}) {
        connect(o, &QRadioButton::toggled, this, [this, o](bool checked) {
            if (checked)
                optionClicked(o);
        });
        // A mouse button released over an option puts the focus on "OK ...", once the option has
        // taken the click (a button that loses the focus while pressed drops its click).
        road::onEvent(o, QEvent::MouseButtonRelease, [this](QEvent *) {
            QTimer::singleShot(0, cmdChoix, [this] { cmdChoix->setFocus(); });
            return false;
        });
    }
    // The words of an option choose it, as the option button does.
    for (const auto &[words, o] : {std::pair{LblSal1, Opt1}, std::pair{LblSal2, Opt2}, std::pair{LblSal3, Opt3}})
        road::onClick(words, [this, o = o] {
            if (!o->isEnabled())
                return;
            o->click();
            cmdChoix->setFocus();
        });
    connect(cmdChoix, &QPushButton::clicked, this, &FrmChoix::cmdChoix_Click);
    connect(CmdStop, &QPushButton::clicked, this, &FrmChoix::CmdStop_Click);
}

void FrmChoix::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    design::centreOnScreenOnceFramed(this);
    activate();
}

void FrmChoix::activate()
{
    if (m_activated)
        return;
    m_activated = true;
    const bool payslips = m_frm.LstDate && m_frm.LstDate->count() > 0;
    Opt1->setEnabled(payslips);
    LblSal1->setEnabled(payslips);
    if (payslips)
        Opt1->setChecked(true);
    const bool employees = m_state.employeeCount && m_state.employeeCount(m_frm) > 0;
    Opt2->setEnabled(employees);
    LblSal2->setEnabled(employees);
    if (!employees)
        Opt3->setChecked(true);
}

void FrmChoix::optionClicked(QRadioButton *option)
{
    QFont font = design::givenFont(LblSal1);
    if (option == Opt1) {
        setWordsColour(LblSal1, rgbColor(255, 255, 0));
        font.setBold(true);
        m_caption1 = m_sameEmployee;
    } else {
        setWordsColour(LblSal1, Qt::black);
        font.setBold(false);
        m_caption1 = QString::fromUtf8("le même salarié");
    }
    design::setGivenFont(LblSal1, font);
    LblSal1->setText(m_caption1);
    design::fitCaptionsNow(this);
    cmdChoix->setFocus();
}

// The employee's name whole beside its option button, up to the longest names the employee form
// takes: in its box when it fits; else at a smaller size; else on more lines, the rows below moving
// down and the dialog growing by as much. A name that fits leaves the design as it is. The room is
// the name's, bold or not, whichever option is chosen: the rows below and the buttons stay where
// they are when the option changes.
void FrmChoix::layoutForName()
{
    using design::givenBox;
    using design::placeFitted;
    const QRect given = givenBox(LblSal1);
    const QFont font = design::givenFont(LblSal1);
    const auto sized = [](QFont f, double points) {
        f.setPointSizeF(points);
        return f;
    };
    const auto fitted = [&](const QString &caption, const QFont &f) {
        return design::fitText(caption, f.pointSizeF(), given.width(), [&](const QString &line, double points) {
            return design::widthForCaption(LblSal1, line, sized(f, points));
        });
    };
    const int chrome = LblSal1->height() - LblSal1->contentsRect().height();
    const auto height = [&](const design::FittedText &text, const QFont &f) {
        return int(text.lines.size()) * QFontMetrics(sized(f, text.points)).lineSpacing() + chrome;
    };

    const design::FittedText shown = fitted(m_caption1, font);
    design::setFontFitted(LblSal1, shown.points == font.pointSizeF() ? font : sized(font, shown.points));
    const QString caption = shown.lines.join(QLatin1Char('\n'));
    if (LblSal1->text() != caption)
        LblSal1->setText(caption);

    QFont bold = font;
    bold.setBold(true);
    QFont plain = font;
    plain.setBold(false);
    const int room = std::max({height(shown, font), height(fitted(m_sameEmployee, bold), bold),
                               height(fitted(m_sameEmployee, plain), plain)});
    const int grow = std::max(0, room - given.height());
    placeFitted(LblSal1, QRect(given.topLeft(), QSize(given.width(), given.height() + grow)));
    // The rows below move down from their own boxes (a caption from where its fitting left it).
    for (QWidget *w : std::initializer_list<QWidget *>{Opt2, Opt3, cmdChoix, CmdStop})
        placeFitted(w, givenBox(w).translated(0, grow));
    for (QLabel *l : {LblSal2, LblSal3})
        placeFitted(l, l->geometry().translated(0, grow - (l->geometry().top() - givenBox(l).top())));
    const QRect shape = givenBox(Shape);
    placeFitted(Shape, QRect(shape.topLeft(), QSize(shape.width(), shape.height() + grow)));
    const QSize size(tv::platform::twipsToPixels(DesignWidthTwips), tv::platform::twipsToPixels(DesignHeightTwips) + grow);
    if (this->size() != size)
        setFixedSize(size);
}

void FrmChoix::cmdChoix_Click()
{
    const bool chosen = Opt1->isChecked() || Opt2->isChecked() || Opt3->isChecked();
    m_state.NouveauEnCours = chosen;
    if (!chosen)
        tv::platform::services().messages->error(QString::fromUtf8("Aucun choix n'a été fait."), this);
    if (Opt3->isChecked()) {
        // Without the employee dialog no new employee can be entered: the new payslip is not made.
        if (m_state.enterNewEmployee)
            m_state.enterNewEmployee(m_frm);
        else
            m_state.NouveauEnCours = false;
    }
    if (Opt2->isChecked()) {
        m_state.SalarieAReprendre = true;
        if (m_state.showEmployeeListForNewPayslip)
            m_state.showEmployeeListForNewPayslip(m_frm);
    }
    accept();
}

void FrmChoix::CmdStop_Click()
{
    m_state.NouveauEnCours = false;
    accept();
}

void FrmChoix::reject()
{
    CmdStop_Click();
}

} // namespace tv::tavelin
