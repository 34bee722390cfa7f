#include "platform/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

namespace tv::platform {

int titleBarWidth(const QString &title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon and three buttons of the bar, their margins and the padding around the title take
    // up to eight times the height of a line (measured under a usual window manager), and a line more
    // for fonts that differ from the window manager's.
    return metrics.horizontalAdvance(title) + 9 * metrics.height();
}

void widenToShowTitle(QWidget *window) {
    const int design = window->width();
    const int wanted = titleBarWidth(window->windowTitle());
    if (wanted <= design)
        return;
    const int shift = (wanted - design) / 2;
    window->setFixedWidth(wanted);
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!control->isWindow())
            control->move(control->x() + shift, control->y());
}

} // namespace tv::platform
