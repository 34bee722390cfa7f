// A window made as wide as its title bar needs, and back to its design when its title fits again:
// its controls kept around its middle, the window within its screen.
#include "platform/TitleWidth.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using tv::platform::fitWidthToTitle;
using tv::platform::titleBarWidth;

TEST(TitleWidth, AWindowIsAsWideAsItsTitleNeedsWithinItsScreenAndComesBackToItsDesign) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QString shortTitle = QStringLiteral("Bilan");
    const QString longTitle = QStringLiteral("Bilan pour l'année 2025 de Marie-Hélène CASTELNAU-VILLENEUVE");
    const QString tooLong = longTitle.repeated(4);
    ASSERT_GT(titleBarWidth(tooLong), screen.width());
    const struct {
        const char *what;
        QString title;
        int left; // where the window stands
    } cases[] = {
        {"a title that fits", shortTitle, screen.left() + 100},
        {"a long title", longTitle, screen.center().x() - 100},
        {"a long title near the screen's edge", longTitle, screen.left()},
        {"a long title near the screen's other edge", longTitle, screen.right() + 1 - 200},
        {"a title wider than the screen", tooLong, screen.left() + 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setFixedSize(200, 100);
        window.move(c.left, screen.top());
        auto *label = new QLabel(QStringLiteral("Nom"), &window);
        label->setGeometry(20, 10, 60, 20);
        const int middle = window.x() + window.width() / 2;

        window.setWindowTitle(c.title);
        fitWidthToTitle(&window);
        const int width = std::max(200, std::min(titleBarWidth(c.title), screen.width()));
        EXPECT_EQ(window.width(), width);
        EXPECT_EQ(label->x(), 20 + (width - 200) / 2);
        // Its middle where it stood, unless that would put an edge off the screen: then against that edge.
        const int left =
            std::clamp(middle - width / 2, screen.left(), std::max(screen.left(), screen.right() + 1 - width));
        EXPECT_EQ(window.x(), left);
        EXPECT_GE(window.x(), screen.left());
        EXPECT_LE(window.x() + window.width(), screen.right() + 1);

        // A title that fits: the design back, the controls in their places.
        window.setWindowTitle(shortTitle);
        fitWidthToTitle(&window);
        EXPECT_EQ(window.width(), 200);
        EXPECT_EQ(label->geometry(), QRect(20, 10, 60, 20));
    }
}
