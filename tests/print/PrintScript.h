#pragma once
// ModalScript, which answers the program's own modal windows of a print (copies dialog, preview,
// printing notice) in the order they come, and readNotice, which reads the printing notice as a user
// does; for the payslip's print and the annual summary's.

#include "tavelin/print/FrmImprime.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace tv::test {

// Answers the next modal windows in order: then<FrmCopies>([](FrmCopies &d) { ... }) acts on the
// copies dialog when it shows. A modal window of another kind, or one more than scripted, fails the
// test and is closed. Steps never reached fail the test when the script is destroyed.
class ModalScript {
public:
    ModalScript() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    ~ModalScript() {
        m_timer.stop();
        for (const Step &s : m_steps)
            ADD_FAILURE() << "modal window never shown: " << s.className;
    }
    template <class T> ModalScript &then(std::function<void(T &)> act = {}) {
        m_steps.push_back({T::staticMetaObject.className(), [act](QWidget *w) {
                               if (act)
                                   act(*static_cast<T *>(w));
                           }});
        return *this;
    }
    int pending() const { return int(m_steps.size()); }

private:
    struct Step {
        const char *className;
        std::function<void(QWidget *)> act;
    };
    void poll() {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == m_last)
            return;
        m_last = w;
        if (m_steps.empty() || !w->inherits(m_steps.front().className)) {
            ADD_FAILURE() << "unexpected modal window " << w->metaObject()->className();
            QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step.act(w);
    }
    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_last;
};

// Acts on the printing notice as the user does: records its text as it is said (without the line
// breaks of a long name or path) in `text`; a notice on a printer closes itself; one naming a PDF file (no printer set)
// must stay until the user has seen it, and is then closed by a key.
inline std::function<void(tv::tavelin::FrmImprime &)> readNotice(QString *text = nullptr, bool onPrinter = false) {
    return [text, onPrinter](tv::tavelin::FrmImprime &n) {
        if (text)
            *text = n.LblImprime->accessibleName();
        if (onPrinter)
            return;
        QTest::qWait(50); // many times the notice's timer in the tests
        EXPECT_TRUE(n.isVisible()) << "the notice naming a file went by before it was seen";
        QTest::keyClick(&n, Qt::Key_Space);
    };
}

} // namespace tv::test
