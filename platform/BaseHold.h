#pragma once
// A base held while its bytes are copied, renamed or moved, and a base held while another file takes
// its name (see BaseJournal.h for why a base and its journal belong together).
//
// The system releases all of a program's locks on a file when any handle of the program to that file
// is closed. So the held base owns the one handle of this program to the file's bytes besides the
// engine's own: opened before the hold, flushed through, read through, and closed only once the hold
// ended. No statement order of a caller can close it during the hold.

#include "platform/BaseJournal.h"
#include "platform/BaseOpening.h"
#include "platform/BaseStamp.h"

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace SQLite {
class Database;
}

namespace tv::platform {

// A base made whole in its one file and held so: opened the one way (see BaseOpening.h), a write
// interrupted in it rolled back (its journal replayed into it and removed), a journal holding nothing
// removed, then the base held as a writer holds it until this object is destroyed, so that no other
// program begins a write in it while its bytes are copied, renamed or moved; its bytes then flushed
// to the disk. A base that cannot be written is held for reading (no other program can then end a
// write in it). A base another program holds locked for writing is busy, its journal made yet or not.
// A file the one way refuses to read (no base, or a damaged one) is not held: no program writes it.
class HeldBase {
public:
    enum class Outcome {
        Settled,      // no journal beside it (none, or none of any base: removed)
        Busy,         // another program is writing it, still after the wait
        NotRolledBack // its journal holds a write that cannot be rolled back here
    };

    explicit HeldBase(const QString &path, int waitMs = kBaseWaitMs);
    ~HeldBase();
    HeldBase(const HeldBase &) = delete;
    HeldBase &operator=(const HeldBase &) = delete;

    Outcome outcome() const { return outcome_; }
    // nullopt when Settled; otherwise the French reason the journal is left.
    std::optional<QString> journalLeft() const;
    // The file's bytes, opened for reading (not open when the file cannot be read): read them through
    // this handle only, never through a handle of one's own, which would end the hold when closed.
    QFile &bytes() { return bytes_; }
    // Whether the file's bytes, the rollback included, are on the disk.
    bool flushed() const { return flushed_; }
    // Ends the hold before the object is destroyed; the handle to the bytes goes with it.
    void release();
    QString path() const { return path_; }

private:
    QString path_;
    Outcome outcome_ = Outcome::Settled;
    QFile bytes_; // closed after the hold: declared before it
    std::unique_ptr<SQLite::Database> held_;
    bool flushed_ = false;
};

// Before a base's bytes are copied, renamed or moved (see HeldBase), without keeping it held.
// nullopt when no journal is left beside it; otherwise the French reason (another program is writing
// it, or the write cannot be rolled back here).
std::optional<QString> settleJournal(const QString &path, int waitMs = kBaseWaitMs);

// A file about to be replaced by another under its name `target`, held until it is: a write
// interrupted in it is rolled back first when it can be (so that, should the replacement fail, the
// file bearing that name is the sound one of before). A journal that cannot be rolled back is set
// aside under a name no base takes before the new file takes the name (see setAsideJournalPath), so
// that a run cut short at any moment never leaves it beside the new file: it goes back beside its
// base when the replacement does not happen (the destructor), and is removed once it did.
class ReplacedBase {
public:
    explicit ReplacedBase(const QString &target, int waitMs = kBaseWaitMs);
    ~ReplacedBase();
    ReplacedBase(const ReplacedBase &) = delete;
    ReplacedBase &operator=(const ReplacedBase &) = delete;

    // nullopt when the replacement may go on; otherwise the French reason it may not (another program
    // is writing that file, or a journal beside it could not be set aside).
    std::optional<QString> refusal() const { return refusal_; }
    // What the refusal is owed to.
    DataFault refusalFault() const { return refusalFault_; }
    // While no refusal: the stamp of the file under the name, which no other program can commit into
    // until the replacement is done (see BaseStamp.h).
    std::optional<BaseStamp> stamp() { return stampOfHeld(held_); }
    // Once the new file bears the name: the journal set aside removed. nullopt when done; otherwise
    // the French reason it could not be (a failure, never a success).
    std::optional<QString> replaced();

private:
    QString target_;
    HeldBase held_;
    std::optional<QString> refusal_;
    DataFault refusalFault_ = DataFault::Other;
    std::unique_ptr<ReplacementUnderWay> underWay_; // while its journal is set aside, to the end
    QString setAside_;            // the journal set aside, until replaced() removed it
    bool newFileInPlace_ = false; // replaced() was called: the journal set aside never goes back
};

// For the tests that run another program's step in the middle of a replacement: `observer` is called
// with the replaced base once its journal was set aside, before the new file takes the name. An empty
// one (the default) is never called.
void observeJournalSetAside(std::function<void(const QString &base)> observer);

} // namespace tv::platform
