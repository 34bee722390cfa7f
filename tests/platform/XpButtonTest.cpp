// The button control: clicks, mnemonics, and a look of its own on any style.
#include "platform/XpButton.h"
#include "platform/Twips.h"
#include "support/TempProgramFolder.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tv::platform;

// The window is shown and exposed first, so that mouse and key events reach the button.
TEST(XpButtonTest, ClickMouseSpaceAndEnterEmitClickedOnlyWhenEnabled) {
    QWidget window;
    XpButton button(QStringLiteral("&Nouveau bulletin"), &window);
    // 1500 by 330 twips make the button 100 by 22 pixels.
    placeTwips(&button, 360, 60, 1500, 330);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(&button, &QPushButton::clicked);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    // Space and Return act only on the focused button; each of the three ways counts one click.
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 3);

    // Once the button is disabled, neither the mouse nor Return adds a click.
    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 3);
}

// The & in a caption marks the letter of its Alt shortcut and is kept in caption().
TEST(XpButtonTest, CaptionMnemonicGivesAltShortcut) {
    QWidget window;
    XpButton button(QStringLiteral("&Nouveau"), &window);
    XpButton other(QStringLiteral("En&registrer"), &window);
    other.move(0, 40);
    EXPECT_EQ(button.caption(), QStringLiteral("&Nouveau"));
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
    EXPECT_EQ(other.shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));

    window.show();
    window.activateWindow();
    // The shortcut is sent to the window, not the button, so the test first waits for the window
    // to become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(&other, &QPushButton::clicked);
    QTest::keyClick(window.windowHandle(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }, 2000)); // a shortcut clicks a moment later

    // Changing the caption moves the shortcut to the newly marked letter.
    other.setCaption(QStringLiteral("&Enregistrer"));
    EXPECT_EQ(other.shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
}

// Only border style 1 with button style 1 or 3 draws a black outline, checked at the top-left
// pixel. The back colour fills the face in every case.
TEST(XpButtonTest, PaintsBackColourAndBorderOfItsStyle) {
    const struct {
        int style, border;
        bool outlined;
    } cases[] = {{1, 1, true}, {1, 0, false}, {2, 0, false}, {3, 0, false}, {3, 1, true}};
    for (const auto &c : cases) {
        XpButton b(QStringLiteral("<<"));
        b.setButtonStyle(c.style);
        b.setBorderStyle(c.border);
        b.setBackColor(rgbColor(190, 90, 40));
        b.resize(40, 20);
        // Grabbed without being shown, at the 40 by 20 size set just before.
        const QImage img = b.grab().toImage();
        // The face, away from edges and caption.
        EXPECT_EQ(img.pixelColor(4, 10), QColor(190, 90, 40)) << c.style << "/" << c.border;
        EXPECT_EQ(img.pixelColor(0, 0) == QColor(0, 0, 0), c.outlined) << c.style << "/" << c.border;
    }
}

TEST(XpButtonTest, DisabledCaptionIsGreyed) {
    XpButton b(QStringLiteral("XXXX"));
    b.setBackColor(QColor(255, 255, 255));
    b.setForeColor(QColor(0, 0, 0));
    b.resize(80, 24);
    // The darkest grey level inside the button, four pixels in from each edge, so the border does
    // not count and only the caption can be dark.
    const auto darkest = [&] {
        const QImage img = b.grab().toImage();
        int minimum = 255;
        for (int y = 4; y < img.height() - 4; ++y)
            for (int x = 4; x < img.width() - 4; ++x)
                minimum = std::min(minimum, qGray(img.pixel(x, y)));
        return minimum;
    };
    // Enabled, the black caption comes near black; disabled, its darkest level lies between 100
    // and 200.
    EXPECT_LT(darkest(), 40);
    b.setEnabled(false);
    const int disabled = darkest();
    EXPECT_GT(disabled, 100);
    EXPECT_LT(disabled, 200);
}

TEST(XpButtonTest, ScreenshotOfTheStyles) {
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, vbColor(0x80000011));
    window.setPalette(pal);
    // 11130 by 1200 twips make the window 742 by 80 pixels.
    window.resize(twipsToPixels(11130), twipsToPixels(1200));

    // Each button is made a child of the window, which owns and deletes it; placeTwips is given no
    // scaling ratio here.
    const auto make = [&](const QString &caption, int style, int border, const QColor &back, int left, int top,
                          int width, int height) {
        auto *b = new XpButton(caption, &window);
        b->setButtonStyle(style);
        b->setBorderStyle(border);
        b->setBackColor(back);
        placeTwips(b, left, top, width, height);
        return b;
    };
    const QColor command = rgbColor(235, 225, 210);
    make(QStringLiteral("&Nouveau bulletin"), 1, 1, command, 360, 60, 1500, 330);
    make(QStringLiteral("&Modifier bulletin"), 1, 1, command, 2040, 60, 1500, 330);
    // The buttons cover each look: one disabled, fore and back colours set, border styles 0 and 1,
    // and a style 2 button with a picture and no caption.
    make(QStringLiteral("En&registrer"), 1, 1, command, 360, 405, 1500, 330)->setEnabled(false);
    make(QStringLiteral("&Voir et modifier les taux"), 1, 1, command, 8760, 240, 1995, 330);
    const QColor nav = rgbColor(190, 90, 40);
    make(QStringLiteral("<<"), 3, 0, nav, 480, 840, 330, 255);
    make(QStringLiteral("<"), 3, 0, nav, 840, 840, 255, 255);
    make(QStringLiteral(">"), 3, 0, nav, 1380, 840, 255, 255);
    make(QStringLiteral(">>"), 3, 0, nav, 1680, 840, 330, 255);
    make(QStringLiteral("Base CSG / RDS"), 3, 1, rgbColor(230, 190, 160), 3120, 780, 1875, 300);
    auto *green = make(QStringLiteral("Réparer et compacter"), 1, 1, rgbColor(0, 128, 0), 5400, 780, 2055, 300);
    green->setForeColor(Qt::white);
    QPixmap pic(16, 16);
    pic.fill(Qt::darkBlue);
    make(QString(), 2, 0, vbColor(0x80000011), 10245, 700, 405, 405)->setPicture(pic);

    // In the test's own folder (another user of the machine runs the suite too), or where
    // TV_SCREENSHOT_DIR says, for a look.
    tv::test::TempProgramFolder tmp;
    const QString wanted = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    // The temporary folder is removed when the test ends, so the picture stays only where
    // TV_SCREENSHOT_DIR points.
    const QString path = (wanted.isEmpty() ? tmp.root() : wanted) + QStringLiteral("/xpbutton.png");
    ASSERT_TRUE(tv::test::saveScreenshot(&window, path));
}
