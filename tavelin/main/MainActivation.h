#pragma once
// The activation of the main window: each time it becomes the program's active window it gives the
// rate and money boxes their number format; once per run it shows the warning about the CSG base
// integration when the computation asked for it; once after an installation or update it opens the
// read-me (after that warning, so that it stands in front) and deletes the update program; then the
// focus goes to the focus button, leaving the box that held it.

#include <QObject>
#include <QString>

class QWidget;
class QWindow;

namespace tv::tavelin {

class FrmTavelin;
struct TavelinState;

// Whether `window`, become the active window, is another of the program's windows than `main`: a
// dialog, a report window. Neither a box of the services (message or input box, picker), nor a window
// that stands in for another application (the help window, which shows the help and the documents as
// the system's viewers would), nor a popup (menu, tooltip) is one; no window (another program active)
// neither.
bool isAnotherProgramWindow(const QWidget *window, const QWidget *main);

// Follows the windows that become active, so that the main window knows when it becomes the active
// window of the program again after another of its windows: that is when its activation runs. The end
// of one of its own message boxes, or the return from another program, is no such time: the focus
// then stays where the box's rule put it.
class ActivationWatch : public QObject {
public:
    explicit ActivationWatch(QWidget &main);
    // The main window has become active: true the first time, and when another of the program's
    // windows was active since the last time.
    bool backFromAnotherWindow();

private:
    void noteActive(QWindow *window);

    QWidget &m_main;
    bool m_otherWindowActive = true;
};

// The whole activation, run by the main window when it becomes active. Does nothing while the close
// is running or while an activation is already under way.
void activateMainWindow(FrmTavelin &frm, TavelinState &state);

// The warning shown once per run when a payslip of March 2009 or later integrates the employer's
// PREVOYANCE contribution into the CSG base without its list of lines.
QString csgWarningText();

} // namespace tv::tavelin
