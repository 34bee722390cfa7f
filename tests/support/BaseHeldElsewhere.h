#pragma once
// Another program in the middle of a write to a data base: a forked process that has begun a write
// (its journal beside the base) and holds the base locked as the engine does while it commits (no
// other program can read it meanwhile), for a while, then commits and ends.

#include <QString>

#include <sys/types.h>

namespace tv::test {

class BaseHeldElsewhere {
public:
    // Returns once the other process holds the base; it releases it after `holdMs` milliseconds.
    BaseHeldElsewhere(const QString &base, int holdMs);
    // Waits for the other process to end.
    ~BaseHeldElsewhere();
    BaseHeldElsewhere(const BaseHeldElsewhere &) = delete;
    BaseHeldElsewhere &operator=(const BaseHeldElsewhere &) = delete;

    bool holding() const { return m_holding; }

private:
    pid_t m_child = -1;
    bool m_holding = false;
};

} // namespace tv::test
