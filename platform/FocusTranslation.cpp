#include "platform/FocusTranslation.h"

#include "platform/OpenerActivation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tv::platform {

namespace {

constexpr const char *kOtherApplication = "tvOtherApplication";

// Whether a focus change of this reason moves the focus inside the window (Tab, Backtab, a click, an
// access key, the program). The activation of the window, lost or given back, and a menu are not.
bool movesInsideTheWindow(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

bool isTabReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// A control that writes the characters typed into it.
bool writesText(const QObject *receiver) {
    if (qobject_cast<const QLineEdit *>(receiver) || qobject_cast<const QPlainTextEdit *>(receiver) ||
        qobject_cast<const QTextEdit *>(receiver) || qobject_cast<const QAbstractSpinBox *>(receiver))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(receiver);
    return combo && combo->isEditable();
}

// Alt held with a character and without Ctrl: an access key no control carries. Ctrl+Alt is AltGr on
// some systems, which writes characters.
bool isUnclaimedAltLetter(const QKeyEvent *e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier))
        return false;
    const QString text = e->text();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

// The button acts as its click would, pressed by its access key or by a mouse press held back: when
// it is still enabled and shown and, if it takes the focus, holds it.
void actAsPressed(QAbstractButton &button, bool takesFocus) {
    if (takesFocus && button.window()->focusWidget() != &button)
        return; // the focus did not stay on it (a covered button)
    if (button.isEnabled() && button.isVisible())
        button.click();
}

} // namespace

// The application's one filter: the focus events of the windows that have a WindowFocus, the windows
// that come up, the access keys of buttons, Alt with a letter in a text box, and the mouse press held
// back by the rule of the control its focus move left.
class FocusAndKeys final : public QObject {
public:
    static FocusAndKeys &instance() {
        static QPointer<FocusAndKeys> made; // gone with the application object
        if (!made)
            made = new FocusAndKeys(*qApp);
        return *made;
    }

    WindowFocus *windowFocus(const QWidget *window) const { return m_windows.value(window); }
    void add(QWidget &window, WindowFocus *focus) {
        m_windows.insert(&window, focus);
        connect(focus, &QObject::destroyed, this, [this, w = &window] { m_windows.remove(w); });
    }

    // Windows of the program shown since the start: a change tells that one came up meanwhile.
    int windowsShown() const { return m_windowsShown; }

    // The mouse press being delivered is held back: its focus move was refused, or brought up a window
    // that took its release. Unless refused, the button it was on acts in its place.
    void holdThePress(Leaving leaving) {
        m_heldPress = leaving == Leaving::Refused ? HeldPress::Stopped : HeldPress::GoesOn;
        QTimer::singleShot(0, this, [this] { m_heldPress = HeldPress::None; });
    }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (receiver->isWidgetType()) {
                auto *w = static_cast<QWidget *>(receiver);
                if (WindowFocus *focus = windowFocus(w->window()))
                    return focus->focusEvent(w, event->type() == QEvent::FocusIn,
                                             static_cast<QFocusEvent *>(event)->reason());
            }
            return false;
        case QEvent::Show:
            if (receiver->isWidgetType() && isProgramWindow(static_cast<QWidget *>(receiver)))
                ++m_windowsShown;
            return false;
        case QEvent::Shortcut: {
            auto *button = qobject_cast<QAbstractButton *>(receiver);
            const auto *shortcut = static_cast<QShortcutEvent *>(event);
            if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
                return false;
            pressByAccessKey(*button);
            return true;
        }
        case QEvent::KeyPress:
            return writesText(receiver) && isUnclaimedAltLetter(static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_heldPress == HeldPress::None)
                return false;
            if (std::exchange(m_heldPress, HeldPress::None) == HeldPress::GoesOn)
                if (auto *button = qobject_cast<QAbstractButton *>(receiver))
                    actAsPressed(*button, button->focusPolicy() & Qt::ClickFocus);
            return true;
        default:
            return false;
        }
    }

