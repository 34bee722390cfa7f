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

// Opens a base to read it as the program will use it: read-write when the file can be written, so
// that a write interrupted in it is rolled back first (waiting up to `waitMs` for a program that
// holds it locked), read-only otherwise; its list of tables read once. Never creates a file. Throws
// SQLite::Exception.
std::unique_ptr<SQLite::Database> openBaseForReading(const QString &path, int waitMs = Database::BusyTimeoutMs);

// The French reason given for a base whose journal holds an unfinished write that cannot be rolled
// back where it lies (a read-only folder, medium or file).
QString unfinishedWriteReason(const QString &path);

// Before a base is copied byte for byte, renamed or moved: a write interrupted in it is rolled back
// (its journal replayed into it and removed), and a journal that holds nothing to roll back is
// removed, so that the base is whole in its one file. nullopt when no journal is left beside it;
// otherwise the French reason (another program is writing it, or the write cannot be rolled back
// here).
std::optional<QString> settleJournal(const QString &path, int waitMs = Database::BusyTimeoutMs);

// Before another file takes the name `target`: the journal beside it goes, rolled back first into
// the file that bears that name when it can be (so that, should the replacement fail, that file is
// the sound one of before), removed otherwise, since it belongs to no file that will bear the name.
// nullopt when none is left; otherwise the French reason (another program is writing that file).
std::optional<QString> clearJournalBeforeReplacing(const QString &target, int waitMs = Database::BusyTimeoutMs);

} // namespace tv::platform
