#include "quenor/WorkBesideEvents.h"

#include <QEventLoop>

#include <exception>
#include <thread>

namespace tv::quenor {

using tv::platform::WorkUnderWay;

std::unique_ptr<WorkUnderWay> takeWorkBesideEvents(const QString &dataFolder, tv::platform::FolderWork work,
                                                   const std::function<void(const QString &)> &waiting) {
    auto atOnce = std::make_unique<WorkUnderWay>(dataFolder, work, 0);
    if (atOnce->held() || atOnce->lockUnusable())
        return atOnce;
    atOnce.reset();

    // The waiting thread only waits and takes the lock (which is the process's, whichever thread took
    // it); nothing of this program takes a work meanwhile, its window's commands being out of reach.
    // What it tells goes through this loop, whose undelivered calls go with it.
    QEventLoop loop;
    const auto relayed = [&loop, waiting](const QString &otherWork) {
        QMetaObject::invokeMethod(
            &loop, [waiting, otherWork] { waiting(otherWork); }, Qt::QueuedConnection);
    };
    std::unique_ptr<WorkUnderWay> taken;
    std::exception_ptr failure;
    std::thread waiter([&] {
        try {
            taken = std::make_unique<WorkUnderWay>(dataFolder, work, tv::platform::kWorkWaitMs,
                                                   waiting ? relayed : std::function<void(const QString &)>());
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // A loop ended early (the program asked to quit) still waits for the thread, without events.
    waiter.join();
    if (failure)
        std::rethrow_exception(failure);
    return taken;
}

} // namespace tv::quenor
