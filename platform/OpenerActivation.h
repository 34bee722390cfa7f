#pragma once
// The activation given back to the window that opened a window of the program when that window
// closes. Left to itself, the window manager gives it to whatever window it picks, or to none when two
// windows close one right after the other (a message box, then the dialog that showed it): the program
// then answers no key until the user clicks into one of its windows.

class QWidget;
class QWindow;

namespace tv::platform {

// Whether `w` is a window of the program as the window manager sees one: neither a menu nor a tooltip.
bool isProgramWindow(const QWidget *w);

// The window of the program that `window` shows; none for another kind of window.
QWidget *widgetOf(const QWindow *window);

// From now on, for the whole application: when a window of the program is hidden while it is the
// active window, while the activation was being given back to it, or before the activation reached it
// (shown and hidden at once), its opener (the nearest window among its parents that is still shown)
// is made the active window at the next turn of the event loop, unless another window of the program
// has been shown meanwhile (it takes the activation itself) or the window is shown again. Menus and
// tooltips are no such windows. Calls after the first change nothing.
void keepOpenersActive();

} // namespace tv::platform
