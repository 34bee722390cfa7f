#include "support/BaseHeldElsewhere.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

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

BaseHeldElsewhere::BaseHeldElsewhere(const QString &base, int holdMs, Write write)
    : m_other(
          [&base, write]() -> HeldElsewhere::Held {
              sqlite3 *db = nullptr;
              if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                  !begin(db, write)) {
                  sqlite3_close(db);
                  return nullptr;
              }
              // The write ended, then the base closed, when the hold ends.
              return std::shared_ptr<sqlite3>(db, [write](sqlite3 *held) {
                  run(held, write == Write::UnderWay ? "ROLLBACK" : "COMMIT");
                  sqlite3_close(held);
              });
          },
          holdMs) {}

bool savedElsewhere(const QString &base, const std::string &sql) {
    const HeldElsewhere other(
        [&base, &sql]() -> HeldElsewhere::Held {
            sqlite3 *db = nullptr;
            const bool saved =
                sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_busy_timeout(db, 5000) == SQLITE_OK && run(db, sql.c_str());
            sqlite3_close(db);
            return saved ? std::make_shared<int>(0) : nullptr;
        },
        0);
    return other.holding();
}

} // namespace tv::test
