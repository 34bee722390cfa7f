#include "support/BaseHeldElsewhere.h"

#include <QFile>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

namespace {

bool run(sqlite3 *db, const char *sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Begins the write; true once the base is held as `write` says.
bool begin(sqlite3 *db, BaseHeldElsewhere::Write write) {
    switch (write) {
    case BaseHeldElsewhere::Write::Journaled:
        return run(db, "BEGIN EXCLUSIVE") && run(db, "PRAGMA user_version = 7"); // its journal made
    case BaseHeldElsewhere::Write::NotJournaledYet:
        return run(db, "BEGIN IMMEDIATE");
    case BaseHeldElsewhere::Write::JournalNotSafeYet:
        return run(db, "BEGIN IMMEDIATE") && run(db, "PRAGMA user_version = 7");
    case BaseHeldElsewhere::Write::UnderWay:
        // More pages than the cache keeps: the engine makes the journal safe on the disk and writes
        // pages into the base before the commit.
        return run(db, "PRAGMA cache_size = 10") && run(db, "BEGIN") &&
               run(db, "CREATE TABLE \"EnCours\" (\"Octets\")") &&
               run(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO \"EnCours\" SELECT zeroblob(4000) FROM n");
    }
    return false;
}

} // namespace

BaseHeldElsewhere::BaseHeldElsewhere(const QString &base, int holdMs, Write write) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_child = ::fork();
    if (m_child == 0) {
        ::close(ready[0]);
        sqlite3 *db = nullptr;
        char held = 0;
        if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            begin(db, write))
            held = 1;
        (void)!::write(ready[1], &held, 1);
        ::usleep(useconds_t(holdMs) * 1000);
        run(db, write == Write::UnderWay ? "ROLLBACK" : "COMMIT");
        sqlite3_close(db);
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    m_holding = m_child > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
    ::close(ready[0]);
}

BaseHeldElsewhere::~BaseHeldElsewhere() {
    if (m_child > 0)
        ::waitpid(m_child, nullptr, 0);
}

} // namespace tv::test
