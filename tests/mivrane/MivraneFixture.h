#pragma once
// Data folders for the update program's tests: a program folder with its CheminData.cfg, a data
// folder with the update marker, and bases of the older layouts built with their field counts and
// names in ordinal order (each field typed as the current field of that name).

#include "common/CheminData.h"
#include "common/Tables.h"
#include "mivrane/MigrationRun.h"
#include "mivrane/PayslipRules.h"
#include "mivrane/UpdateFiles.h"
#include "platform/Database.h"
#include "support/TempProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>
#include <QVariant>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace mt {

// Names of the first n fields of the oldest payslip layout, in its ordinal order.
inline QStringList oldestBulletinNames(int n) { return tv::mivrane::oldestLayoutNames().mid(0, n); }

// Names of the first n fields of the current layout (the newer layout of n fields).
inline QStringList currentNames(const tv::TableLayout &layout, int n) {
    QStringList names;
    for (int k = 0; k < n && k < layout.fieldCount(); ++k) names << layout.fieldName(k);
    return names;
}

inline std::string columnsSql(const QStringList &names) {
    QStringList columns;
    for (const QString &name : names) {
        const int ordinal = tv::bulletinLayout().ordinalOf(name);
        const tv::FieldType type = ordinal >= 0 ? tv::bulletinLayout().fieldType(ordinal) : tv::FieldType::Text;
        columns << tv::quoteIdentifier(name) + QLatin1Char(' ') + tv::declaredType(type);
    }
    return columns.join(QStringLiteral(", ")).toStdString();
}

// A base of an older layout: Bulletin with the given fields (none: no such table), Employeur and Salarié with their first
// employeurFields / salarieFields fields (0: no such table).
// Test bases are written without waiting for the disk (nothing here needs to survive a power cut).
inline SQLite::Database openForTest(const QString &path, int flags = SQLite::OPEN_READWRITE) {
    SQLite::Database db(QFile::encodeName(path).toStdString(), flags);
    db.exec("PRAGMA synchronous=OFF");
    return db;
}

inline void makeOldBase(const QString &path, const QStringList &bulletinNames, int employeurFields = 4,
                        int salarieFields = 8) {
    SQLite::Database db = openForTest(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    if (!bulletinNames.isEmpty()) db.exec("CREATE TABLE \"Bulletin\" (" + columnsSql(bulletinNames) + ")");
    if (employeurFields > 0) {
        QStringList c;
        for (const QString &n : currentNames(tv::employeurLayout(), employeurFields)) c << tv::quoteIdentifier(n) + " TEXT";
        db.exec("CREATE TABLE \"Employeur\" (" + c.join(", ").toStdString() + ")");
    }
    if (salarieFields > 0) {
        QStringList c;
        for (const QString &n : currentNames(tv::salarieLayout(), salarieFields)) c << tv::quoteIdentifier(n) + " TEXT";
        db.exec("CREATE TABLE \"Salarié\" (" + c.join(", ").toStdString() + ")");
    }
}

inline void bindVariant(SQLite::Statement &s, int index, const QVariant &v) {
    if (!v.isValid() || v.isNull()) s.bind(index);
    else if (v.typeId() == QMetaType::Bool) s.bind(index, v.toBool() ? 1 : 0);
    else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) s.bind(index, static_cast<int64_t>(v.toLongLong()));
    else if (v.typeId() == QMetaType::Double) s.bind(index, v.toDouble());
    else s.bind(index, v.toString().toStdString());
}

// Adds a record whose fields 0.. take the values given (an invalid QVariant is Null; fields beyond
// the list are Null).
inline void insertRow(const QString &path, const QString &table, const QVariantList &values) {
    SQLite::Database db = openForTest(path);
    SQLite::Statement info(db, "SELECT count(*) FROM pragma_table_info(?)");
    info.bind(1, table.toStdString());
    info.executeStep();
    const int n = info.getColumn(0).getInt();
    QStringList marks(n, QStringLiteral("?"));
    SQLite::Statement insert(db, "INSERT INTO " + tv::quoteIdentifier(table).toStdString() + " VALUES (" +
                                     marks.join(", ").toStdString() + ")");
    for (int i = 0; i < n; ++i) bindVariant(insert, i + 1, i < values.size() ? values[i] : QVariant());
    insert.exec();
}