private:
    explicit FocusAndKeys(QApplication &app) : QObject(&app) {
        app.installEventFilter(this);
        connect(&app, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            WindowFocus *left = old ? windowFocus(old->window()) : nullptr;
            WindowFocus *reached = now ? windowFocus(now->window()) : nullptr;
            if (left && left != reached)
                left->focusChanged();
            if (reached)
                reached->focusChanged();
        });
    }

    enum class HeldPress { None, Stopped, GoesOn };

    QHash<const QWidget *, WindowFocus *> m_windows;
    int m_windowsShown = 0;
    HeldPress m_heldPress = HeldPress::None;
};

WindowFocus &WindowFocus::of(QWidget &window) {
    QWidget &top = *window.window();
    FocusAndKeys &filter = FocusAndKeys::instance();
    if (WindowFocus *focus = filter.windowFocus(&top))
        return *focus;
    auto *focus = new WindowFocus(top);
    filter.add(top, focus);
    return *focus;
}

WindowFocus::WindowFocus(QWidget &window) : QObject(&window), m_window(window) {
    m_holder = window.focusWidget();
}

void WindowFocus::follow(QWidget *control, FocusRules rules) {
    if (!control)
        return;
    m_rules.insert(control, std::move(rules));
    connect(control, &QObject::destroyed, this, [this, control] { m_rules.remove(control); });
}

void WindowFocus::passOver(std::function<bool(const QWidget *)> covered, QWidget *resting) {
    m_covered = std::move(covered);
    m_resting = resting;
}

// A control of the window the user can see: shown, inside the window, not covered. The resting
// control is out of the user's way.
bool WindowFocus::isShown(const QWidget *control) const {
    if (!control->isVisible() || control == m_resting || (m_covered && m_covered(control)))
        return false;
    const QRect place(control->mapTo(&m_window, QPoint(0, 0)), control->size());
    return place.intersects(m_window.rect());
}

// A control that may not hold the focus: hidden or covered. Tab and Backtab also pass over the
// controls out of the user's sight, the resting control's included: they go from one control the
// user sees to the next.
bool WindowFocus::isPassedOver(const QWidget *control, Qt::FocusReason reason) const {
    if (isTabReason(reason))
        return !isShown(control);
    if (control == m_resting)
        return false;
    return !control->isVisible() || (m_covered && m_covered(control));
}

QWidget *WindowFocus::passTarget(QWidget *from, Qt::FocusReason reason) const {
    if (isTabReason(reason)) {
        const bool forward = reason == Qt::TabFocusReason;
        for (QWidget *n = forward ? from->nextInFocusChain() : from->previousInFocusChain(); n && n != from;
             n = forward ? n->nextInFocusChain() : n->previousInFocusChain())
            if (n->window() == &m_window && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus) && isShown(n))
                return n;
    }
    return m_resting;
}

bool WindowFocus::focusEvent(QWidget *control, bool in, Qt::FocusReason reason) {
    m_reason = reason;
    if (!in) {
        if (control != m_swallowed && control != m_passing)
            return false;
        m_swallowed = nullptr;
        return true;
    }
    // A control passed over: not entered, its own focus-in handling does not run either.
    if (control != m_holder && (control == m_passing || isPassedOver(control, reason))) {
        m_swallowed = control;
        return true;
    }
    return false;
}

void WindowFocus::focusChanged() {
    settle(m_reason);
}

Leaving WindowFocus::moveFocus(QWidget *to, Qt::FocusReason reason, bool selectText) {
    if (!to || to->window() != &m_window)
        return Leaving::Passed;
    if (isPassedOver(to, reason)) {
        if (!m_resting || !m_resting->isEnabled())
            return Leaving::Passed;
        to = m_resting;
        selectText = false;
    }
    const bool outerRefused = std::exchange(m_refused, false); // a move made by a rule of a control left
    m_entering = to;
    m_selectOnEntry = selectText;
    to->setFocus(reason); // in the active window the change settles here
    settle(reason);       // in a window that is not active, no focus event comes: settled now
    if (!m_leaving && !m_settling && m_entering == to)
        m_entering = nullptr; // it could not take the focus
    return std::exchange(m_refused, outerRefused) ? Leaving::Refused : Leaving::Passed;
}

