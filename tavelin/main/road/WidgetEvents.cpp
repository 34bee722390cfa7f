/*
 * Hands events of one type on a widget to a function, through a filter object parented to that
 * widget so that it is deleted with it. onClick and onMouseMove build on onEvent and always return
 * false, so the widget still receives and handles the event itself.
 */
#include "tavelin/main/road/WidgetEvents.h"

#include <QMouseEvent>
#include <QWidget>

namespace tv::tavelin::road {

namespace {

class EventHandler : public QObject {
public:
    EventHandler(QWidget *widget, QEvent::Type type, std::function<bool(QEvent *)> handler)
        : QObject(widget), m_type(type), m_handler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Other event types, and matching ones the handler declines, pass on to the widget
        // untouched.
        return event->type() == m_type && m_handler(event);
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent *)> m_handler;
};

} // namespace

void onEvent(QWidget *widget, QEvent::Type type, std::function<bool(QEvent *)> handler)
{
    if (widget)
        new EventHandler(widget, type, std::move(handler));
}

void onClick(QWidget *widget, std::function<void()> handler)
{
    onEvent(widget, QEvent::MouseButtonRelease, [handler = std::move(handler)](QEvent *event) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            handler();
        return false;
    });
}

void onMouseMove(QWidget *widget, std::function<void()> handler)
{
    if (!widget)
        return;
    // Without mouse tracking, Qt sends MouseMove only while a button is held down.
    widget->setMouseTracking(true);
    onEvent(widget, QEvent::MouseMove, [handler = std::move(handler)](QEvent *) {
        handler();
        return false;
    });
}

} // namespace tv::tavelin::road
