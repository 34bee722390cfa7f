#pragma once
// A base left by a write cut short, and the payslips a base holds as it lies, for the tests of the
// files and journals of data bases.

#include "support/KilledCommit.h"

#include <QString>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

// The deletion of every payslip of a base, killed in the middle of its commit: part of it in the file,
// the rest only in the base's journal.
inline void killDeletionOf(const QString &base) {
    ASSERT_TRUE(tv::test::killedInCommit(base, [&] {
        SQLite::Database db(base.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\"");
    }));
    ASSERT_TRUE(tv::test::hasHotJournal(base));
}

// The payslips of a sound file read as it lies beside what lies beside it; -1 when it cannot be read
// or is damaged.
inline int soundPayslipsIn(const QString &file) {
    try {
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
        if (db.execAndGet("PRAGMA integrity_check").getString() != "ok")
            return -1;
        return db.execAndGet("SELECT COUNT(*) FROM \"Bulletin\"").getInt();
    } catch (const SQLite::Exception &) {
        return -1;
    }
}
