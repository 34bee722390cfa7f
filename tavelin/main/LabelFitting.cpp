#include "tavelin/main/LabelFitting.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QVariant>

#include <algorithm>
#include <climits>
#include <vector>

namespace tv::tavelin::design {

namespace {

constexpr const char *kKept = "tvCaptionKept";
constexpr const char *kByGroup = "tvCaptionByGroup";
constexpr const char *kGivenBox = "tvGivenBox";
constexpr const char *kFittedBox = "tvFittedBox";
constexpr const char *kGivenFont = "tvGivenFont";
constexpr const char *kFittedFont = "tvFittedFont";
constexpr const char *kKeeperName = "tvCaptionKeeper";
constexpr const char *kShownLines = "tvShownLines";
constexpr const char *kShownLinesOf = "tvShownLinesOf";
constexpr const char *kLinesPainter = "tvLinesPainter";

// Air between a framed label's caption and its border, on each side.
constexpr int kFramedAir = 2;
// Space kept between a widened label and its container's edges.
constexpr int kEdgeGap = 2;

bool placedByLayout(const QWidget *widget) {
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

// A value of a control the fitting may change (its box or its font), with the value it was given.
template <class T> struct Fitted {
    const char *givenKey;
    const char *fittedKey;
    T (*read)(const QWidget *);
    void (*write)(QWidget *, const T &);

    // The given value, taking as given a value set by anyone but the fitting.
    T given(const QWidget *control) const {
        const QVariant fitted = control->property(fittedKey);
        const QVariant given = control->property(givenKey);
        if (!given.isValid() || !fitted.isValid() || fitted.value<T>() != read(control))
            return read(control);
        return given.value<T>();
    }
    void setFitted(QWidget *control, const T &value) const {
        control->setProperty(givenKey, QVariant::fromValue(given(control)));
        if (read(control) != value)
            write(control, value);
        control->setProperty(fittedKey, QVariant::fromValue(read(control)));
    }
    void setGiven(QWidget *control, const T &value) const {
        write(control, value);
        control->setProperty(givenKey, QVariant::fromValue(read(control)));
        control->setProperty(fittedKey, QVariant::fromValue(read(control)));
    }
};

const Fitted<QRect> kBox{kGivenBox, kFittedBox, [](const QWidget *w) { return w->geometry(); },
                         [](QWidget *w, const QRect &r) { w->setGeometry(r); }};
const Fitted<QFont> kFont{kGivenFont, kFittedFont, [](const QWidget *w) { return w->font(); },
                          [](QWidget *w, const QFont &f) { w->setFont(f); }};

// `box` moved or cut to lie within `container` (when the container has its size already), a
// little off its edges when there is room for that.
QRect withinContainer(QRect box, const QWidget *container) {
    if (!container || !container->testAttribute(Qt::WA_Resized))
        return box;
    const int room = container->width();
    const int margin = box.width() + 2 * kEdgeGap <= room ? kEdgeGap : 0;
    if (box.width() > room)
        box.setWidth(room);
    if (box.right() >= room - margin)
        box.moveRight(room - 1 - margin);
    if (box.left() < margin)
        box.moveLeft(margin);
    return box;
}

// The span of a label's row left free by its neighbours, between `left` and `right` (inclusive).
struct Span {
    int left;
    int right;
    int width() const { return right - left + 1; }
};

// Space kept between a widened label and its neighbours.
constexpr int kNeighbourGap = 4;

// The smallest size a caption is given to fit its row, and the step down to it.
constexpr double kSmallestPoints = 7.0;
constexpr double kPointStep = 0.25;

// The largest size from `points` down, by the steps above and not under the smallest, at which
// `need` holds within `room`; the smallest when none does.
double sizeWithin(double points, double room, const std::function<double(double)> &need) {
    while (need(points) > room && points - kPointStep >= kSmallestPoints)
        points -= kPointStep;
    return points;
}

// The row of `given` (a box of `label`) between its nearest neighbours on each side: the other
// controls of its container that stand on the same row and do not already overlap it.
Span freeSpan(const QLabel *label, const QRect &given) {
    const QWidget *container = label->parentWidget();
    Span span{0, container && container->testAttribute(Qt::WA_Resized) ? container->width() - 1 : INT_MAX / 2};
    if (!container)
        return span;
    const QList<QWidget *> siblings = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *sibling : siblings) {
        if (sibling == label || sibling->isHidden() || sibling->isWindow())
            continue;
        const QRect used = occupiedBox(sibling);
        if (used.isEmpty() || used.bottom() < given.top() || used.top() > given.bottom() || used.intersects(given))
            continue;
        if (used.right() < given.left())
            span.left = std::max(span.left, used.right() + 1 + kNeighbourGap);
        else
            span.right = std::min(span.right, used.left() - 1 - kNeighbourGap);
    }
    return span;
}

// One label fitted to its caption (see the header): widened around its anchor, moved aside from a
// neighbour it would cover when its row leaves room enough, and kept within its container.
void fitLabel(QLabel *label) {
    if (!label->property(kKept).toBool() || label->property(kByGroup).toBool() || label->wordWrap() ||
        placedByLayout(label))
        return;
    const QRect given = kBox.given(label);
    QFont font = kFont.given(label);
    int need = widthForCaption(label, label->text(), font);
    QRect box = given;
    if (need > given.width()) {
        const QWidget *container = label->parentWidget();
        const Span row = freeSpan(label, given);
        // A row too narrow for the caption at its size, between its neighbours or the container's
        // edges: a smaller size of the same face, never under 7 points.
        const int room = std::max(given.width(), std::min(row.width(), container ? container->width() : INT_MAX));
        font.setPointSizeF(sizeWithin(font.pointSizeF(), room, [&](double points) {
            QFont tried = font;
            tried.setPointSizeF(points);
            return widthForCaption(label, label->text(), tried);
        }));
        need = widthForCaption(label, label->text(), font);
        if (need > given.width()) {
            const int extra = need - given.width();
            const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
            if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
                box.setLeft(given.left() - extra);
            else if (horizontal & Qt::AlignHCenter)
                box = QRect(given.left() - extra / 2, given.top(), need, given.height());
            else
                box.setWidth(need);
            if (row.width() >= need) {
                if (box.left() < row.left)
                    box.moveLeft(row.left);
                if (box.right() > row.right)
                    box.moveRight(row.right);
            }
            box = withinContainer(box, container);
        }
    }
    kFont.setFitted(label, font);
    placeFitted(label, box);
}

// Watches a container: its kept labels are fitted, and its groups laid out, whenever it asks for
// a new layout (a child's caption or font changed), is shown or resized.
class CaptionKeeper final : public QObject {
public:
    explicit CaptionKeeper(QWidget *container) : QObject(container), m_container(container) {
        setObjectName(QString::fromLatin1(kKeeperName));
        container->installEventFilter(this);
    }

