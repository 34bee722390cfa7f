#include "support/BaseHeldElsewhere.h"

#include <QFile>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

BaseHeldElsewhere::BaseHeldElsewhere(const QString &base, int holdMs) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    m_child = ::fork();
    if (m_child == 0) {
        ::close(ready[0]);
        sqlite3 *db = nullptr;
        char held = 0;
        if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr) == SQLITE_OK) // its journal made
            held = 1;
        (void)!::write(ready[1], &held, 1);
        ::usleep(useconds_t(holdMs) * 1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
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
