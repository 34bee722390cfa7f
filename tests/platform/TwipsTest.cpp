// Placing controls from twips designs, and the colours and fonts of the designs.
#include "platform/Twips.h"

#include <QFontInfo>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tv::platform;

// Twips become pixels at 15 to a pixel, rounded half away from zero. 7/15 is 0.47 and gives 0,
// 8/15 is 0.53 and gives 1, 23/15 is 1.53 and gives 2, and -8/15 gives -1. The two-billion case
// checks that the result stays exact, 133333333, with no overflow.
TEST(TwipsTest, TwipsToPixelsRoundsToTheNearestPixel) {
    const struct {
        std::int32_t twips, pixels;
    } cases[] = {{0, 0},      {7, 0},       {8, 1},        {15, 1}, {22, 1},  {23, 2},         {330, 22},
                 {1500, 100}, {11130, 742}, {24000, 1600}, {-7, 0}, {-8, -1}, {-20000, -1333}, {2000000000, 133333333}};
    for (const auto &c : cases)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    // The way back multiplies by 15: 742 pixels are 11130 twips.
    EXPECT_EQ(pixelsToTwips(742), 11130);
}

TEST(TwipsTest, ScaledPlacementMultipliesEachAxisByItsRatio) {
    EXPECT_EQ(scaleTwips(255, 1.5f), 383); // 382.5: half away from zero
    EXPECT_EQ(scaleTwips(-255, 1.5f), -383);
    EXPECT_EQ(scaleTwips(9000, 1.0f), 9000);

    QWidget parent;
    QWidget child(&parent);
    // Each twips value is divided by 15: 360, 60, 1500 and 330 twips give 24, 4, 100 and 22
    // pixels.
    placeTwips(&child, 360, 60, 1500, 330);
    EXPECT_EQ(child.geometry(), QRect(24, 4, 100, 22));
    // The horizontal ratio scales left and width, and the vertical one scales top and height. 360
    // × 1.5 = 540 twips, 36 pixels; 60 × 2 = 120 twips, 8 pixels; 1500 × 1.5 = 2250, 150 pixels;
    // 330 × 2 = 660, 44 pixels.
    placeTwips(&child, 360, 60, 1500, 330, 1.5f, 2.0f);
    EXPECT_EQ(child.geometry(), QRect(36, 8, 150, 44));
}

// Values without the top bit hold blue, green and red, from the high byte to the low. Values with
// it name system colours, and an unknown one falls back to the button face.
TEST(TwipsTest, DesignColours) {
    const struct {
        std::uint32_t value;
        QColor colour;
    } cases[] = {
        {0x0000FFFF, QColor(255, 255, 0)},                                        // yellow
        {0x000000FF, QColor(255, 0, 0)},                                          // red in the low byte
        {0x00FF0000, QColor(0, 0, 255)},                                          // blue in the high byte
        {0x00D7FFFF, QColor(255, 255, 215)},                                      // light yellow
        {0x00C00000, QColor(0, 0, 192)},     {0x80000011, QColor(172, 168, 153)}, // grey text
        {0x8000000F, QColor(236, 233, 216)},                                      // button face
        {0x80000005, QColor(255, 255, 255)},                                      // window background
        {0x80000008, QColor(0, 0, 0)},                                            // window text
        {0x80000063, QColor(236, 233, 216)},                                      // unknown system colour: button face
    };
    for (const auto &c : cases)
        EXPECT_EQ(vbColor(c.value), c.colour) << std::hex << c.value;
    EXPECT_EQ(rgbColor(190, 90, 40), QColor(190, 90, 40));
    // Back to a design value: red 190 is BE in the low byte, green 90 is 5A, and blue 40 is 28 in
    // the high byte.
    EXPECT_EQ(toVbColor(QColor(190, 90, 40)), 0x00285ABEu);
    EXPECT_EQ(vbColor(toVbColor(QColor(242, 213, 70))), QColor(242, 213, 70));
}

TEST(TwipsTest, DesignFacesMapToInstalledFonts) {
    const struct {
        const char *design, *installed;
    } cases[] = {{"Arial", "Liberation Sans"},     {"Times New Roman", "Liberation Serif"},
                 {"arial", "Liberation Sans"},     {"Courier New", "Liberation Mono"},
                 {"MS Sans Serif", "DejaVu Sans"}, {"Verdana", "DejaVu Sans"},
                 {"Tahoma", "DejaVu Sans"}};
    // The mapping ignores case, and QFontInfo checks that the mapped face is installed and really
    // used.
    for (const auto &c : cases) {
        EXPECT_EQ(installedFace(QString::fromLatin1(c.design)), QString::fromLatin1(c.installed)) << c.design;
        // The face is really there: the font resolves to it.
        EXPECT_EQ(QFontInfo(designFont(QString::fromLatin1(c.design), 9)).family(), QString::fromLatin1(c.installed))
            << c.design;
    }
    // The fractional size and each style flag given are kept.
    const QFont f = designFont(QStringLiteral("Arial"), 8.25, true, true, true);
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 8.25);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
}