void WindowFocus::settle(Qt::FocusReason reason) {
    if (m_leaving || m_settling)
        return; // the loop under way sees the change
    m_settling = true;
    for (int step = 0; step < 16; ++step) {
        QWidget *focus = m_window.focusWidget();
        // Nothing holds the focus in the window, or the menu bar took it: suspended.
        if (!focus || (qobject_cast<QMenuBar *>(focus) && !movesInsideTheWindow(reason)))
            break;
        if (focus == m_holder && !isPassedOver(focus, reason)) {
            if (focus == m_entering) // moved by the program to the control that holds it: entered again
                enter(focus, reason);
            break; // resumed, or nothing new
        }
        if (m_holder) {
            leaveHolder(reason);
            if (m_window.focusWidget() != focus)
                reason = Qt::OtherFocusReason; // the rule moved the focus
            continue;
        }
        if (isPassedOver(focus, reason)) {
            QWidget *target = passTarget(focus, reason);
            if (!target || target == focus || !target->isEnabled())
                break;
            if (m_entering == focus)
                m_entering = target;
            m_passing = focus;
            target->setFocus(isTabReason(reason) ? reason : Qt::OtherFocusReason);
            m_passing = nullptr;
            if (m_window.focusWidget() == focus)
                break;
            continue;
        }
        enter(focus, reason);
        break;
    }
    m_settling = false;
}

void WindowFocus::leaveHolder(Qt::FocusReason reason) {
    QPointer<QWidget> left = m_holder;
    m_holder = nullptr;
    const auto it = left ? m_rules.constFind(left) : m_rules.constEnd();
    if (it == m_rules.constEnd() || !it->left)
        return;
    const FocusRules rules = *it;
    FocusAndKeys &filter = FocusAndKeys::instance();
    const int shown = filter.windowsShown();
    m_leaving = true;
    const Leaving leaving = rules.left();
    m_leaving = false;
    if (leaving == Leaving::Refused)
        m_refused = true;
    // A click that moved the focus: a refusal stops it; a window that came up took its release, the
    // press then acts once it is delivered.
    if (reason == Qt::MouseFocusReason && (leaving == Leaving::Refused || filter.windowsShown() != shown))
        filter.holdThePress(leaving);
}

void WindowFocus::enter(QWidget *control, Qt::FocusReason reason) {
    m_holder = control;
    const bool select = m_entering == control && m_selectOnEntry;
    m_entering = nullptr;
    m_selectOnEntry = false;
    const auto it = m_rules.constFind(control);
    if (it != m_rules.constEnd() && it->entered) {
        const FocusRules rules = *it;
        rules.entered(reason);
    }
    if (auto *box = qobject_cast<QLineEdit *>(control); select && box && box == m_holder)
        box->selectAll();
}

void pressByAccessKey(QAbstractButton &button) {
    QPointer<QAbstractButton> pressed(&button);
    const bool takesFocus = button.focusPolicy() & Qt::ClickFocus;
    if (takesFocus && WindowFocus::of(*button.window()).moveFocus(&button, Qt::ShortcutFocusReason) == Leaving::Refused)
        return;
    if (pressed)
        actAsPressed(*pressed, takesFocus);
}

void translateFocusAndKeys() {
    FocusAndKeys::instance();
}

void markAsOtherApplication(QWidget *window) {
    if (window)
        window->setProperty(kOtherApplication, true);
}

bool isOtherApplication(const QWidget *window) {
    return window && window->property(kOtherApplication).toBool();
}

} // namespace tv::platform
