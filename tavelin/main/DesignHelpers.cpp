/*
 * Builds the widgets of the forms from positions and sizes given in twips, then labels, text
 * boxes, check boxes, buttons and panels, and sets their colours and frames. Two marker properties
 * record how a label was made: kAutoSize for labels sized from their caption and kLeader for
 * leader captions. fitToCaption, isLeaderCaption and captionShownWhole read these markers later.
 * The window helpers measure the frame the window manager adds, so a window can be centred on the
 * primary screen with its title bar and borders counted, and widened until its title fits.
 */
#include "tavelin/main/DesignHelpers.h"

#include "tavelin/main/LabelFitting.h"

#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QPalette>

namespace tv::tavelin::design {

using tv::platform::placeTwips;
using tv::platform::twipsToPixels;

namespace {
// Set only on labels made without a width; fitToCaption resizes those and leaves every fixed box
// as placed.
constexpr const char *kAutoSize = "tvAutoSize";
// Set by leaderCaption and read by isLeaderCaption, since a leader caption is otherwise a plain
// QLabel to its callers.
constexpr const char *kLeader = "tvLeaderCaption";

// The words of a caption ending in a run of dashes.
QString leaderWords(const QString &caption) {
    // Trailing dashes go first, then the spaces before them, so "Total ----" gives "Total"; a
    // caption with no dashes comes back whole, except for trailing spaces.
    qsizetype end = caption.size();
    while (end > 0 && caption.at(end - 1) == QLatin1Char('-'))
        --end;
    while (end > 0 && caption.at(end - 1) == QLatin1Char(' '))
        --end;
    return caption.left(end);
}

// A caption whose run of dashes runs up to the right edge and is cut to the label's width when
// painted.
class LeaderCaption final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override {
        const QRect room = contentsRect();
        const QFontMetrics metrics(font());
        const qsizetype words = leaderWords(text()).size();
        QString shown = text();
        // Characters are chopped one at a time from the end while the text is too wide, but never
        // into the words. With "Net ------" the words are 3 long, so "Net" is still drawn even if
        // it overflows.
        while (shown.size() > words && metrics.horizontalAdvance(shown) > room.width())
            shown.chop(1);
        QPainter painter(this);
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }
};
} // namespace

namespace {
// A caption's common set-up: plain text from the top left corner.
template <class Label> Label *setUpCaption(Label *l, const QString &name, const QString &caption) {
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setText(caption);
    return l;
}
} // namespace

QLabel *label(QWidget *parent, const QString &name, const QString &caption, std::int32_t left, std::int32_t top,
              std::int32_t width, std::int32_t height) {
    auto *l = setUpCaption(new QLabel(parent), name, caption);
    // A positive width gives a fixed box; zero or less places the label at its corner and sizes it
    // from its caption.
    if (width > 0) {
        placeTwips(l, left, top, width, height);
    } else {
        l->setProperty(kAutoSize, true);
        l->move(twipsToPixels(left), twipsToPixels(top));
        l->adjustSize();
    }
    keepCaptionWhole(l);
    return l;
}

QLabel *leaderCaption(QWidget *parent, const QString &name, const QString &caption, std::int32_t left,
                      std::int32_t top, std::int32_t right) {
    auto *l = setUpCaption(new LeaderCaption(parent), name, caption);
    l->setProperty(kLeader, true);
    // The width runs from left to right, and the height is always 255 twips.
    placeTwips(l, left, top, right - left, 255);
    return l;
}

bool isLeaderCaption(const QLabel *label) {
    return label && label->property(kLeader).toBool();
}

QString captionShownWhole(const QLabel *label) {
    // A leader caption reports its words without the dashes; any other label reports its shown
    // lines joined by newlines.
    return isLeaderCaption(label) ? leaderWords(label->text()) : shownLines(label).join(QLatin1Char('\n'));
}

void fitToCaption(QLabel *label) {
    // Only auto-sized labels follow a new caption; a label with a given width keeps its box.
    if (label->property(kAutoSize).toBool())
        label->adjustSize();
}

