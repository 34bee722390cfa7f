/*
 * An about box: a frameless modal dialog made of a gradient panel, two painted pictures, a version
 * line and two link labels. The event filter sends mouse moves over a link to survol, which sets
 * the link's cursor and underline. A button release over a link asks the desktop to open the site
 * or a new mail. A move over the bare panel calls survol(0) to clear both links. On show, a button
 * placed off screen takes the focus.
 */
#include "tavelin/main/options/FrmAPROPOS.h"

#include "platform/GradientPanel.h"
#include "platform/Services.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"
#include "tavelin/main/CurseurH.h"
#include "tavelin/main/DesignHelpers.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#ifndef TV_VERSION
// Used only when the build defines no version.
#define TV_VERSION "0.0.0"
#endif

namespace tv::tavelin::options {

namespace {

using tv::platform::designFont;
using tv::platform::placeTwips;
using tv::platform::rgbColor;
using tv::platform::twipsToPixels;

// The first picture: a payslip sheet, slightly turned.
QPixmap imageBulletin(int cote) {
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet is drawn around the centre and turned by 8 degrees. With a side of 100 it measures
    // 62 by 86, and its first rule sits at -43 + 22 = -21, with the next ones every (86 - 34) / 7,
    // about 7.4.
    p.translate(cote / 2.0, cote / 2.0);
    p.rotate(-8);
    const qreal w = cote * 0.62, h = cote * 0.86;
    p.setPen(QPen(QColor(120, 60, 30), 1));
    p.setBrush(QColor(255, 253, 246));
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    p.setBrush(QColor(212, 156, 123));
    // A coloured band along the top of the sheet.
    p.drawRect(QRectF(-w / 2 + 5, -h / 2 + 6, w - 10, 7));
    p.setPen(QPen(QColor(170, 140, 120), 1));
    for (int ligne = 0; ligne < 7; ++ligne) {
        const qreal y = -h / 2 + 22 + ligne * (h - 34) / 7;
        p.drawLine(QPointF(-w / 2 + 5, y), QPointF(w / 2 - 16, y));
        // Each line has a long text part and a short part on the right, with a 4-pixel gap between
        // them.
        p.drawLine(QPointF(w / 2 - 12, y), QPointF(w / 2 - 5, y));
    }
    return image;
}

// The second picture: a euro coin.
QPixmap imagePiece(int cote) {
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The light point of the gradient sits above and to the left of the centre, which gives the
    // coin its relief.
    QRadialGradient or_(cote * 0.4, cote * 0.35, cote * 0.6);
    or_.setColorAt(0, QColor(255, 236, 160));
    or_.setColorAt(1, QColor(190, 140, 40));
    p.setBrush(or_);
    p.setPen(QPen(QColor(120, 80, 20), 1.5));
    p.drawEllipse(QRectF(2, 2, cote - 4, cote - 4));
    p.setPen(QColor(110, 60, 10));
    // The symbol's font size is a third of the side.
    p.setFont(designFont(QStringLiteral("Times New Roman"), cote / 3.0, true));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("€"));
    return image;
}

QLabel *lien(QWidget *parent, const char *nom, const QString &texte, std::int32_t left, std::int32_t top,
             std::int32_t width, std::int32_t height, const QFont &police) {
    QLabel *l = design::label(parent, QString::fromLatin1(nom), texte, left, top, width, height);
    design::alignRight(l);
    design::setForeColour(l, rgbColor(0, 0, 255));
    l->setFont(police);
    // With mouse tracking, MouseMove arrives even when no button is held, so hovering over a link
    // is seen.
    l->setMouseTracking(true);
    return l;
}

} // namespace

// The version comes from TV_VERSION at build time.
QString texteVersion() { return QStringLiteral("[Version %1]").arg(QStringLiteral(TV_VERSION)); }

