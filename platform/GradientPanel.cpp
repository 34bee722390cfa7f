/*
 * Paints the panel as a vertical gradient from its top colour to its bottom colour, with any
 * caption drawn over it, and turns each mouse move over the panel into a mouseMoved signal.
 */
#include "platform/GradientPanel.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace tv::platform {

// Mouse tracking makes moves reach mouseMoveEvent even with no button held.
GradientPanel::GradientPanel(QWidget *parent) : QWidget(parent) { setMouseTracking(true); }

void GradientPanel::setColours(const QColor &top, const QColor &bottom) {
    m_top = top;
    m_bottom = bottom;
    update();
}

void GradientPanel::setCaption(const QString &caption) {
    m_caption = caption;
    update();
}

void GradientPanel::setCaptionColour(const QColor &colour) {
    m_captionColour = colour;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The gradient is rebuilt on each paint from the current height, so stop 0 is the top edge and
    // stop 1 the bottom edge after any resize.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    painter.fillRect(rect(), gradient);
    if (!m_caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(m_captionColour);
        // The caption keeps a 4-pixel margin from every edge.
        painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop, m_caption);
    }
}

void GradientPanel::mouseMoveEvent(QMouseEvent *event) {
    // Passed on to QWidget afterwards, so its default handling still runs.
    emit mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

} // namespace tv::platform
