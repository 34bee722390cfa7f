#include "tavelin/main/EmployeeBox.h"

#include "tavelin/main/LabelFitting.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace tv::tavelin {

namespace {

using design::givenBox;
using design::givenFont;
using design::occupiedBox;

constexpr double kSmallestPoints = 7.0;
constexpr double kPointStep = 0.25;
constexpr int kGap = 2; // between the box and its neighbours

// The height of `text` wrapped at `width` in `font`, and whether a word of it is wider than `width`
// (a line cannot break inside a word: that word then stands alone on its line, cut at the right).
struct Wrapped {
    int height;
    bool wordTooWide;
};
Wrapped wrappedHeight(const QFont &font, const QString &text, int width) {
    const QFontMetrics metrics(font);
    if (text.isEmpty())
        return {metrics.height(), false};
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, INT_MAX / 4), Qt::TextWordWrap | Qt::AlignLeft, text);
    return {std::max(needed.height(), metrics.height()), needed.width() > width};
}

QFont sized(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

void placeLine(QLabel *label, const QRect &box, const QFont &font, bool wrap) {
    if (label->wordWrap() != wrap) // set again, it would ask its container for a new layout
        label->setWordWrap(wrap);
    design::setFontFitted(label, font);
    design::placeFitted(label, box);
}

} // namespace

void layoutEmployeeBox(const EmployeeBox &b) {
    if (!b.nom || !b.prenom || !b.secu || !b.frame)
        return;
    const QRect frame0 = givenBox(b.frame);
    const QRect nom0 = givenBox(b.nom), prenom0 = givenBox(b.prenom), secu0 = givenBox(b.secu);
    const QFont nomFont0 = givenFont(b.nom), prenomFont0 = givenFont(b.prenom);
    const QFont secuFont = givenFont(b.secu);
    const QString nom = b.nom->text(), prenom = b.prenom->text(), secu = b.secu->text();

    auto oneLine = [](const QFont &font, const QString &text) { return QFontMetrics(font).horizontalAdvance(text); };
    if (oneLine(nomFont0, nom) <= nom0.width() && oneLine(prenomFont0, prenom) <= prenom0.width() &&
        oneLine(secuFont, secu) <= secu0.width()) {
        // The design's box holds them.
        placeLine(b.nom, nom0, nomFont0, false);
        placeLine(b.prenom, prenom0, prenomFont0, false);
        placeLine(b.secu, secu0, secuFont, false);
        design::placeFitted(b.frame, frame0);
        b.nom->setToolTip({});
        b.prenom->setToolTip({});
        return;
    }

    // The room around the box: under the captions above, left of the neighbours on the right.
    int topLimit = 0;
    for (const QWidget *w : b.above) {
        const QRect used = occupiedBox(w);
        if (!w->isHidden() && !used.isEmpty() && used.right() >= frame0.left() && used.top() < frame0.top()) {
            const QLabel *caption = qobject_cast<const QLabel *>(w);
            const int bottom = caption && !caption->autoFillBackground() && caption->frameWidth() == 0
                                   ? used.top() + QFontMetrics(caption->font()).height() - 1
                                   : used.bottom();
            topLimit = std::max(topLimit, bottom + 1 + kGap);
        }
    }
    int rightLimit = b.frame->parentWidget() ? b.frame->parentWidget()->width() - 1 : INT_MAX / 4;
    for (const QWidget *w : b.right) {
        const QRect used = occupiedBox(w);
        if (!w->isHidden() && !used.isEmpty() && used.left() > frame0.left() && used.top() <= frame0.bottom() &&
            used.bottom() >= topLimit)
            rightLimit = std::min(rightLimit, used.left() - 1 - kGap);
    }
    // The frame's border and the air inside it, on both sides as on the left.
    const int chrome = 2 * (nom0.left() - frame0.left());
    const int lineLeft = nom0.left();
    const int maxWidth = std::max(frame0.width(), rightLimit - frame0.left() + 1);

    double nomPoints = nomFont0.pointSizeF(), prenomPoints = prenomFont0.pointSizeF();
    for (;;) {
        const QFont nomFont = sized(nomFont0, nomPoints), prenomFont = sized(prenomFont0, prenomPoints);
        const int widest = std::max({oneLine(nomFont, nom), oneLine(prenomFont, prenom), oneLine(secuFont, secu)});
        const int width = std::clamp(widest + chrome, frame0.width(), maxWidth);
        const int lineWidth = width - chrome;
        int bottom = frame0.bottom();
        for (const QWidget *w : b.below) {
            const QRect used = occupiedBox(w);
            if (!w->isHidden() && !used.isEmpty() && used.left() <= frame0.left() + width - 1 &&
                used.right() >= frame0.left() && used.top() > frame0.top())
                bottom = std::min(bottom, used.top() - 1 - kGap / 2);
        }
        const Wrapped nomLines = wrappedHeight(nomFont, nom, lineWidth);
        const Wrapped prenomLines = wrappedHeight(prenomFont, prenom, lineWidth);
        const int nomHeight = nomLines.height, prenomHeight = prenomLines.height;
        const int secuHeight = QFontMetrics(secuFont).height();
        const int inside = nomHeight + prenomHeight + secuHeight;
        const int top = std::min(frame0.top(), bottom - inside - (frame0.height() - (secu0.bottom() - nom0.top() + 1)));
        const bool cut = nomLines.wordTooWide || prenomLines.wordTooWide;
        const bool fits = !cut && top >= topLimit;
        const bool smallest = nomPoints <= kSmallestPoints && prenomPoints <= kSmallestPoints;
        if (fits || smallest) {
            const int firstLine = top + (nom0.top() - frame0.top());
            const QFontMetrics nomMetrics(nomFont);
            placeLine(b.nom, QRect(lineLeft, firstLine, lineWidth, nomHeight), nomFont, nomHeight > nomMetrics.height());
            placeLine(b.prenom, QRect(lineLeft, b.nom->geometry().bottom() + 1, lineWidth, prenomHeight), prenomFont,
                      prenomHeight > QFontMetrics(prenomFont).height());
            // A word wider than the widest line (the caption is the stored name: no break can be put in
            // it) is cut at the frame; the whole name shows under the mouse.
            const QString whole = cut ? nom + QLatin1Char(' ') + prenom : QString();
            b.nom->setToolTip(nomLines.wordTooWide ? whole : QString());
            b.prenom->setToolTip(prenomLines.wordTooWide ? whole : QString());
            // The last line reaches down to the frame, as in the design.
            const int secuTop = b.prenom->geometry().bottom() + 1;
            const int secuBottom = std::max(secuTop + secuHeight - 1, bottom - (frame0.bottom() - secu0.bottom()));
            placeLine(b.secu, QRect(lineLeft, secuTop, lineWidth, secuBottom - secuTop + 1), secuFont, false);
            design::placeFitted(b.frame, QRect(frame0.left(), top, width, bottom - top + 1));
            return;
        }
        nomPoints = std::max(kSmallestPoints, nomPoints - kPointStep);
        prenomPoints = std::max(kSmallestPoints, prenomPoints - kPointStep);
    }
}

void keepEmployeeBoxLaidOut(const EmployeeBox &box) {
    if (!box.nom || !box.prenom || !box.secu || !box.frame || !box.nom->parentWidget())
        return;
    for (QLabel *label : {box.nom, box.prenom, box.secu})
        design::markLaidOutByGroup(label);
    design::keepGroupLaidOut(box.nom->parentWidget(), [box] { layoutEmployeeBox(box); });
}

} // namespace tv::tavelin
