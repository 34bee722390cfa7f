#include "tavelin/main/FrmDepart.h"

#include "platform/Services.h"
#include "platform/Twips.h"
#include "tavelin/main/DataFolderSetup.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/WindowUtilsDegrade.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace tv::tavelin {

namespace {

using tv::platform::designFont;
using tv::platform::placeTwips;
using tv::platform::twipsToPixels;
using tv::platform::vbColor;

constexpr int kTimerInterval = 3000;

// A label drawn straight on the picture: transparent background, its colour, its alignment.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption, std::uint32_t colour,
                  Qt::Alignment alignment) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, vbColor(colour));
    label->setPalette(palette);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

} // namespace

QPixmap FrmDepart::splashPicture() {
    const int width = twipsToPixels(7500);
    const int height = twipsToPixels(DesignHeightTwips);
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The program's gradient, beige at the top to orange-brown at the bottom.
    const QList<QRgb> colours = Couleurs_Degrade(height);
    int y = height;
    for (QRgb colour : colours) {
        painter.setPen(QColor(colour));
        painter.drawLine(0, y, width, y);
        --y;
    }

    // A payslip sheet, slightly turned, on the left.
    painter.save();
    painter.translate(95, 175);
    painter.rotate(-8);
    painter.setPen(QPen(QColor(120, 60, 30), 1));
    painter.setBrush(QColor(255, 253, 246));
    painter.drawRect(QRectF(-60, -85, 120, 170));
    painter.setBrush(QColor(212, 156, 123));
    painter.drawRect(QRectF(-48, -72, 96, 14));
    painter.setPen(QPen(QColor(170, 140, 120), 1));
    for (int line = 0; line < 9; ++line) {
        const qreal ly = -45 + line * 12;
        painter.drawLine(QPointF(-48, ly), QPointF(line % 3 == 2 ? 10 : 30, ly));
        painter.drawLine(QPointF(36, ly), QPointF(48, ly));
    }
    painter.setPen(QPen(QColor(120, 60, 30), 2));
    painter.drawLine(QPointF(-48, 68), QPointF(48, 68));
    painter.restore();

    // The program's name and what it is for.
    painter.setPen(QColor(110, 45, 15));
    painter.setFont(designFont(QStringLiteral("Times New Roman"), 48, true, true));
    painter.drawText(QRect(190, 70, width - 200, 90), Qt::AlignCenter, QStringLiteral("Tavelin"));
    painter.setPen(QColor(90, 40, 15));
    painter.setFont(designFont(QStringLiteral("Arial"), 13, true));
    painter.drawText(QRect(190, 165, width - 200, 60), Qt::AlignCenter,
                     QStringLiteral("Bulletins de salaire\ndes emplois familiaux"));
    painter.setPen(QPen(QColor(110, 45, 15), 1));
    painter.drawLine(230, 160, width - 50, 160);
    return picture;
}

FrmDepart::FrmDepart(TavelinState &state, const QString &homeFolder, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_state(state), m_homeFolder(homeFolder) {
    setObjectName(QStringLiteral("FrmDepart"));
    setWindowTitle(QStringLiteral("Tavelin"));
    // The splash is the program's only window until its timer shows the main window: closed before
    // that (the timer then never fires), it ends the run instead of leaving it without a window.
    setAttribute(Qt::WA_QuitOnClose, true);
    setFixedSize(twipsToPixels(DesignWidthTwips), twipsToPixels(DesignHeightTwips));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    placeTwips(Image1, 0, 0, 7500, 5955);
    Image1->setScaledContents(true);
    Image1->setPixmap(splashPicture());

    Label3 = makeLabel(this, "Label3", QStringLiteral("Version 1.11.2"), 0x0000FFFFu, Qt::AlignRight);
    placeTwips(Label3, 5760, 5730, 1575, 255);
    Label2 = makeLabel(this, "Label2", QStringLiteral("Chargement en cours..."), 0x00E0E0E0u, Qt::AlignLeft);
    placeTwips(Label2, 45, 5730, 2655, 255);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setSingleShot(true);
    Timer->setInterval(kTimerInterval);
    connect(Timer, &QTimer::timeout, this, &FrmDepart::Timer_Timer);

    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

FrmDepart::~FrmDepart() = default;

bool FrmDepart::load() {
    // The splash is not shown yet: the boxes of the set-up appear on their own.
    DataFolderSetup setup(m_state.ProgramFolder, m_homeFolder, tv::platform::services(), nullptr);
    if (setup.run() == DataFolderSetup::Outcome::Ended)
        return false;
    m_state.CheminData = setup.CheminData();
    return true;
}

bool FrmDepart::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate)
        activate();
    return QWidget::event(event);
}

void FrmDepart::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    activate();
}

void FrmDepart::activate() {
    if (m_activated)
        return;
    m_activated = true;
    Timer->start(tv::platform::services().clock->timerInterval(kTimerInterval));
}

void FrmDepart::closeEvent(QCloseEvent *event) {
    Timer->stop(); // the timer fires once
    QWidget::closeEvent(event);
}

void FrmDepart::Timer_Timer() {
    Timer->stop();
    // The splash is unloaded before the main window's load, whose boxes (the explanation of an empty
    // data base, say) then stand on their own. The main window ends the run from now on.
    setAttribute(Qt::WA_QuitOnClose, false);
    hide();
    m_main = std::make_unique<FrmTavelin>(m_state);
    if (m_main->load() != FrmTavelin::LoadResult::Ready) {
        // The update program takes over, or the user left: the main window is never shown.
        m_main.reset();
        setAttribute(Qt::WA_QuitOnClose, true);
        close();
        return;
    }
    m_main->show();
    close();
}

} // namespace tv::tavelin
