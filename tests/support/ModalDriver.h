#pragma once
// A driver of the modal dialogs that the code under test shows: each dialog, found by its object
// name, gets the action queued for it once it is ready, as a user would answer it.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace tv::test {

// Runs, on each modal dialog the code under test shows, the action queued for it.
class ModalDriver {
public:
    ModalDriver() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    ~ModalDriver() {
        EXPECT_TRUE(m_queue.empty()) << m_queue.size() << " dialog(s) never shown, first "
                                     << m_queue.front().name.toStdString();
    }

    // Runs on each modal dialog once, when it is first seen.
    std::function<void(QWidget *)> observer;

    // The next modal dialog named `name`: once `ready` holds, `action` runs on it.
    void on(const QString &name, std::function<void(QWidget *)> action, std::function<bool(QWidget *)> ready = {}) {
        m_queue.push_back({name, std::move(action), std::move(ready)});
    }

private:
    struct Step {
        QString name;
        std::function<void(QWidget *)> action;
        std::function<bool(QWidget *)> ready;
    };
    void poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != m_seen && observer) {
            m_seen = modal;
            observer(modal);
        }
        if (!modal || m_queue.empty() || m_running)
            return;
        Step &step = m_queue.front();
        if (modal->objectName() != step.name || (step.ready && !step.ready(modal)))
            return;
        Step taken = std::move(step);
        m_queue.pop_front();
        m_running = true;
        taken.action(modal);
        m_running = false;
    }

    QTimer m_timer;
    QPointer<QWidget> m_seen;
    std::deque<Step> m_queue;
    bool m_running = false;
};

} // namespace tv::test
