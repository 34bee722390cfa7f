#pragma once
// What a file is, as a data base of this program, told before anything uses it: opened the one way
// every program opens a base (see BaseOpening.h: a write interrupted in it rolled back first where
// that can finish, nothing written where it cannot), waiting briefly for a program that is writing
// it, then its tables' fields read once.

#include "platform/BaseOpening.h"
#include "platform/Database.h"

#include <QString>

#include <optional>

namespace tv::platform {

struct BaseExamination {
    BaseState state = BaseState::Current;
    QString reason; // French, a sentence or more ending with its full stop; empty for Current
    DataFault fault = DataFault::Other; // what a state other than Current is owed to
};

// Examines the file `path` (see above); waits up to `busyWaitMs` for a program that is writing it.
BaseExamination examineBase(const QString &path, int busyWaitMs = kBaseWaitMs);

// nullopt when `path` is a sound base of the current layout (see examineBase); otherwise the French reason
// with what it is owed to.
std::optional<Failure> checkCurrentLayout(const QString &path);

// True when `path` is a base of an older layout of this program (see common/OlderLayouts.h).
bool isOlderLayout(const QString &path);

} // namespace tv::platform
