/*
 * Drops user input to a window while a command runs. The outermost guard marks the window with a
 * dynamic property and installs an application-wide filter that swallows mouse, key, shortcut,
 * wheel and context-menu events bound for that window. A nested guard finds the mark set and does
 * nothing, so only the outermost one removes the filter and clears the mark.
 */
#include "tavelin/main/road/BusyGuard.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace tv::tavelin::road {

namespace {

constexpr const char *BusyProperty = "tvCommandRunning";

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool belongsTo(QObject *receiver, const QWidget *window)
{
    // Widgets are matched by their top-level window, so a modal dialog, being its own window,
    // still gets its input; other objects are matched through their parent chain.
    if (auto *w = qobject_cast<QWidget *>(receiver))
        return w->window() == window;
    for (QObject *o = receiver; o; o = o->parent())
        if (o == window)
            return true;
    return false;
}

class InputFilter : public QObject {
public:
    explicit InputFilter(QWidget &window) : QObject(&window), m_window(&window) {}

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // Returning true consumes the event before it reaches its receiver.
        return isUserInput(event->type()) && belongsTo(receiver, m_window);
    }

private:
    QWidget *m_window;
};

} // namespace

BusyGuard::BusyGuard(QWidget &window)
{
    if (window.property(BusyProperty).toBool())
        return;
    m_outermost = true;
    window.setProperty(BusyProperty, true);
    // The filter is a child of the window: if the window goes first, the QPointer becomes null and
    // the destructor returns early.
    m_filter = new InputFilter(window);
    qApp->installEventFilter(m_filter);
}

BusyGuard::~BusyGuard()
{
    if (!m_outermost || !m_filter)
        return;
    // The constructor made the window the filter's parent, so the parent is the window whose mark
    // is cleared.
    auto *window = static_cast<QWidget *>(m_filter->parent());
    window->setProperty(BusyProperty, false);
    qApp->removeEventFilter(m_filter);
    delete m_filter.data();
}

bool BusyGuard::isBusy(const QWidget &window)
{
    return window.property(BusyProperty).toBool();
}

} // namespace tv::tavelin::road
