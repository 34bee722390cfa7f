#pragma once
// Placing controls from their designs: positions and sizes in twips, colours as the designs write
// them (&H00BBGGRR&, or a system colour &H800000nn&), fonts by their design face.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>

class QWidget;

namespace tv::platform {

// 15 twips to the pixel, at 96 dots per inch.
inline constexpr std::int32_t kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel (halves away from zero).
std::int32_t twipsToPixels(std::int32_t twips);
// Pixels to twips.
std::int32_t pixelsToTwips(std::int32_t pixels);
// A length in twips multiplied by a window's scaling ratio, rounded to whole twips (halves away
// from zero), as the scaling stores it back.
std::int32_t scaleTwips(std::int32_t twips, float ratio);

// A design rectangle in twips as a pixel rectangle; each of the four values is converted alone.
QRect twipsRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

// Places and sizes a control from its design in twips (in its container's coordinates).
void placeTwips(QWidget *widget, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
// The same for a scaled window: left and width are multiplied by ratioX, top and height by ratioY.
void placeTwips(QWidget *widget, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                float ratioX, float ratioY);

// A colour as the designs write it: &H00BBGGRR& (blue in the high byte: vbColor(0x00FFFF) is
// yellow), or a system colour &H800000nn& (nn the system colour's number, e.g. &H80000011& grey
// text, &H8000000F& button face, &H80000005& window background, &H80000008& window text). System
// colours take fixed values so the windows look alike on every desktop. An unknown system colour
// gives the button face.
QColor vbColor(std::uint32_t value);
// The colour made from red, green and blue (RGB(r, g, b) of the designs).
QColor rgbColor(int red, int green, int blue);
// The &H00BBGGRR& value of a colour.
std::uint32_t toVbColor(const QColor &colour);

// Common system colours by name.
namespace syscolor {
inline constexpr std::uint32_t ScrollBar = 0x80000000u;
inline constexpr std::uint32_t Desktop = 0x80000001u;
inline constexpr std::uint32_t ActiveTitleBar = 0x80000002u;
inline constexpr std::uint32_t InactiveTitleBar = 0x80000003u;
inline constexpr std::uint32_t MenuBar = 0x80000004u;
inline constexpr std::uint32_t WindowBackground = 0x80000005u;
inline constexpr std::uint32_t WindowFrame = 0x80000006u;
inline constexpr std::uint32_t MenuText = 0x80000007u;
inline constexpr std::uint32_t WindowText = 0x80000008u;
inline constexpr std::uint32_t TitleBarText = 0x80000009u;
inline constexpr std::uint32_t ActiveBorder = 0x8000000Au;
inline constexpr std::uint32_t InactiveBorder = 0x8000000Bu;
inline constexpr std::uint32_t ApplicationWorkspace = 0x8000000Cu;
inline constexpr std::uint32_t Highlight = 0x8000000Du;
inline constexpr std::uint32_t HighlightText = 0x8000000Eu;
inline constexpr std::uint32_t ButtonFace = 0x8000000Fu;
inline constexpr std::uint32_t ButtonShadow = 0x80000010u;
inline constexpr std::uint32_t GrayText = 0x80000011u;
inline constexpr std::uint32_t ButtonText = 0x80000012u;
inline constexpr std::uint32_t InactiveCaptionText = 0x80000013u;
inline constexpr std::uint32_t ButtonHighlight = 0x80000014u;
inline constexpr std::uint32_t DarkShadow3D = 0x80000015u;
inline constexpr std::uint32_t Light3D = 0x80000016u;
inline constexpr std::uint32_t InfoText = 0x80000017u;
inline constexpr std::uint32_t InfoBackground = 0x80000018u;
} // namespace syscolor

// The installed face that stands in for a design face: Arial -> "Liberation Sans", Times New Roman
// -> "Liberation Serif", Courier New -> "Liberation Mono" (same character widths), any other face
// (MS Sans Serif, Verdana, Tahoma, ...) -> "DejaVu Sans". Case does not matter.
QString installedFace(const QString &designFace);
// A font of the designs: face, size in points, bold, italic, underline.
QFont designFont(const QString &designFace, double points, bool bold = false, bool italic = false,
                 bool underline = false);

} // namespace tv::platform
