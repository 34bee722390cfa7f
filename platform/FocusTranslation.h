#pragma once
// The focus of a window's controls as the program's rules see it, and the keys that move it.
//
// The rules of a box know two focus events: it is entered, and it is left. Qt reports many more focus
// changes, each with a reason; this unit translates every one of them once, for the whole window:
//
//   entered      the focus moves to the control inside the window: Tab, Backtab, a click, an access
//                key, a move by the program (moveFocus, or a plain setFocus);
//   left         the focus moves from the control to another control of the same window, by the user
//                or by the program, also while the window is not the active one;
//   resumed      the focus comes back to the control it was taken from: the window active again after
//                a message box, another window or another program, a menu closed (opened with the
//                mouse or with Alt alone); the control keeps its text, selection and caret;
//   suspended    the focus taken away by the window losing the activation or by a menu: nothing;
//   passed over  the focus reaches a control the user cannot see (hidden, out of the window, covered
//                by a panel shown over it): it goes on to the next control shown for Tab or Backtab,
//                otherwise to the window's resting control; the control passed over is neither
//                entered nor left.
//
// The rule of a control left runs once Qt's focus change is over, never from inside its focus
// events, and before the control reached is entered: a rule that gives the focus back to its own
// control (a refused entry) leaves the other control never entered.
//
// The rule of a control left says what it made of the move: it refused the control's value (told it,
// replaced it, gave the focus back), or it refused nothing, whatever it told or asked on the way (a
// reminder, a question answered or cancelled, a value set right without a word).
//
// Keys and presses, in every window of the application once translateFocusAndKeys() ran:
// - An access key of a button is the user moving to that button and pressing it: the focus moves to
//   the button first (the control left runs its rule, with its boxes and questions), then the button
//   acts as a click would in that state: not when the rule refused, nor when the focus did not stay
//   on the button (a covered one).
// - A mouse press that moves the focus goes the same way: a refusal stops it; a rule that brought up
//   a window (a message box, a dialog) and refused nothing lets it go on once the window is gone: the
//   button pressed acts (the release went to that window, so the press itself is not delivered).
// - Alt with a letter that no control carries types nothing in a text box. Ctrl+Alt, which AltGr is on
//   some systems, still writes.

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace tv::platform {

// What the rule of a control left made of the focus move that left it.
enum class Leaving {
    Passed,  // nothing refused: the press or key that moved the focus goes on
    Refused, // the control's value refused, the focus given back: the press or key goes no further
};

// The rules of one control of a window.
struct FocusRules {
    std::function<void(Qt::FocusReason)> entered; // the focus moved to it inside the window
    std::function<Leaving()> left;                // the focus moved from it to another control of the window
};

// The focus of one window: which control holds it as the rules see it, and the focus moves of the
// program. One per window, made the first time it is asked for, gone with the window.
class WindowFocus final : public QObject {
public:
    static WindowFocus &of(QWidget &window);

    // The rules of `control`, run as the focus events reaching and leaving it are translated.
    void follow(QWidget *control, FocusRules rules);
    // Controls that a panel covers (`covered` true): they never hold the focus. `resting`: the control
    // of the window that holds the focus out of the user's way when no shown control takes it.
    void passOver(std::function<bool(const QWidget *)> covered, QWidget *resting);

    // A focus move by the program to `to`: the control that held the focus is left (its rule runs
    // now, also while the window is not the active one), then `to` is entered; a hidden or covered
    // `to` is passed over, for the resting control. `selectText`: a text box reached has its whole
    // text selected once it is entered, so that what is typed next replaces it (the focus given back
    // after a warning). Refused: the rule of a control left on the way refused the move.
    Leaving moveFocus(QWidget *to, Qt::FocusReason reason = Qt::OtherFocusReason, bool selectText = false);

    // The control entered and not left since; null when none.
    QWidget *holder() const { return m_holder; }

private:
    friend class FocusAndKeys;
    explicit WindowFocus(QWidget &window);

    // Called by the application's filter: a focus event reaching `control` (true: it goes no further),
    // and the end of a focus change in the window.
    bool focusEvent(QWidget *control, bool in, Qt::FocusReason reason);
    void focusChanged();

    void settle(Qt::FocusReason reason);
    void leaveHolder(Qt::FocusReason reason);
    void enter(QWidget *control, Qt::FocusReason reason);
    bool isPassedOver(const QWidget *control, Qt::FocusReason reason) const;
    bool isShown(const QWidget *control) const;
    QWidget *passTarget(QWidget *from, Qt::FocusReason reason) const;

    QWidget &m_window;
    QHash<const QWidget *, FocusRules> m_rules;
    std::function<bool(const QWidget *)> m_covered;
    QPointer<QWidget> m_resting;
    QPointer<QWidget> m_holder;    // entered, not left since
    QPointer<QWidget> m_entering;  // given the focus by the program: entered when it has it
    bool m_selectOnEntry = false;  // ... with its whole text selected
    QPointer<QWidget> m_passing;   // being passed over: its focus events go no further
    QPointer<QWidget> m_swallowed; // its focus-in went no further: so goes its focus-out
    bool m_leaving = false;        // a rule of a control left is running
    bool m_refused = false;        // a rule of a control left refused, since the program's move began
    bool m_settling = false;
    Qt::FocusReason m_reason = Qt::OtherFocusReason; // of the focus change in progress
};

// The access key of `button` pressed (see the head of this file).
void pressByAccessKey(QAbstractButton &button);

// From now on, in every window of the application: the focus events of the windows translated, the
// access keys of buttons pressed as above, and Alt with a letter nothing carries typing nothing.
// Calls after the first change nothing.
void translateFocusAndKeys();

// A window of ours that stands in for another application (the help viewer, the documents' opener):
// going to it and coming back from it is going to and coming back from another program.
void markAsOtherApplication(QWidget *window);
bool isOtherApplication(const QWidget *window);

} // namespace tv::platform
