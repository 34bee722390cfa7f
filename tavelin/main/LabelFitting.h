#pragma once
// Captions kept whole. Our faces are at times wider than those the windows were drawn with: a label
// whose caption is wider than the box it was given grows by what is missing, around its anchor (a
// left-aligned caption to the right, a right-aligned one to the left, a centred one around its
// centre), moves aside from a neighbour it would cover when its row leaves room enough, and stays
// within its container; a row too narrow for the caption even so gives it a smaller size of its
// face (not under 7 points). When its caption fits again it takes its box and font back. The
// captions themselves never change.
//
// A label built by design::label is kept so: it is fitted again whenever its container asks for a
// new layout (a caption or a font changed: before the next paint) or is shown. A window rescaled
// to the user's size places every control from its given box, and then calls fitCaptionsNow.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

namespace tv::tavelin::design {

// Keeps the caption of `label` whole from now on (see above). Labels placed by a layout, and
// labels that wrap their caption, are left as they are.
void keepCaptionWhole(QLabel *label);

// Has a group of controls of `container` laid out by `layout` wherever its labels would be fitted
// (a caption or font changed, the container shown, fitCaptionsNow), instead of fitting them one by
// one: for boxes of several lines that must move together. The group's labels are marked with
// markLaidOutByGroup.
void keepGroupLaidOut(QWidget *container, std::function<void()> layout);
void markLaidOutByGroup(QLabel *label);

// Fits at once every kept label, and lays out every kept group, below `root` (root included).
void fitCaptionsNow(QWidget *root);

// The box a control was given: its design box, or the box a rescaling gave it, whatever the
// fitting made of it since. A control the fitting never touched: its geometry.
QRect givenBox(const QWidget *control);

// Places a control fitted: `box` is where the fitting puts it, its given box stays what it was.
// A control later placed by anyone else takes that new place as its given box.
void placeFitted(QWidget *control, const QRect &box);
// Places a control in a new given box (a rescaling), whatever the fitting had made of it.
void placeGiven(QWidget *control, const QRect &box);

// The same for fonts: the font a control was given, a font set by the fitting (a smaller size of
// the same face), and a new given font.
QFont givenFont(const QWidget *control);
void setFontFitted(QWidget *control, const QFont &font);
void setGivenFont(QWidget *control, const QFont &font);

// The width a label needs to show `caption` whole in its font: the widest line of the caption,
// its frame, margins and indent, and, for a framed label, a pixel of air on each side.
int widthForCaption(const QLabel *label, const QString &caption);
// The same in another font (a size the fitting tries).
int widthForCaption(const QLabel *label, const QString &caption, const QFont &font);

// A text kept whole within `room` (in the unit of `width`, which measures one line at a size in
// points), as the captions are: at `points` when one line of it holds; else one line at the largest
// smaller size that holds, by quarter points and not under 7 points; else, where no size does, the
// text broken into lines that each hold at `points`: at blanks and after hyphens where it can,
// anywhere in a word wider than the room. The blanks where a line breaks are not kept.
struct FittedText {
    double points;
    QStringList lines;
};
FittedText fitText(const QString &text, double points, double room,
                   const std::function<double(const QString &, double)> &width);

// The lines of `text` such that each `holds` (fits its room), broken at blanks and after the
// characters of `breaksAfter` where it can, anywhere in a word that no line holds whole (the break
// rule of fitText): one paragraph, its blanks where a line breaks not kept.
QStringList breakIntoLines(const QString &text, const std::function<bool(const QString &)> &holds,
                           const QString &breaksAfter = QStringLiteral("-"));

// A label that shows its caption in `lines` (each holding within the label, made by the rule of
// breakIntoLines), its caption itself unchanged: what a bound label gives back to its record and a
// screen reader says stays the caption. Lines made for another caption than the one the label holds
// are not shown; no lines give the label's own drawing back. For labels without a frame.
void showInLines(QLabel *label, const QStringList &lines);
// The lines a label shows: those given by showInLines for its caption, else its caption's own lines.
QStringList shownLines(const QLabel *label);

// What a control covers of its container: its box, or for a bare caption (a label without frame,
// background or picture) only its text.
QRect occupiedBox(const QWidget *control);

} // namespace tv::tavelin::design
