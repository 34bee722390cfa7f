#include "tavelin/main/EmployeeBox.h"

#include "tavelin/main/LabelFitting.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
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

// The lines of `text` within `width` in `font`, as the printed payslip breaks a name: at blanks and
// after hyphens, and within a word only where the word is wider than the line; with `wordsWhole`, such
// a word stands alone on its line instead, cut at the frame. Their height, and whether a word of the
// text is wider than the line.
struct Lines {
    QStringList lines;
    int height;
    bool wordTooWide;
};
Lines inLines(const QFont &font, const QString &text, int width, bool wordsWhole) {
    const QFontMetrics metrics(font);
    if (text.isEmpty())
        return {{}, metrics.height(), false};
    const auto holds = [&](const QString &line) { return metrics.horizontalAdvance(line) <= width; };
    static const QRegularExpression betweenWords(QStringLiteral("\\s+|(?<=-)(?=\\S)"));
    bool wordTooWide = false;
    for (const QString &word : text.split(betweenWords, Qt::SkipEmptyParts))
        wordTooWide = wordTooWide || !holds(word);
    // A line of one word (no blank, no hyphen but at its end) is taken whole when words stay whole.
    static const QRegularExpression oneWord(QStringLiteral("^[^\\s-]*-?$"));
    const QStringList lines = design::breakIntoLines(
        text, [&](const QString &line) { return holds(line) || (wordsWhole && oneWord.match(line).hasMatch()); });
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, width, INT_MAX / 4), Qt::AlignLeft, lines.join(QLatin1Char('\n')));
    return {lines, std::max(needed.height(), metrics.height()), wordTooWide};
}

QFont sized(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

// A line of the box placed, its caption shown in `lines` (none: as it stands, on one line).
void placeLine(QLabel *label, const QRect &box, const QFont &font, const QStringList &lines = {}) {
    design::setFontFitted(label, font);
    design::placeFitted(label, box);
    design::showInLines(label, lines.size() > 1 || lines.value(0) != label->text() ? lines : QStringList());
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
        placeLine(b.nom, nom0, nomFont0);
        placeLine(b.prenom, prenom0, prenomFont0);
        placeLine(b.secu, secu0, secuFont);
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

    // First the names whole, each word on a line of its own at most; then, for a word wider than the
    // widest line at every size, that word broken over lines; each from the design's size down to the
    // smallest, the first that the room holds. Where even that is too much, the smallest size with
    // whole words, a word wider than the line cut at the frame and the whole name under the mouse.
    enum class Pass { WordsWhole, WithinWords, CutAtTheFrame };
    for (const Pass pass : {Pass::WordsWhole, Pass::WithinWords, Pass::CutAtTheFrame}) {
        const bool last = pass == Pass::CutAtTheFrame;
        double nomPoints = last ? std::min(nomFont0.pointSizeF(), kSmallestPoints) : nomFont0.pointSizeF();
        double prenomPoints = last ? std::min(prenomFont0.pointSizeF(), kSmallestPoints) : prenomFont0.pointSizeF();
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
            const bool wordsWhole = pass != Pass::WithinWords;
            const Lines nomLines = inLines(nomFont, nom, lineWidth, wordsWhole);
            const Lines prenomLines = inLines(prenomFont, prenom, lineWidth, wordsWhole);
            const int nomHeight = nomLines.height, prenomHeight = prenomLines.height;
            const int secuHeight = QFontMetrics(secuFont).height();
            const int inside = nomHeight + prenomHeight + secuHeight;
            const int top =
                std::min(frame0.top(), bottom - inside - (frame0.height() - (secu0.bottom() - nom0.top() + 1)));
            const bool cut = wordsWhole && (nomLines.wordTooWide || prenomLines.wordTooWide);
            if ((top >= topLimit && !cut) || last) {
                const int firstLine = top + (nom0.top() - frame0.top());
                placeLine(b.nom, QRect(lineLeft, firstLine, lineWidth, nomHeight), nomFont, nomLines.lines);
                placeLine(b.prenom, QRect(lineLeft, b.nom->geometry().bottom() + 1, lineWidth, prenomHeight),
                          prenomFont, prenomLines.lines);
                // A word cut at the frame: the whole name shows under the mouse.
                const QString whole = cut ? nom + QLatin1Char(' ') + prenom : QString();
                b.nom->setToolTip(cut && nomLines.wordTooWide ? whole : QString());
                b.prenom->setToolTip(cut && prenomLines.wordTooWide ? whole : QString());
                // The last line reaches down to the frame, as in the design.
                const int secuTop = b.prenom->geometry().bottom() + 1;
                const int secuBottom = std::max(secuTop + secuHeight - 1, bottom - (frame0.bottom() - secu0.bottom()));
                placeLine(b.secu, QRect(lineLeft, secuTop, lineWidth, secuBottom - secuTop + 1), secuFont);
                design::placeFitted(b.frame, QRect(frame0.left(), top, width, bottom - top + 1));
                return;
            }
            if (nomPoints <= kSmallestPoints && prenomPoints <= kSmallestPoints)
                break;
            nomPoints = std::max(kSmallestPoints, nomPoints - kPointStep);
            prenomPoints = std::max(kSmallestPoints, prenomPoints - kPointStep);
        }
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
