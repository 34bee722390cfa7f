#pragma once
// The one way every program of the set opens an existing data base, for every command: the start's
// examination, the data controls and their re-opens, the copy, the archives, the restore, the
// maintenance and update programs. Before the engine touches the file:
// - a file that is no SQLite data base (a Jet file of the Windows version, say) is refused;
// - a journal set aside by a replacement cut short is settled (see JournalsSettled in BaseJournal.h),
//   and a base being replaced, its journal set aside, is waited for, then told in use if it still is;
// - a write cut short in it that cannot be rolled back where it lies, whole (its folder, the file or
//   its journal cannot be written, the journal cannot be removed), is refused without a byte written,
//   the reason naming what stops it and what to do; a program still writing it (whoever its user)
//   is waited for, and the base told in use if it still is, never as a write cut short.
// Then the engine opens it read-write when the file and its folder can be written, so that a write
// cut short in it is rolled back whole at its first read; read-only otherwise, and the opened base
// says why. A journal holding no write is removed when no program is writing the base. Never creates
// a file.
//
// New files the program makes itself (a copy under its temporary name, the empty base, a rebuilt
// base) are no opens of an existing base: they are made by the engine directly.

#include "platform/DataError.h"

#include <QString>

#include <memory>
#include <optional>

namespace SQLite {
class Database;
class Exception;
} // namespace SQLite

namespace tv::platform {

// Milliseconds an open, and every connection it gives, waits for another program that holds the base.
inline constexpr int kBaseWaitMs = 5000;

// What a file is, as a data base of this program.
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

// What a base found in `state` is owed to, as a failure; `unreadable` for a base that cannot be read
// (what the file system shows decides it).
DataFault faultOf(BaseState state, DataFault unreadable = DataFault::Other);

// A base the one way did not open: what it is, and the French reason with what to do, as a message of
// its own (one sentence or more, ended by its full stop) and as a clause told after a colon in
// another message. Nothing of the file was written.
class BaseNotOpened : public DataError {
public:
    BaseNotOpened(BaseState state, const QString &message, const QString &clause,
                  DataFault unreadable = DataFault::Other)
        : DataError(message, faultOf(state, unreadable)), state_(state), clause_(clause) {}
    BaseState state() const { return state_; }
    QString clause() const { return clause_; }
    // The clause with what it is owed to.
    Failure clauseFailure() const { return {clause_, fault()}; }

private:
    BaseState state_;
    QString clause_;
};

struct OpenedBase {
    std::unique_ptr<SQLite::Database> connection;
    // nullopt when the base was opened for reading and writing; otherwise why it can only be read,
    // with what to do (its folder or the file cannot be written).
    std::optional<QString> readOnly;
};

// Opens the base `path` the one way (see above), its list of tables read once; waits up to `waitMs`
// for a program that holds it. Throws BaseNotOpened.
OpenedBase openBase(const QString &path, int waitMs = kBaseWaitMs);

// Attaches the base `path` under `schema` to `db`, for reading only, once it was opened the one way
// (a write cut short in it rolled back first, or refused). Throws BaseNotOpened, SQLite::Exception.
void attachForReading(SQLite::Database &db, const QString &path, const char *schema);

// What a failure of the engine on the base `path` makes of it, as the one way tells it.
BaseNotOpened refusalOf(const QString &path, const SQLite::Exception &e);

// Refuses, with the French message of the DataError it throws, a path that is missing, that is not
// a file or whose first 16 bytes are not the SQLite header ("SQLite format 3" and a NUL). Reads the
// file only.
void checkDatabaseFile(const QString &path);

// Whether the file is an Access data base (a Jet or ACE file, as the Windows version wrote them).
// Reads the file only; false when it cannot be read.
bool isAccessDatabaseFile(const QString &path);

} // namespace tv::platform
