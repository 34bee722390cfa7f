#include "platform/TwipsPainter.h"

#include "platform/PageSurface.h"
#include "platform/Twips.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>

#include <algorithm>

namespace tv::platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// The lines of a text split at its line breaks ("\r\n", a lone "\r" or a lone "\n").
QStringList linesOf(const QString &text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n?|\n"));
    return text.split(breaks);
}

// Measures are taken on a reference device of ten dots per twip, whatever the device drawn on, so
// that a picture at screen resolution and a printer place every item at the same twips.
constexpr double kReferenceDotsPerTwip = 10.0;

QPaintDevice *referenceDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(kTwipsPerInch * kReferenceDotsPerTwip / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace

TwipsPainter::TwipsPainter(PageSurface &surface) : m_surface(surface) {}

double TwipsPainter::scaleWidth() const {
    return m_surface.scaleWidthTwips();
}

double TwipsPainter::scaleHeight() const {
    return m_surface.scaleHeightTwips();
}

double TwipsPainter::width() const {
    return m_surface.widthTwips();
}

bool TwipsPainter::isPrinter() const {
    return m_surface.isPrinter();
}

void TwipsPainter::setFontName(const QString &designFace) {
    m_face = designFace;
}
void TwipsPainter::setFontSize(double points) {
    if (points > 0)
        m_points = points;
}
void TwipsPainter::setFontBold(bool on) {
    m_bold = on;
}
void TwipsPainter::setFontItalic(bool on) {
    m_italic = on;
}
void TwipsPainter::setFontUnderline(bool on) {
    m_underline = on;
}

QFont TwipsPainter::currentFont() const {
    QFont font = designFont(m_face, m_points, m_bold, m_italic, m_underline);
    // Unhinted advances: widths scale with the resolution, so the preview and the printed page
    // place every item at the same twips.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void TwipsPainter::setDrawWidth(int pixels) {
    m_drawWidth = std::max(1, pixels);
}

double TwipsPainter::textWidth(const QString &text) const {
    const QFontMetricsF metrics(currentFont(), referenceDevice());
    double widest = 0;
    for (const QString &line : linesOf(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest / kReferenceDotsPerTwip;
}

double TwipsPainter::lineHeight() const {
    const QFontMetricsF metrics(currentFont(), referenceDevice());
    return metrics.lineSpacing() / kReferenceDotsPerTwip;
}

double TwipsPainter::columnWidth() const {
    // Weights per thousand of the lower-case letters a to z and the blank.
    static constexpr int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6,  35, 20, 56,
                                        56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2,  166};
    const QFontMetricsF metrics(currentFont(), referenceDevice());
    double sum = 0;
    for (int i = 0; i < 26; ++i)
        sum += weights[i] * metrics.horizontalAdvance(QChar(u'a' + i));
    sum += weights[26] * metrics.horizontalAdvance(QChar(u' '));
    return sum / 1000.0 / kReferenceDotsPerTwip;
}

double TwipsPainter::toDeviceX(double x) const {
    return (x - m_scaleLeft) * m_surface.dpiX() / kTwipsPerInch;
}

double TwipsPainter::toDeviceY(double y) const {
    return y * m_surface.dpiY() / kTwipsPerInch;
}

void TwipsPainter::breakPageIfFull() {
    if (m_breakMargin < 0 || m_measuring)
        return;
    if (currentY + lineHeight() > scaleHeight() - m_breakMargin && currentY > 0) {
        const double x = currentX;
        if (newPage()) {
            currentX = x;
            currentY = m_breakMargin;
        }
    }
}

void TwipsPainter::writeSegment(const QString &text) {
    if (text.isEmpty())
        return;
    breakPageIfFull();
    if (m_measuring) {
        currentX += textWidth(text);
        return;
    }
    // Drawn at the size it has on the reference device, scaled down to this one. Fonts are made at
    // whole pixel sizes: drawn directly, a 10-point text at screen resolution (13,3 pixels) would
    // come out at 13 pixels, a few per cent narrower than measured and than on the printer.
    QPainter &p = m_surface.painter();
    const double reference = kTwipsPerInch * kReferenceDotsPerTwip;
    const double sx = m_surface.dpiX() / reference;
    const double sy = m_surface.dpiY() / reference;
    QFont font = currentFont();
    font.setPointSizeF(font.pointSizeF() / sy);
    p.save();
    p.translate(toDeviceX(currentX), toDeviceY(currentY));
    p.scale(sx, sy);
    p.setFont(font);
    p.setPen(QPen(Qt::black));
    p.drawText(QPointF(0, QFontMetricsF(font, p.device()).ascent()), text);
    p.restore();
    currentX += textWidth(text);
}

void TwipsPainter::print(const QString &text) {
    const QStringList lines = linesOf(text);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            endLine();
        writeSegment(lines.at(i));
    }
}

void TwipsPainter::endLine() {
    currentY += lineHeight();
    currentX = 0;
}

void TwipsPainter::printLine(const QString &text) {
    print(text);
    endLine();
}

void TwipsPainter::column(int n) {
    const double x = (std::max(n, 1) - 1) * columnWidth();
    if (currentX > x)
        endLine();
    currentX = x;
}

void TwipsPainter::line(double x1, double y1, double x2, double y2, const QColor &colour) {
    if (m_measuring)
        return;
    QPainter &p = m_surface.painter();
    QPen pen(colour);
    pen.setWidthF(m_drawWidth);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2)));
}

void TwipsPainter::box(double x1, double y1, double x2, double y2, const QColor &colour) {
    if (m_measuring)
        return;
    QPainter &p = m_surface.painter();
    const QRectF rect = QRectF(QPointF(toDeviceX(x1), toDeviceY(y1)), QPointF(toDeviceX(x2), toDeviceY(y2))).normalized();
    p.fillRect(rect, colour);
}

bool TwipsPainter::newPage() {
    if (!m_surface.newPage())
        return false;
    currentX = 0;
    currentY = 0;
    return true;
}

int TwipsPainter::pageCount() const {
    return m_surface.pageCount();
}

} // namespace tv::platform
