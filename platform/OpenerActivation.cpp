#include "platform/OpenerActivation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tv::platform {

namespace {

// A window of the program as the window manager sees one: neither a menu nor a tooltip.
bool isProgramWindow(const QWidget *w) {
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

// The nearest window among the parents of `window` that is still shown; none when there is none.
QWidget *openerOf(const QWidget *window) {
    for (QWidget *p = window->parentWidget(); p; p = p->window()->parentWidget())
        if (p->window()->isVisible())
            return p->window();
    return nullptr;
}

class OpenerActivation final : public QObject {
public:
    explicit OpenerActivation(QApplication &app) : QObject(&app) {
        app.installEventFilter(this);
        connect(&app, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (window) // the activation has landed somewhere: nothing is owed any more
                m_opener.clear();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Hide && isProgramWindow(w))
            windowHidden(w);
        else if (event->type() == QEvent::Show && isProgramWindow(w))
            m_opener.clear(); // the window shown takes the activation
        return false;
    }

private:
    void windowHidden(QWidget *window) {
        const bool active = window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle();
        if (!active && window != m_opener)
            return; // another application's window, or another window of the program, is active
        m_opener = openerOf(window);
        if (m_opener)
            QTimer::singleShot(0, this, [this] { giveBack(); });
    }

    // The opener stays owed the activation until it lands: hidden in turn before that, it passes the
    // activation on to its own opener.
    void giveBack() {
        if (m_opener && m_opener->isVisible() && QGuiApplication::focusWindow() != m_opener->windowHandle())
            m_opener->activateWindow();
    }

    QPointer<QWidget> m_opener; // the window the activation is owed to
};

} // namespace

void keepOpenersActive() {
    static QPointer<OpenerActivation> installed; // gone with the application object
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app && !installed)
        installed = new OpenerActivation(*app);
}

} // namespace tv::platform