    static CaptionKeeper *of(QWidget *container) {
        for (QObject *child : container->findChildren<QObject *>(QString::fromLatin1(kKeeperName),
                                                                  Qt::FindDirectChildrenOnly))
            if (auto *keeper = dynamic_cast<CaptionKeeper *>(child))
                return keeper;
        return new CaptionKeeper(container);
    }

    // Every keeper below `root`, root's own included.
    static QList<CaptionKeeper *> below(QWidget *root) {
        QList<CaptionKeeper *> keepers;
        for (QObject *child : root->findChildren<QObject *>(QString::fromLatin1(kKeeperName)))
            if (auto *keeper = dynamic_cast<CaptionKeeper *>(child))
                keepers << keeper;
        return keepers;
    }

    void addGroup(std::function<void()> layout) { m_groups.push_back(std::move(layout)); }

    void fitNow() {
        if (m_fitting)
            return;
        m_fitting = true;
        const QList<QLabel *> labels = m_container->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        for (QLabel *label : labels)
            fitLabel(label);
        for (const auto &layout : m_groups)
            layout();
        m_fitting = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_container) {
            switch (event->type()) {
            case QEvent::LayoutRequest:
            case QEvent::Show:
            case QEvent::Resize:
                fitNow();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    QWidget *m_container;
    std::vector<std::function<void()>> m_groups;
    bool m_fitting = false;
};

// Draws a label's caption in the lines it was given, as the label draws its caption (its alignment,
// colours and enabled state), while those lines are the ones of its caption.
class LinesPainter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto *label = static_cast<QLabel *>(watched);
        if (!label->property(kShownLines).isValid() || label->property(kShownLinesOf).toString() != label->text())
            return false;
        QPainter painter(label);
        label->style()->drawItemText(&painter, label->contentsRect(), int(label->alignment()), label->palette(),
                                     label->isEnabled(), shownLines(label).join(QLatin1Char('\n')),
                                     label->foregroundRole());
        return true;
    }
};

} // namespace

void showInLines(QLabel *label, const QStringList &lines) {
    if (lines.isEmpty()) {
        if (label->property(kShownLines).isValid()) {
            label->setProperty(kShownLines, QVariant());
            label->setProperty(kShownLinesOf, QVariant());
            label->update();
        }
        return;
    }
    if (!label->property(kLinesPainter).toBool()) {
        label->setProperty(kLinesPainter, true);
        label->installEventFilter(new LinesPainter(label));
    }
    if (label->property(kShownLines).toStringList() == lines &&
        label->property(kShownLinesOf).toString() == label->text())
        return;
    label->setProperty(kShownLines, lines);
    label->setProperty(kShownLinesOf, label->text());
    label->update();
}

QStringList shownLines(const QLabel *label) {
    const QVariant lines = label->property(kShownLines);
    if (lines.isValid() && label->property(kShownLinesOf).toString() == label->text())
        return lines.toStringList();
    return label->text().split(QLatin1Char('\n'));
}

void keepCaptionWhole(QLabel *label) {
    label->setProperty(kKept, true);
    if (QWidget *container = label->parentWidget())
        CaptionKeeper::of(container);
}

void keepGroupLaidOut(QWidget *container, std::function<void()> layout) {
    CaptionKeeper::of(container)->addGroup(std::move(layout));
}

void markLaidOutByGroup(QLabel *label) {
    label->setProperty(kByGroup, true);
}

void fitCaptionsNow(QWidget *root) {
    if (!root)
        return;
    const QList<CaptionKeeper *> keepers = CaptionKeeper::below(root);
    for (CaptionKeeper *keeper : keepers)
        keeper->fitNow();
}

QRect givenBox(const QWidget *control) {
    return kBox.given(control);
}

void placeFitted(QWidget *control, const QRect &box) {
    kBox.setFitted(control, box);
}

void placeGiven(QWidget *control, const QRect &box) {
    kBox.setGiven(control, box);
}

QFont givenFont(const QWidget *control) {
    return kFont.given(control);
}

void setFontFitted(QWidget *control, const QFont &font) {
    kFont.setFitted(control, font);
}

void setGivenFont(QWidget *control, const QFont &font) {
    kFont.setGiven(control, font);
}

FittedText fitText(const QString &text, double points, double room,
                   const std::function<double(const QString &, double)> &width) {
    const auto oneLine = [&](double size) { return width(text, size); };
    if (oneLine(points) <= room)
        return {points, {text}};
    const double smaller = sizeWithin(points, room, oneLine);
    if (oneLine(smaller) <= room)
        return {smaller, {text}};
    return {points, breakIntoLines(text, [&](const QString &line) { return width(line, points) <= room; })};
}

QStringList breakIntoLines(const QString &text, const std::function<bool(const QString &)> &holds,
                           const QString &breaksAfter) {
    // Pieces: a word with the blanks after it, or a part of a word ending with one of `breaksAfter`.
    QStringList pieces;
    QString piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool blankEnds = c.isSpace() && (i + 1 == text.size() || !text.at(i + 1).isSpace());
        piece += c;
        if (blankEnds || (breaksAfter.contains(c) && i + 1 < text.size() && !text.at(i + 1).isSpace())) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        pieces << piece;
    QStringList lines;
    QString line;
    const auto close = [&] {
        const QString kept = QString(line).remove(QRegularExpression(QStringLiteral("\\s+$")));
        if (!kept.isEmpty())
            lines << kept;
        line.clear();
    };
    for (const QString &p : std::as_const(pieces)) {
        if (holds((line + p).trimmed())) {
            line += p;
            continue;
        }
        close();
        // A piece wider than the room by itself: as many characters (letters with their accents) as
        // each line holds.
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, p);
        for (qsizetype from = 0, to = letters.toNextBoundary(); to > 0; from = to, to = letters.toNextBoundary()) {
            const QString c = p.mid(from, to - from);
            if (!line.isEmpty() && !c.at(0).isSpace() && !holds(line + c))
                close();
            line += c;
        }
    }
    close();
    return lines;
}

