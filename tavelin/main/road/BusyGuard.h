#pragma once
// While a command of the main window runs, the user's input to that window is dropped: events that
// the command lets run (a list refill, a notice) can start no second command in the middle of it.
// The modal dialogs the command shows take their input as usual.

#include <QPointer>

class QObject;
class QWidget;

namespace tv::tavelin::road {

class BusyGuard {
public:
    explicit BusyGuard(QWidget &window);
    ~BusyGuard();
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    // True while a guard of `window` is in force.
    static bool isBusy(const QWidget &window);

private:
    QPointer<QObject> m_filter;
    bool m_outermost = false;
};

} // namespace tv::tavelin::road
