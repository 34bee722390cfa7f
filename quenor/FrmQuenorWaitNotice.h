#pragma once
// What the maintenance program's window shows while it waits for another program's work in the data
// folder (see WorkBesideEvents.h): its label, over the whole window in a smaller font, says what it
// waits for and how long at most, and its buttons are out of reach (hidden and disabled, so that the
// text has the window to itself). All is as it was once the notice ends.

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tv::quenor {

class WaitNotice {
public:
    // `label` tells the wait; `commands` are out of reach meanwhile. Nothing changes until tell().
    WaitNotice(QLabel *label, const QList<QWidget *> &commands);
    ~WaitNotice();
    WaitNotice(const WaitNotice &) = delete;
    WaitNotice &operator=(const WaitNotice &) = delete;

    // The wait for the work `otherWork` (WorkUnderWay::otherWork) begins.
    void tell(const QString &otherWork);

private:
    struct Command {
        QWidget *widget = nullptr;
        bool hidden = false;
        bool enabled = true;
    };

    QLabel *m_label;
    QList<Command> m_commands;
    bool m_told = false;
    // The label as it was.
    QString m_text;
    QRect m_geometry;
    QFont m_font;
    Qt::Alignment m_alignment;
    bool m_wordWrap = false;
    QPointer<QWidget> m_focus;
};

} // namespace tv::quenor