QRect occupiedBox(const QWidget *control) {
    const auto *label = qobject_cast<const QLabel *>(control);
    if (!label || label->autoFillBackground() || label->frameWidth() > 0 || !label->pixmap().isNull())
        return control->geometry();
    // A bare caption: only its text is drawn.
    if (label->text().isEmpty())
        return {};
    const QRect box = control->geometry();
    const int width = std::min(widthForCaption(label, label->text()), box.width());
    const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return QRect(box.right() - width + 1, box.top(), width, box.height());
    if (horizontal & Qt::AlignHCenter)
        return QRect(box.left() + (box.width() - width) / 2, box.top(), width, box.height());
    return QRect(box.left(), box.top(), width, box.height());
}

int widthForCaption(const QLabel *label, const QString &caption) {
    return widthForCaption(label, caption, label->font());
}

int widthForCaption(const QLabel *label, const QString &caption, const QFont &font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line : caption.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    int chrome = label->width() - label->contentsRect().width() + 2 * label->margin();
    if (label->frameWidth() > 0) {
        // A framed label indents a caption set against one side by half an "x", as QLabel draws it.
        const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
        const int indent = label->indent() >= 0 ? label->indent() : metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        if (horizontal & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignLeading | Qt::AlignTrailing))
            chrome += indent;
        chrome += 2 * kFramedAir;
    } else if (label->indent() > 0) {
        chrome += label->indent();
    }
    return widest + chrome;
}

} // namespace tv::tavelin::design