void alignCentre(QLabel *label) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void alignRight(QLabel *label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void setForeColour(QWidget *widget, const QColor &colour) {
    // An invalid colour leaves the palette as it was.
    if (!colour.isValid())
        return;
    QPalette p = widget->palette();
    // All three text roles are set, so labels, edit boxes and buttons take the same colour.
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    widget->setPalette(p);
}

void setBackColour(QWidget *widget, const QColor &colour) {
    if (!colour.isValid())
        return;
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    widget->setPalette(p);
    // A child widget paints its Window colour only with auto-fill on, so without it a panel's back
    // colour would not show.
    widget->setAutoFillBackground(true);
}

void setBordered(QLabel *label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

QLineEdit *textBox(QWidget *parent, const QString &name, std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height, bool framed) {
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setFrame(framed);
    // Text and contents margins are zeroed, so the text starts at the box's edge as placed in
    // twips.
    t->setTextMargins(0, 0, 0, 0);
    t->setContentsMargins(0, 0, 0, 0);
    // A box is white unless given a back colour of its own; disabled, it keeps it and shows its text
    // in the system's grey text colour, so that the values stay readable.
    QPalette p = t->palette();
    p.setColor(QPalette::Base, tv::platform::vbColor(tv::platform::syscolor::WindowBackground));
    p.setColor(QPalette::Disabled, QPalette::Text, tv::platform::vbColor(tv::platform::syscolor::GrayText));
    t->setPalette(p);
    placeTwips(t, left, top, width, height);
    return t;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) {
    auto *c = new QCheckBox(parent);
    c->setObjectName(name);
    placeTwips(c, left, top, width, height);
    return c;
}

tv::platform::XpButton *button(QWidget *parent, const QString &name, const QString &caption, std::int32_t left,
                               std::int32_t top, std::int32_t width, std::int32_t height, int style, int borderStyle) {
    auto *b = new tv::platform::XpButton(caption, parent);
    b->setObjectName(name);
    b->setButtonStyle(style);
    b->setBorderStyle(borderStyle);
    placeTwips(b, left, top, width, height);
    return b;
}

QWidget *panel(QWidget *parent, const QString &name, std::int32_t left, std::int32_t top, std::int32_t width,
               std::int32_t height, const QColor &back) {
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    placeTwips(w, left, top, width, height);
    setBackColour(w, back);
    return w;
}

QString elementName(const char *array, int index) {
    // elementName("Text1", 2) gives "Text1(2)".
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

QMargins frameOf(const QWidget *window) {
    // geometry is the inside and frameGeometry includes the frame, so each margin is their
    // difference on one side: an outer left of 100 and an inside left of 104 give 4. The margins
    // are all zero until the window manager has framed the window.
    const QRect inside = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inside.left() - outer.left(), inside.top() - outer.top(), outer.right() - inside.right(),
            outer.bottom() - inside.bottom()};
}

QMargins likelyFrameOf(const QWidget *window) {
    QMargins frame = frameOf(window);
    // A window not yet framed borrows the frame of its parent's window.
    if (frame.isNull() && window->parentWidget())
        frame = frameOf(window->parentWidget()->window());
    return frame;
}

void centreOnScreen(QWidget *window) {
    // The window with its frame (title bar and borders): its own once the window manager has framed
    // it, else the one of the window it belongs to.
    const QMargins frame = likelyFrameOf(window);
    const QSize outer = window->size().grownBy(frame);
    // move places the frame's corner of a top-level window. A 1920×1080 screen has its centre at
    // (960,540), so an outer size of 400×300 moves to (760,390).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void centreOnScreenOnceFramed(QWidget *window) {
    centreOnScreen(window);
    // The window manager tells the frame it gives a window a little after the showing.
    const QPointer<QWidget> guarded(window);
    // Each delayed try recentres only a window that still exists, is visible and now has a frame.
    // guarded turns null if the window is destroyed.
    for (int ms : {50, 200, 500})
        QTimer::singleShot(ms, window, [guarded] {
            if (guarded && guarded->isVisible() && !frameOf(guarded).isNull())
                centreOnScreen(guarded);
        });
}

int widthForTitle(const QString &title) {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The title bar is about a line and a half high; its icon and its up to three buttons, with
    // their margins, take about six times that height beside the caption.
    return metrics.horizontalAdvance(title) + 6 * (metrics.height() + 5);
}

void widenForTitle(QWidget *window) {
    const int extra = widthForTitle(window->windowTitle()) - window->width();
    // A window already wide enough is left untouched.
    if (extra <= 0)
        return;
    // Direct children shift right by half the extra, so the content stays centred: a width of 300
    // against 326 moves them 13 and fixes the width at 326.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->move(child->x() + extra / 2, child->y());
    window->setFixedWidth(window->width() + extra);
}

} // namespace tv::tavelin::design
