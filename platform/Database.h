#pragma once
// One connection to an existing data-base file (an SQLite 3 file under its usual name: Tavelin.mdb,
// Archive_<year>.bds, ...), shared with the other connections of the program.
//
// Opened the one way every program opens a base (see BaseOpening.h): never creates a file (a missing
// file is an error); a file that is not an SQLite data base (a Jet file of the Windows version, say),
// or whose write cut short cannot be rolled back where it lies, is refused before the engine touches
// it, so it is left exactly as it was. The journal is a separate file deleted at each commit (no
// write-ahead log), so a closed base is one self-contained file. Destroying the object closes the
// connection and releases the file: it can then be copied, renamed or deleted.

#include "common/Tables.h"
#include "platform/BaseOpening.h"

#include <QList>
#include <QString>

#include <memory>

namespace SQLite {
class Database;
}

namespace tv::platform {

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Text;
};

class Database {
public:
    // Opens an existing file for reading and writing (for reading only where the file or its folder
    // cannot be written). Throws DataError (a BaseNotOpened, see BaseOpening.h) with a French message
    // when the file is missing, is not an SQLite data base or cannot be opened.
    explicit Database(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return path_; }
    SQLite::Database &sqlite() { return *db_; }

    // Fields of a table in ordinal order, with their types as declared in the file. Throws DataError
    // when the file holds no such table.
    QList<ColumnInfo> columns(const QString &table);

    // True when the path no longer leads to the file this connection holds: it was deleted, renamed,
    // or another file was put in its place. The connection then reads a file nobody else sees.
    bool hasMoved();

    // A connection opened while the file or its folder could not be written only reads. Once both can
    // be written again, it is opened afresh here (the one way), so that the next write goes through;
    // otherwise (or when that open fails) it is left as it is, and a write is refused with the reason.
    void reopenIfWritableAgain();

    // Milliseconds a connection waits for another one that holds the file locked.
    static constexpr int BusyTimeoutMs = kBaseWaitMs;

private:
    QString path_;
    std::unique_ptr<SQLite::Database> db_;
};

// Creates a new empty data base of the current layout (the three tables, no record) at `path`.
// Refuses a path that already exists. The same layout gives the very same bytes every time; the
// engine's version number is left out of the file header, so an update of the engine alone does not
// change them.
// On failure the partial file is removed and DataError is thrown.
void createEmptyBase(const QString &path);

// Gives the base at `path` the search indexes of the current layout that it lacks (one another program
// rebuilt). Only a sound base of the current layout is written: one that cannot take them (read-only,
// locked, damaged) or of another layout (an older one, a newer version's) is left byte for byte as it
// is; it is read without them, only slower, and whoever opens it reports what is wrong with it.
void addSearchIndexes(const QString &path);

} // namespace tv::platform
