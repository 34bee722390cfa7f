#pragma once
// The data folder's work lock taken by a program whose window must go on while it waits for another
// program's work (up to kWorkWaitMs, see platform/DataFolderWork.h): that wait runs in a thread of its
// own while this thread's events run, so the window repaints and a close reaches it. Where no other
// work is under way, or where the lock's file cannot be used, the lock is taken or refused at once, in
// this thread alone.

#include "platform/DataFolderWork.h"

#include <QString>

#include <functional>
#include <memory>

namespace tv::quenor {

// `waiting` is called in this thread, from its events, with the account of the other program's work
// (WorkUnderWay::otherWork) when the wait begins; never after this returns. A test's observer of the
// waits (observeWorkWait) is called in the waiting thread.
std::unique_ptr<tv::platform::WorkUnderWay>
takeWorkBesideEvents(const QString &dataFolder, tv::platform::FolderWork work,
                     const std::function<void(const QString &otherWork)> &waiting);

} // namespace tv::quenor