FrmAPROPOS::FrmAPROPOS(const QString &programFolder, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_programFolder(programFolder) {
    setObjectName(QStringLiteral("FrmAPROPOS"));
    setWindowTitle(QStringLiteral("A propos de Tavelin"));
    setModal(true);
    setFixedSize(twipsToPixels(DesignWidthTwips), twipsToPixels(DesignHeightTwips));

    Panel = new tv::platform::GradientPanel(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    // The panel covers the whole dialog. rect() is already final here because the fixed size is
    // set just before.
    Panel->setGeometry(rect());
    Panel->setColours(rgbColor(128, 64, 0), rgbColor(238, 233, 213));
    Panel->setFont(designFont(QStringLiteral("Arial"), 12, true));
    Panel->setCaption(QStringLiteral("Tavelin"));
    Panel->setCaptionColour(rgbColor(255, 255, 255));
    // A move over the panel, outside the links, clears both underlines.
    connect(Panel, &tv::platform::GradientPanel::mouseMoved, this, [this] { survol(0); });

    Image1 = design::label(Panel, QStringLiteral("Image1"), QString(), 240, 600, 1320, 1320);
    Image1->setPixmap(imageBulletin(twipsToPixels(1320)));
    Image2 = design::label(Panel, QStringLiteral("Image2"), QString(), 4920, 600, 660, 660);
    Image2->setPixmap(imagePiece(twipsToPixels(660)));

    Lblversion = design::label(Panel, QStringLiteral("Lblversion"), texteVersion(), 1680, 780, 3120, 300);
    design::alignCentre(Lblversion);
    Lblversion->setFont(designFont(QStringLiteral("Times New Roman"), 9.75, true));
    design::setForeColour(Lblversion, rgbColor(128, 0, 0));
    Label3 = design::label(Panel, QStringLiteral("Label3"), QStringLiteral("MARS 2020"), 1680, 1140, 3120, 255);
    design::alignCentre(Label3);
    Label3->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false, true));
    design::setForeColour(Label3, rgbColor(255, 255, 255));

    Label1 = lien(Panel, "Label1", QStringLiteral("www.example.org/tavelin"), 1680, 2280, 3960, 255,
                  designFont(QStringLiteral("Arial"), 8.25));
    Label2 = lien(Panel, "Label2", kAdresseMail, 1680, 2640, 3960, 285, designFont(QStringLiteral("Arial"), 9, true));
    Label1->setToolTip(kSiteWeb);
    Label2->setToolTip(QStringLiteral("Écrire à ") + kAdresseMail);
    for (QLabel *l : {Label1, Label2})
        l->installEventFilter(this);

    // The close button sits in the top-right corner, 60 twips from the edges: its left is
    // DesignWidthTwips - 255 - 60.
    Bouton_XP1 = design::button(Panel, QStringLiteral("Bouton_XP1"), QStringLiteral("x"),
                                DesignWidthTwips - 255 - 60, 60, 255, 270, 1);
    Bouton_XP1->setFont(designFont(QStringLiteral("Arial"), 9.75, true));
    connect(Bouton_XP1, &QPushButton::clicked, this, &QDialog::accept);

    // Outside the visible area: holds the focus, so no link or button shows a focus frame.
    cmdf = new QPushButton(this);
    cmdf->setObjectName(QStringLiteral("cmdf"));
    cmdf->setGeometry(-200, -200, 20, 20);

    // The dialog is centred on the primary screen. When there is no screen, it keeps the position
    // given by Qt.
    if (const QScreen *ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - QPoint(width() / 2, height() / 2));
}

void FrmAPROPOS::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    cmdf->setFocus(); // activation
}

bool FrmAPROPOS::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Label1 || watched == Label2) {
        // 1 stands for the site label and 2 for the mail label, the values survol expects.
        const int lien = watched == Label1 ? 1 : 2;
        if (event->type() == QEvent::MouseMove) {
            survol(lien);
            return true; // the panel under the link would take the underline off again
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // What the desktop answers is not told.
            tv::platform::services().desktop->openDocument(lien == 1 ? kSiteWeb
                                                                     : QStringLiteral("mailto:") + kAdresseMail);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The flags make the cursor and underline change on the first move over a link only, not on every
// move. For example, after a move over link 1 then link 2, the final step clears flag 1, so a
// return to link 1 applies its underline again.
void FrmAPROPOS::survol(int lien) {
    auto souligne = [](QLabel *l, bool oui) {
        QFont f = l->font();
        f.setUnderline(oui);
        l->setFont(f);
    };
    if (lien == 1 && !m_survol1) {
        Label1->setCursor(curseurH(m_programFolder));
        souligne(Label1, true);
        souligne(Label2, false);
        m_survol1 = true;
    } else if (lien == 2 && !m_survol2) {
        Label2->setCursor(curseurH(m_programFolder));
        souligne(Label2, true);
        souligne(Label1, false);
        m_survol2 = true;
    } else if (lien == 0) {
        souligne(Label1, false);
        souligne(Label2, false);
        m_survol1 = false;
        m_survol2 = false;
    }
    // Over one link, the other's flag is cleared.
    if (lien == 1)
        m_survol2 = false;
    else if (lien == 2)
        m_survol1 = false;
}

} // namespace tv::tavelin::options
