#pragma once
// What tells one committed state of a data-base file from another, so that a work which puts a new
// file in place of a base (a compaction, a rebuild, a restore, a migration) makes sure, at that moment,
// that the base is still the one it copied, and never replaces what a running program saved since:
// - the file under the base's name: its disk and its number on that disk (another file put under the
//   name is another base, were its bytes the same);
// - the engine's file change counter, four bytes of the file's header (offset 24, big-endian), which
//   every committed write changes (the journal is deleted at each commit, see Database.h); a write
//   rolled back, or cut short and rolled back at the next open, leaves it as it was.
//
// Read only while no program can commit into the base: inside a read transaction of a connection to
// it, through the engine's own handle of the file; or while the base is held (BaseHold.h), through the
// handle the hold keeps. Never through a handle of one's own, whose close would drop the locks of this
// program on the file (see BaseHold.h).

#include <QString>

#include <optional>

struct sqlite3;

namespace tv::platform {

class HeldBase;

struct BaseStamp {
    bool present = false;      // a file bears the name
    quint64 device = 0;        // the disk of that file
    quint64 inode = 0;         // its number on that disk
    bool headerRead = false;   // its header could be read (false: a file this user may not read)
    quint32 changeCounter = 0; // the engine's file change counter (0 for a file too short to hold one)
    bool operator==(const BaseStamp &) const = default;
};

// The stamp of no file: what a work that found no base under the name expects to find at its end.
inline BaseStamp noFile() {
    return {};
}

// The stamp of the base `path` as the connection `db` reads it, inside a read (or write) transaction
// of that connection begun by the caller: the header read through the engine's own handle of the file.
// Throws DataError: the header cannot be read, or the name no longer leads to the file the connection
// holds (DataFault::ChangedMeanwhile: another file was put under the name, or the file removed).
BaseStamp stampOfConnection(sqlite3 *db, const QString &path);

// The stamp of the file `path` now: opened the one way (BaseOpening.h), read inside a read
// transaction (a write under way is waited for as an open waits). A file the engine is not let near
// (no base, a damaged one, a write cut short that cannot be rolled back here) is read as it lies, no
// program committing into it; a file this user may not read gives its place only; no file gives
// noFile(). Throws DataError (a BaseNotOpened) while another program is still writing it after the wait.
BaseStamp readBaseStamp(const QString &path);

// The stamp of the base held by `held` (BaseHold.h), which no program can commit into while it is
// held: read through the hold's own handle. noFile() when no file bears the name; nullopt when the
// file under the name is not the one held (it stands for no stamp a work took).
std::optional<BaseStamp> stampOfHeld(HeldBase &held);

// The French clause telling that the base `path` is no longer the one a work read (another program
// wrote it, replaced or removed it since; or put one there, `wasThere` false, where the work found
// none), with what becomes of it: left as it is.
QString changedMeanwhileClause(const QString &path, bool wasThere = true);

} // namespace tv::platform
