#include "platform/Twips.h"

#include <QWidget>

#include <array>
#include <cmath>

namespace tv::platform {

std::int32_t twipsToPixels(std::int32_t twips) {
    const std::int32_t half = kTwipsPerPixel / 2; // 7: 7 twips round down, 8 round up
    if (twips >= 0)
        return (twips + half) / kTwipsPerPixel;
    return -((-twips + half) / kTwipsPerPixel);
}

std::int32_t pixelsToTwips(std::int32_t pixels) {
    return pixels * kTwipsPerPixel;
}

std::int32_t scaleTwips(std::int32_t twips, float ratio) {
    const double scaled = std::round(static_cast<double>(twips) * static_cast<double>(ratio));
    if (scaled > 2147483647.0)
        return 2147483647;
    if (scaled < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(scaled);
}

QRect twipsRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

void placeTwips(QWidget *widget, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    if (widget)
        widget->setGeometry(twipsRect(left, top, width, height));
}

void placeTwips(QWidget *widget, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                float ratioX, float ratioY) {
    placeTwips(widget, scaleTwips(left, ratioX), scaleTwips(top, ratioY), scaleTwips(width, ratioX),
               scaleTwips(height, ratioY));
}

namespace {
// The system colours, by number, in the look of the desktop the programs were drawn on.
constexpr std::array<std::uint32_t, 25> kSystemColours = {
    0xC8D0D4, // 0 scroll bar
    0x984E00, // 1 desktop
    0xE35400, // 2 active title bar
    0xDF967A, // 3 inactive title bar
    0xFFFFFF, // 4 menu bar
    0xFFFFFF, // 5 window background
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 title bar text
    0xC8D0D4, // 10 active border
    0xC8D0D4, // 11 inactive border
    0x808080, // 12 application workspace
    0xC56A31, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xD8E9EC, // 15 button face
    0x99A8AC, // 16 button shadow
    0x99A8AC, // 17 grey text
    0x000000, // 18 button text
    0xF8E4D8, // 19 inactive title bar text
    0xFFFFFF, // 20 button highlight
    0x646F71, // 21 3-D dark shadow
    0xE2EFF1, // 22 3-D light
    0x000000, // 23 tooltip text
    0xE1FFFF, // 24 tooltip background
};
} // namespace

QColor vbColor(std::uint32_t value) {
    std::uint32_t bgr = value & 0x00FFFFFFu;
    if (value & 0x80000000u) {
        const std::uint32_t index = value & 0xFFu;
        bgr = index < kSystemColours.size() ? kSystemColours[index] : kSystemColours[15];
    }
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor rgbColor(int red, int green, int blue) {
    return QColor(red & 0xFF, green & 0xFF, blue & 0xFF);
}

std::uint32_t toVbColor(const QColor &colour) {
    const QColor c = colour.toRgb();
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

QString installedFace(const QString &designFace) {
    const QString face = designFace.trimmed().toLower();
    if (face == QLatin1String("arial"))
        return QStringLiteral("Liberation Sans");
    if (face == QLatin1String("times new roman"))
        return QStringLiteral("Liberation Serif");
    if (face == QLatin1String("courier new"))
        return QStringLiteral("Liberation Mono");
    return QStringLiteral("DejaVu Sans");
}

QFont designFont(const QString &designFace, double points, bool bold, bool italic, bool underline) {
    QFont font(installedFace(designFace));
    if (points > 0)
        font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

} // namespace tv::platform
