#pragma once
// A small window whose title the window manager would cut in the middle ("Maintena…e données"): the
// title bar holds, besides the title, the window's icon and its buttons. Such a window is made wider
// than its design, its controls kept in their places around its middle, so that the title shows
// whole.

#include <QString>

#include <functional>

class QWidget;

namespace tv::platform {

// The width (pixels) the title bar of a window needs to show `title` whole: the title in the
// desktop's font, bold as title bars write it, and room for the icon and three buttons beside it.
int titleBarWidth(const QString &title);

// Gives `window`, whose design size is set and whose controls are placed, the width its title bar
// needs for its title when that is wider than its design width (as far as its screen is wide), else
// its design width: its controls move by half the width added, so the design stays centred, and
// the window keeps its own middle where it stands, within its screen. The design width is the
// window's width at the first call; call again when the title changes (a title that fits gives the
// design back). `moveControl` moves a control of the window by `dx` pixels (QWidget::move when not
// given), for controls that place themselves from coordinates of their own.
void fitWidthToTitle(QWidget *window, const std::function<void(QWidget *control, int dx)> &moveControl = {});

// The same, once, for a window whose title does not change.
void widenToShowTitle(QWidget *window);

} // namespace tv::platform
