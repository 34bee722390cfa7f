/*
 * Draws the shapes and lines of the window designs as widgets that let the mouse through and paint
 * no system background. Each setter stores its value and repaints. LineControl's point and width
 * setters also call place(), which turns the twip end points into pixels and moves and resizes the
 * widget around them; paintEvent then draws relative to that position.
 */
#include "tavelin/main/DesignShapes.h"

#include "platform/Twips.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace tv::tavelin {

using tv::platform::twipsToPixels;

ShapeControl::ShapeControl(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ShapeControl::setBorderWidth(int pixels) {
    // A width under 1 becomes 1.
    m_borderWidth = std::max(1, pixels);
    update();
}

void ShapeControl::setBorderColor(const QColor &colour) {
    m_colour = colour;
    update();
}

void ShapeControl::setFillColor(const QColor &colour) {
    m_fill = colour;
    update();
}

void ShapeControl::setRounded(bool rounded) {
    m_rounded = rounded;
    update();
}

void ShapeControl::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QPen pen(m_colour, m_borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    // The outline lies inside the control's rectangle, as the designs draw it.
    const qreal half = m_borderWidth / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    if (m_rounded) {
        p.setRenderHint(QPainter::Antialiasing);
        // The corner radius is a sixth of the shorter side: a 120 by 60 pixel outline gets 10
        // pixels.
        const qreal radius = std::min(outline.width(), outline.height()) / 6.0;
        p.drawRoundedRect(outline, radius, radius);
    } else {
        p.drawRect(outline);
    }
}

LineControl::LineControl(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineControl::setPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void LineControl::setBorderWidth(int pixels) {
    m_borderWidth = std::max(1, pixels);
    // The width sets the padding around the segment, so the widget is placed again and not just
    // repainted.
    place();
}

void LineControl::setBorderColor(const QColor &colour) {
    m_colour = colour;
    update();
}

void LineControl::place() {
    const int ax = twipsToPixels(m_x1), ay = twipsToPixels(m_y1);
    const int bx = twipsToPixels(m_x2), by = twipsToPixels(m_y2);
    // The box is padded by the pen width on each side, plus one pixel, so thick ends and straight
    // lines still fit: (10,20)-(10,50) px with width 2 gives (8, 18, 5, 35).
    const int pad = m_borderWidth;
    setGeometry(std::min(ax, bx) - pad, std::min(ay, by) - pad, std::abs(ax - bx) + 2 * pad + 1,
                std::abs(ay - by) + 2 * pad + 1);
    update();
}

void LineControl::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setPen(QPen(m_colour, m_borderWidth, Qt::SolidLine, Qt::FlatCap));
    // The end points are in the container's pixels; subtracting the widget's position maps them
    // into its own.
    const QPoint origin = pos();
    p.drawLine(QPoint(twipsToPixels(m_x1), twipsToPixels(m_y1)) - origin,
               QPoint(twipsToPixels(m_x2), twipsToPixels(m_y2)) - origin);
}

} // namespace tv::tavelin
