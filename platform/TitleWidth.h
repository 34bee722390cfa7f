#pragma once
// A small window whose title the window manager would cut in the middle ("Maintena…e données"): the
// title bar holds, besides the title, the window's icon and its buttons. Such a window is made wider
// than its design, its controls kept in their places around its middle, so that the title shows
// whole.

#include <QString>

class QWidget;

namespace tv::platform {

// The width (pixels) the title bar of a window needs to show `title` whole: the title in the
// desktop's font, bold as title bars write it, and room for the icon and three buttons beside it.
int titleBarWidth(const QString &title);

// Widens `window`, whose fixed design size is set and whose controls are placed, to the title bar's
// width for its title when that is wider: its controls move right by half the added width, so the
// design stays centred. A window as wide as its title needs is left as it is.
void widenToShowTitle(QWidget *window);

} // namespace tv::platform
