#pragma once
// Small helpers that build controls from a window's design: name, caption, place and size in twips,
// colours and the look of the design's labels and boxes. Shared by the windows of the payslip
// program.

#include <QColor>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace tv::platform {
class XpButton;
}

namespace tv::tavelin::design {

// A label placed from its design, text at the top as the designs draw it, transparent unless given
// a back colour. A width of 0 makes it size itself to its caption (its top left corner stays). Its
// caption is kept whole (LabelFitting.h): a caption wider than the box grows the label around its
// anchor.
QLabel *label(QWidget *parent, const QString &name, const QString &caption, std::int32_t left, std::int32_t top,
              std::int32_t width = 0, std::int32_t height = 0);

// A caption whose run of dashes leads the eye to its value (the rows of the annual summary): placed
// at its design left and top, one row (255 twips) high, its box running to `right` (twips), short of
// the value boxes. Its words are shown whole; its dashes follow them up to the end of the box at
// most, where they stop on a whole dash. The caption itself (text()) keeps all its dashes.
QLabel *leaderCaption(QWidget *parent, const QString &name, const QString &caption, std::int32_t left,
                      std::int32_t top, std::int32_t right);
bool isLeaderCaption(const QLabel *label);
// What a caption shows whole: for a leader caption its words (the caption less its dashes and the
// blanks before them), for a label shown in lines of its own those lines (LabelFitting.h), for any
// other label its whole caption.
QString captionShownWhole(const QLabel *label);

// Sizes a self-sizing label to its caption again, keeping its top left corner.
void fitToCaption(QLabel *label);

// Horizontal alignment of a label's caption (always at the top).
void alignCentre(QLabel *label);
void alignRight(QLabel *label);

// Fore colour (text) and back colour of a control; an invalid colour leaves that one as it is. A
// back colour makes the control opaque.
void setForeColour(QWidget *widget, const QColor &colour);
void setBackColour(QWidget *widget, const QColor &colour);

// A label with a single border.
void setBordered(QLabel *label);

// A single-line text box; `framed` false draws it without border.
QLineEdit *textBox(QWidget *parent, const QString &name, std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height, bool framed = true);

// A check box without caption.
QCheckBox *checkBox(QWidget *parent, const QString &name, std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height);

// The maker's button with its design caption, style and border style.
tv::platform::XpButton *button(QWidget *parent, const QString &name, const QString &caption, std::int32_t left,
                               std::int32_t top, std::int32_t width, std::int32_t height, int style,
                               int borderStyle = 1);

// A panel (picture box without border) of a given back colour.
QWidget *panel(QWidget *parent, const QString &name, std::int32_t left, std::int32_t top, std::int32_t width,
               std::int32_t height, const QColor &back);

// What the window manager's frame adds around a window's inside (none before it is framed).
QMargins frameOf(const QWidget *window);
// The window's frame, or before it is framed the frame of the window it belongs to (a window manager
// frames a program's windows alike), or none.
QMargins likelyFrameOf(const QWidget *window);

// Places a window, with its frame, in the middle of the primary screen.
void centreOnScreen(QWidget *window);
// The same for a window being shown, placed again once the window manager has framed it.
void centreOnScreenOnceFramed(QWidget *window);

// The outer width, in pixels, a window needs for its title bar to show `title` whole beside the
// window manager's icon and buttons.
int widthForTitle(const QString &title);
// A fixed-size window too narrow for its title grows to widthForTitle, its controls keeping the
// middle of it.
void widenForTitle(QWidget *window);

// Object name of an element of a control array: "TxtP(3)".
QString elementName(const char *array, int index);

} // namespace tv::tavelin::design
