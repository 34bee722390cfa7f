#pragma once
// Another program in the middle of a write to a data base: a forked process that has begun a write
// and holds the base locked for it, for a while, then ends its write and ends. How far its write went:
// - Journaled: its journal beside the base, the base locked as the engine does while it commits (no
//   other program can read it meanwhile); the write is then committed;
// - NotJournaledYet: the base locked for writing, nothing written yet, no journal (other programs
//   may still read it); the write is then committed (it changed nothing);
// - JournalNotSafeYet: the base locked for writing, its journal made but its header not yet made
//   safe on the disk (its first byte zero, as a journal that holds nothing), the change only in the
//   program's memory (other programs may still read the base); the write is then committed;
// - UnderWay: pages of the write already in the base, the rest in its journal made safe on the disk,
//   as a write killed there would leave them, but its program alive; the write is then rolled back.

#include "support/HeldElsewhere.h"

#include <QString>

#include <string>

namespace tv::test {

class BaseHeldElsewhere {
public:
    enum class Write { Journaled, NotJournaledYet, JournalNotSafeYet, UnderWay };

    // Returns once the other process holds the base; it releases it after `holdMs` milliseconds. Its
    // destruction waits for the other process to end.
    BaseHeldElsewhere(const QString &base, int holdMs, Write write = Write::Journaled);

    bool holding() const { return m_other.holding(); }

private:
    HeldElsewhere m_other;
};

// Another program's save into the base `base`, as a Tavelin started meanwhile saves a payslip: a
// forked process that opens it, commits `sql` (waiting as a program waits for the base to be free)
// and ends. True once the save is committed; false when it could not be.
bool savedElsewhere(const QString &base, const std::string &sql);

} // namespace tv::test
