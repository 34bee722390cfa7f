#pragma once
// The persistent picture of a window: a picture drawn behind its controls at every repaint, as the
// background effects of the windows leave it.

#include <QPixmap>

class QWidget;

namespace tv::tavelin {

// Makes `picture` the window's persistent picture (replacing an earlier one) and repaints it.
void setPersistentPicture(QWidget *window, const QPixmap &picture);

// The window's persistent picture; a null pixmap when it has none.
QPixmap persistentPicture(const QWidget *window);

// The client area of a window, where its background pictures go: the central widget of a main
// window (below its menu bar), the window itself otherwise.
QWidget *clientArea(QWidget *window);

} // namespace tv::tavelin
