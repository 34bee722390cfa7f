#pragma once
// What a file is, as a data base of this program, told before anything uses it: one read-write open
// (so that a write interrupted in it is rolled back first, as the program's own open would do),
// waiting briefly for a program that is writing it, then its tables' fields read once.

#include "platform/Database.h"

#include <QString>

#include <optional>

namespace tv::platform {

enum class BaseState {
    Current,    // a sound base of the current layout
    Older,      // a base of an older layout of this program, which the update program migrates
    Newer,      // a base that a newer version of the program changed (fields this version does not know)
    Foreign,    // no base of this program: another program's file or tables, a Jet file, not a data base
    Damaged,    // the engine finds it damaged
    Busy,       // another program is writing it, still after the wait
    Unfinished, // a write interrupted in it cannot be rolled back where it lies (a read-only folder)
    Unreadable, // missing, or it cannot be read (a read error, no permission)
};

struct BaseExamination {
    BaseState state = BaseState::Current;
    QString reason; // French, a sentence or more ending with its full stop; empty for Current
};

// Examines the file `path` (see above); waits up to `busyWaitMs` for a program that is writing it.
BaseExamination examineBase(const QString &path, int busyWaitMs = Database::BusyTimeoutMs);

// nullopt when `path` is a sound base of the current layout (see examineBase); otherwise the French reason.
std::optional<QString> checkCurrentLayout(const QString &path);

// True when `path` is a base of an older layout of this program (see common/OlderLayouts.h).
bool isOlderLayout(const QString &path);

} // namespace tv::platform
