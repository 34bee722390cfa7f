#pragma once
// A fresh empty base of the current layout in a temporary folder, with raw SQL access to put records
// in and read the file as it stands, past the data layer under test.

#include "common/Tables.h"
#include "platform/Database.h"

#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

class BaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Tavelin.mdb");
        tv::platform::createEmptyBase(path);
    }

    // Runs SQL on its own connection, closed on return.
    void sql(const std::string &text) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec(text);
    }
    // One value read by SQL (NULL as "NULL").
    std::string scalar(const std::string &text) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, text);
        if (!q.executeStep()) return "(none)";
        return q.getColumn(0).isNull() ? "NULL" : q.getColumn(0).getString();
    }
    QByteArray bytes() {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
};