// Every record of a table in rowid order, each value as text ("NULL" for Null, numbers as SQLite
// gives them back), for comparing files.
inline QList<QStringList> dumpTable(const QString &path, const QString &table) {
    QList<QStringList> rows;
    SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT * FROM " + tv::quoteIdentifier(table).toStdString() + " ORDER BY rowid");
    while (q.executeStep()) {
        QStringList row;
        for (int i = 0; i < q.getColumnCount(); ++i) {
            const SQLite::Column c = q.getColumn(i);
            row << (c.isNull() ? QStringLiteral("NULL")
                               : QString::fromStdString((c.isFloat() ? "f:" : c.isInteger() ? "i:" : "t:") + c.getString()));
        }
        rows << row;
    }
    return rows;
}

inline qint64 countRows(const QString &path, const QString &table) {
    SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT count(*) FROM " + tv::quoteIdentifier(table).toStdString());
    q.executeStep();
    return q.getColumn(0).getInt64();
}

// One value of the first record whose rowid is given, as dumpTable writes it.
inline QString valueAt(const QString &path, const QString &table, int row, int ordinal) {
    return dumpTable(path, table).value(row).value(ordinal, QStringLiteral("(none)"));
}

// A payslip of the oldest layout (n fields) with a name, month and year, paid leave off.
inline QVariantList oldestPayslip(const QString &nom, const QString &mois, const QString &annee) {
    QVariantList v(66);
    v[0] = nom;
    v[1] = QStringLiteral("Anne");
    v[4] = annee;
    v[5] = mois;
    v[6] = 40.0;
    v[7] = 9.5;
    v[9] = false;
    return v;
}

// A program folder whose CheminData.cfg names a data folder holding the update marker.
class UpdateFolder {
public:
    UpdateFolder() {
        dataFolder = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
        EXPECT_TRUE(tv::writeCheminData(tmp.programFolder(), dataFolder).ok);
        tv::platform::createEmptyBase(data(tv::mivrane::kMarker));
    }
    QString data(const QString &name) const { return QDir(dataFolder).filePath(name); }
    QString programFolder() const { return tmp.programFolder(); }
    QStringList dataFiles() const { return QDir(dataFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QByteArray bytes(const QString &name) const { return tv::test::TempProgramFolder::readFile(data(name)); }

    tv::test::TempProgramFolder tmp;
    QString dataFolder;
};

// The window's part in a run, scripted: the answers to the question in order, the progress texts
// recorded; optionally a failure thrown at the n-th progress text (a run killed in the middle).
class ScriptedHost : public tv::mivrane::MigrationHost {
public:
    QStringList answers;
    int questions = 0;
    QStringList texts;
    int yields = 0;
    int failAtProgress = -1;

    QString askBaseCSG() override {
        ++questions;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList refused;
    void refuseBaseCSG(const QString &answer) override { refused << answer; }
    void progress(const QString &text) override {
        if (failAtProgress >= 0 && texts.size() == failAtProgress) throw std::runtime_error("coupure");
        texts << text;
    }
    void yieldEvents() override { ++yields; }
};

} // namespace mt

#include "platform/Recordset.h"

namespace mt {

// Every record of a table as the programs read it (field values by ordinal), in table order.
inline QList<tv::mivrane::Record> records(const QString &path, const QString &table) {
    tv::platform::Recordset rs;
    rs.open(std::make_shared<tv::platform::Database>(path), tv::platform::RecordSource::wholeTable(table));
    QList<tv::mivrane::Record> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rows << rs.currentRecord();
    return rows;
}

} // namespace mt
