#pragma once
// The two drawing controls of the window designs: the shape (a rectangle outline drawn over the
// controls it frames) and the line (a segment between two points of its container). Neither takes
// the mouse; both are placed in twips.

#include <QColor>
#include <QWidget>

#include <cstdint>

namespace tv::tavelin {

// A rectangle outline of a given border width, transparent inside unless given a fill colour; its
// corners may be rounded.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    explicit ShapeControl(QWidget *parent = nullptr);

    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);
    QColor borderColor() const { return m_colour; }
    void setBorderColor(const QColor &colour);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &colour); // an invalid colour: transparent inside
    bool rounded() const { return m_rounded; }
    void setRounded(bool rounded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_borderWidth = 1;
    QColor m_colour = Qt::black;
    QColor m_fill;
    bool m_rounded = false;
};

// A segment from (X1, Y1) to (X2, Y2), in twips of its container. The widget covers the segment's
// bounding box; moving an end point moves the widget.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget *parent = nullptr);

    std::int32_t X1() const { return m_x1; }
    std::int32_t Y1() const { return m_y1; }
    std::int32_t X2() const { return m_x2; }
    std::int32_t Y2() const { return m_y2; }
    void setPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);
    QColor borderColor() const { return m_colour; }
    void setBorderColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    std::int32_t m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    int m_borderWidth = 1;
    QColor m_colour = Qt::black;
};

} // namespace tv::tavelin
