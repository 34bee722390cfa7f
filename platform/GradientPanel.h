#pragma once
// The maker's gradient panel: a panel painted with a vertical gradient from a top colour to a bottom
// colour, with a caption centred at its top in the panel's font. Reports the mouse moving over the
// panel itself (not over its child controls).

#include <QColor>
#include <QWidget>

namespace tv::platform {

class GradientPanel : public QWidget {
    Q_OBJECT
public:
    explicit GradientPanel(QWidget *parent = nullptr);

    void setColours(const QColor &top, const QColor &bottom);
    QColor topColour() const { return m_top; }
    QColor bottomColour() const { return m_bottom; }

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setCaptionColour(const QColor &colour);

signals:
    void mouseMoved(const QPoint &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QColor m_top = Qt::white;
    QColor m_bottom = Qt::white;
    QColor m_captionColour = Qt::white;
    QString m_caption;
};

} // namespace tv::platform
