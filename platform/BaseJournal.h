#pragma once
// The journal beside a data base ("Tavelin.mdb-journal"): while the engine writes a base, it keeps
// there what the write replaces, so that a write cut short (a power cut, a crash, a kill) is rolled
// back by the next read-write open and the base is the sound one of before. A base and its journal
// belong together:
// - a base read while its journal holds an unfinished write is read only after that write is rolled
//   back (a read-only connection cannot do it and fails);
// - a base's bytes are never copied, renamed or moved while its journal holds an unfinished write:
//   the copy would hold half a write, and the journal left under the old name would later be rolled
//   back into whatever file takes that name;
// - a file that takes the name of a base never finds that base's journal beside it.
//
// A journal is taken as holding an unfinished write as the engine takes it: when its first byte is
// not zero, and when it cannot be opened to read that byte. Rolling the write back takes the base
// file, its journal and its folder (the journal is removed) writable; where one of them is not, the
// base is left untouched and the reason names it.

#include "platform/Database.h"

#include <QString>

#include <memory>
#include <optional>

namespace SQLite {
class Database;
}

namespace tv::platform {

// The journal of a base: its path followed by "-journal".
QString journalPath(const QString &base);

// Whether the journal beside `base` holds an unfinished write (see above); false when there is none.
bool holdsUnfinishedWrite(const QString &base);

// Opens a base to read it as the program will use it: read-write when the file can be written, so
// that a write interrupted in it is rolled back first (waiting up to `waitMs` for a program that
// holds it locked), read-only otherwise; its list of tables read once. A journal holding no write
// is removed when no program is writing the base. Never creates a file. Throws SQLite::Exception.
std::unique_ptr<SQLite::Database> openBaseForReading(const QString &path, int waitMs = Database::BusyTimeoutMs);

// What keeps the unfinished write in the base `path` from being rolled back where it lies, told
// before the engine touches the file: its folder or the file itself cannot be written. nullopt when
// neither (the journal's own permissions show when the engine opens it).
std::optional<QString> unwritablePlaceOf(const QString &path);

// The French reason given for a base whose journal holds an unfinished write that cannot be rolled
// back where it lies, naming what stops it (its folder, the file, a journal of another user) and
// what to do.
QString unfinishedWriteReason(const QString &path);

// A base made whole in its one file and held so: a write interrupted in it rolled back (its journal
// replayed into it and removed), a journal holding nothing removed, then the base held as a writer
// holds it until this object is destroyed, so that no other program begins a write in it while its
// bytes are copied, renamed or moved. A base that cannot be written is held for reading (no other
// program can then end a write in it).
// The system releases a program's locks on a file when any handle of the program to that file is
// closed: a file opened on the held base is closed only once the hold ended.
class SettledBase {
public:
    enum class Outcome {
        Settled,      // no journal beside it (none, or none of any base: removed)
        Busy,         // another program is writing it, still after the wait
        NotRolledBack // its journal holds a write that cannot be rolled back here
    };

    explicit SettledBase(const QString &path, int waitMs = Database::BusyTimeoutMs);
    ~SettledBase();
    SettledBase(const SettledBase &) = delete;
    SettledBase &operator=(const SettledBase &) = delete;

    Outcome outcome() const { return outcome_; }
    // nullopt when Settled; otherwise the French reason the journal is left.
    std::optional<QString> journalLeft() const;
    // Ends the hold before the object is destroyed.
    void release();

private:
    QString path_;
    Outcome outcome_ = Outcome::Settled;
    std::unique_ptr<SQLite::Database> held_;
};

// Before a base's bytes are copied, renamed or moved (see SettledBase), without keeping it held.
// nullopt when no journal is left beside it; otherwise the French reason (another program is writing
// it, or the write cannot be rolled back here).
std::optional<QString> settleJournal(const QString &path, int waitMs = Database::BusyTimeoutMs);

// A file about to be replaced by another under its name `target`, held until it is: a write
// interrupted in it is rolled back first when it can be (so that, should the replacement fail, the
// file bearing that name is the sound one of before). A journal that cannot be rolled back stays
// beside it until the new file bears the name: replaced() then removes it, as it belongs to no file
// of that name.
class ReplacedBase {
public:
    explicit ReplacedBase(const QString &target, int waitMs = Database::BusyTimeoutMs);

    // nullopt when the replacement may go on; otherwise the French reason it may not (another program
    // is writing that file, or a journal left beside it could not be removed afterwards).
    std::optional<QString> refusal() const { return refusal_; }
    // Once the new file bears the name. false when a journal left could not be removed.
    bool replaced();

private:
    QString target_;
    SettledBase held_;
    std::optional<QString> refusal_;
};

} // namespace tv::platform
