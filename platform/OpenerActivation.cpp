#include "platform/OpenerActivation.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tv::platform {

bool isProgramWindow(const QWidget *w) {
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip;
}

QWidget *widgetOf(const QWindow *window) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

namespace {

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
            if (!window)
                return;
            // The activation has landed somewhere: nothing is owed any more, unless it landed on a
            // window hidden meanwhile (shown and hidden before the activation reached it).
            m_opener.clear();
            m_awaited.clear();
            if (QWidget *landed = widgetOf(window); landed && !landed->isVisible() && isProgramWindow(landed))
                owedTo(openerOf(landed));
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Hide && isProgramWindow(w)) {
            windowHidden(w);
        } else if (event->type() == QEvent::Show && isProgramWindow(w)) {
            m_opener.clear(); // the window shown takes the activation
            m_awaited = w;
        }
        return false;
    }

private:
    void windowHidden(QWidget *window) {
        const bool active = window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle();
        // Shown and hidden again before the activation reached it: the activation it took from its
        // opener is owed to the opener all the same.
        const bool awaited = window == m_awaited;
        if (awaited)
            m_awaited.clear();
        if (!active && !awaited && window != m_opener)
            return; // another application's window, or another window of the program, is active
        owedTo(openerOf(window));
    }

    // One request at a time: a second one would land after the window shown next.
    void owedTo(QWidget *opener) {
        m_opener = opener;
        if (!m_opener || m_giveBackPending)
            return;
        m_giveBackPending = true;
        QTimer::singleShot(0, this, [this] {
            m_giveBackPending = false;
            giveBack();
        });
    }

    // The opener stays owed the activation until it lands: hidden in turn before that, it passes the
    // activation on to its own opener.
    // A modal window shown meanwhile (the opener's own dialog) is where the activation belongs.
    void giveBack() {
        if (!m_opener)
            return;
        QWidget *target = QApplication::activeModalWidget();
        if (!target || !target->isVisible())
            target = m_opener;
        if (target->isVisible() && QGuiApplication::focusWindow() != target->windowHandle())
            target->activateWindow();
    }

    QPointer<QWidget> m_opener;  // the window the activation is owed to
    QPointer<QWidget> m_awaited; // shown last, the activation not yet landed on it
    bool m_giveBackPending = false;
};

} // namespace

void keepOpenersActive() {
    static QPointer<OpenerActivation> installed; // gone with the application object
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app && !installed)
        installed = new OpenerActivation(*app);
}

} // namespace tv::platform
