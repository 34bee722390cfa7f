#include "platform/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace tv::platform {

namespace {

constexpr const char *kDesignWidth = "tvTitleDesignWidth";
constexpr const char *kShift = "tvTitleShift";

} // namespace

int titleBarWidth(const QString &title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon and three buttons of the bar, their margins and the padding around the title take
    // up to eight times the height of a line (measured under a usual window manager), and a line more
    // for fonts that differ from the window manager's.
    return metrics.horizontalAdvance(title) + 9 * metrics.height();
}

void fitWidthToTitle(QWidget *window, const std::function<void(QWidget *, int)> &moveControl) {
    if (!window->property(kDesignWidth).isValid())
        window->setProperty(kDesignWidth, window->width());
    const int design = window->property(kDesignWidth).toInt();
    const QScreen *screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    int wanted = titleBarWidth(window->windowTitle());
    if (screen)
        wanted = std::min(wanted, room.width());
    const int width = std::max(design, wanted);
    const int before = window->width();
    if (width == before)
        return;
    const int shift = (width - design) / 2;
    const int dx = shift - window->property(kShift).toInt();
    window->setProperty(kShift, shift);
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(width);
    else
        window->resize(width, window->height());
    int x = window->x() - (width - before) / 2;
    if (screen)
        x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - width));
    window->move(x, window->y());
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        if (moveControl)
            moveControl(control, dx);
        else
            control->move(control->x() + dx, control->y());
    }
}

void widenToShowTitle(QWidget *window) {
    fitWidthToTitle(window);
}

} // namespace tv::platform
