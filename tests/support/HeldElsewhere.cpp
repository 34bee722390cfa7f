/*
 * Forks a child that runs `take` (first dropping to the ordinary user when asked), writes one byte
 * telling whether it holds something, sleeps `holdMs` and exits. The constructor blocks on that
 * byte, and the destructor reaps the child.
 */
#include "support/HeldElsewhere.h"

#include "support/OrdinaryUser.h"

#include <QCoreApplication>

#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

HeldElsewhere::HeldElsewhere(const std::function<Held()> &take, int holdMs, bool asOrdinaryUser) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_child = ::fork();
    if (m_child == 0) {
        ::close(ready[0]);
        Held held;
        if (!asOrdinaryUser || dropToOrdinaryUser())
            held = take();
        const char holding = held ? 1 : 0;
        (void)!::write(ready[1], &holding, 1);
        ::usleep(useconds_t(holdMs) * 1000);
        // _exit runs no destructors, so what was taken is let go here, before the process ends.
        held.reset();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    m_holding = m_child > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
    ::close(ready[0]);
}

HeldElsewhere::~HeldElsewhere() {
    if (m_child > 0)
        ::waitpid(m_child, nullptr, 0);
}

HeldElsewhere::Held holdWork(const QString &dataFolder, tv::platform::FolderWork work, const QString &program) {
    QCoreApplication::setApplicationName(program);
    auto held = std::make_shared<tv::platform::WorkUnderWay>(dataFolder, work, 0);
    return held->held() ? held : nullptr;
}

} // namespace tv::test
