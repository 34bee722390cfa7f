#include "mivrane/BaseMigration.h"

#include "common/Tables.h"
#include "mivrane/StaffRules.h"
#include "mivrane/UpdateMessages.h"
#include "platform/BaseExamination.h"
#include "platform/ColumnValues.h"
#include "platform/DataError.h"
#include "platform/Database.h"
#include "platform/EngineError.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>

namespace tv::mivrane {

using tv::platform::ColumnInfo;
using tv::platform::Database;
using tv::platform::DataError;
using tv::platform::FieldValue;

namespace {

QString baseName(const QString &path) { return QFileInfo(path).fileName(); }

// The fields of a table of the base; none when the base has no such table.
QList<ColumnInfo> columnsOrNone(Database &db, const TableLayout &layout) {
    try {
        return db.columns(layout.tableName());
    } catch (const DataError &) {
        return {};
    }
}

qint64 countOf(Database &db, const TableLayout &layout) {
    if (columnsOrNone(db, layout).isEmpty()) return 0;
    SQLite::Statement count(db.sqlite(), "SELECT count(*) FROM " + quoteIdentifier(layout.tableName()).toStdString());
    count.executeStep();
    return count.getColumn(0).getInt64();
}

// INSERT INTO "<table>" ("<field 0>", ...) VALUES (?, ...) for the first `fieldCount` fields.
std::string insertSql(const TableLayout &layout, int fieldCount) {
    QStringList names;
    for (int i = 0; i < fieldCount; ++i) names << quoteIdentifier(layout.fieldName(i));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(layout.tableName()), names.join(QStringLiteral(", ")),
             QStringList(fieldCount, QStringLiteral("?")).join(QStringLiteral(", ")))
        .toStdString();
}

// A value bound exactly as the old file holds it (same storage class, same bytes).
void bindStored(SQLite::Statement &insert, int index, const SQLite::Column &c) {
    if (c.isInteger()) insert.bind(index, static_cast<int64_t>(c.getInt64()));
    else if (c.isFloat()) insert.bind(index, c.getDouble());
    else if (c.isText()) insert.bind(index, c.getString());
    else if (c.isBlob()) insert.bind(index, c.getBlob(), c.getBytes());
    else insert.bind(index);
}

// Copies one table of the old base into the copy, record by record in table order. `migrate` turns
// an old record into the new one (nullptr: every stored value copied as it stands); `progress`
// gives the text shown before a record is copied (nullopt: the label keeps its text). A record that
// cannot be stored is left out, which the count check then reports.
struct TableCopy {
    const TableLayout &layout;
    int writtenFields;
    std::function<Record(const Record &)> migrate;
    std::function<std::optional<QString>(const Record &)> progress;
};

// Reads the records of a table of the old base in table order, each as its field values, and hands
// each one to `each` with the statement standing on it; `each` returns false to stop. An old base
// without this table has none.
void readRecords(Database &old, const TableLayout &layout,
                 const std::function<bool(const Record &, SQLite::Statement &)> &each) {
    const QList<ColumnInfo> columns = columnsOrNone(old, layout);
    if (columns.isEmpty()) return;
    SQLite::Statement read(old.sqlite(), "SELECT * FROM " + quoteIdentifier(layout.tableName()).toStdString() + " ORDER BY rowid");
    while (read.executeStep()) {
        Record record;
        record.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) record.append(tv::platform::readFieldValue(read.getColumn(i), columns[i].type));
        if (!each(record, read)) return;
    }
}

void copyTable(Database &old, Database &copy, const TableCopy &table, ProgressSink &sink) {
    if (columnsOrNone(old, table.layout).isEmpty()) return; // an old base without this table: nothing to copy
    SQLite::Statement insert(copy.sqlite(), insertSql(table.layout, table.writtenFields));
    readRecords(old, table.layout, [&](const Record &oldRecord, SQLite::Statement &read) {
        if (const auto text = table.progress(oldRecord)) sink.progress(*text);
        try {
            if (table.migrate) {
                const Record rec = table.migrate(oldRecord);
                for (int i = 0; i < table.writtenFields; ++i) tv::platform::bindFieldValue(insert, i + 1, rec[i]);
            } else {
                for (int i = 0; i < table.writtenFields; ++i) bindStored(insert, i + 1, read.getColumn(i));
            }
            insert.exec();
        } catch (const SQLite::Exception &) {
            // left out: the count check below tells it
        }
        insert.reset();
        return true;
    });
}

QString shortfall(const QString &what, qint64 copied, qint64 expected) {
    return QStringLiteral("la copie ne contient que %1 %2 sur %3").arg(copied).arg(what).arg(expected);
}

} // namespace

BaseProbe probeBase(const QString &path) {
    using tv::platform::BaseState;
    const tv::platform::BaseExamination examination = tv::platform::examineBase(path);
    switch (examination.state) {
    case BaseState::Current:
    case BaseState::Older:
        break;
    case BaseState::Newer:
        throw NewerBase(newerBaseReason());
    default:
        throw DataError(examination.reason);
    }
    Database db(path);
    BaseProbe probe;
    const QList<ColumnInfo> bulletin = db.columns(bulletinLayout().tableName()); // throws without Bulletin
    probe.bulletinFieldCount = int(bulletin.size());
    try {
        probe.payslipCount = countOf(db, bulletinLayout());
    } catch (const SQLite::Exception &e) {
        throw DataError(QStringLiteral("Erreur de lecture de la base de données « %1 » : %2")
                            .arg(QDir::toNativeSeparators(path), tv::platform::engineErrorText(e, path)));
    }
    probe.currentLayout = examination.state == BaseState::Current;
    return probe;
}

bool lacksBaseCSG(const QString &path) {
    Database db(path);
    bool lacking = false;
    try {
        readRecords(db, bulletinLayout(), [&lacking](const Record &r, SQLite::Statement &) {
            lacking = migratePayslip(r, QString())[tv::bulletin::BaseCSG].isNull();
            return !lacking;
        });
    } catch (const SQLite::Exception &e) {
        throw DataError(QStringLiteral("Erreur de lecture de la base de données « %1 » : %2")
                            .arg(QDir::toNativeSeparators(path), tv::platform::engineErrorText(e, path)));
    }
    return lacking;
}

BaseCounts countRecords(const QString &path) {
    Database db(path);
    try {
        return {countOf(db, bulletinLayout()), countOf(db, employeurLayout()), countOf(db, salarieLayout())};
    } catch (const SQLite::Exception &e) {
        throw DataError(QStringLiteral("Erreur de lecture de la base de données « %1 » : %2")
                            .arg(QDir::toNativeSeparators(path), tv::platform::engineErrorText(e, path)));
    }
}

BaseCounts migrateBase(const QString &oldPath, const QString &copyPath, const QString &reponseBaseCSG,
                       ProgressSink &sink) {
    const BaseProbe probe = probeBase(oldPath);
    const BaseCounts expected = countRecords(oldPath);
    if (countRecords(copyPath) != BaseCounts{})
        throw DataError(QStringLiteral("la copie « %1 » n'était pas vide").arg(baseName(copyPath)));
    {
        Database old(oldPath);
        Database copy(copyPath);
        const bool same = probe.currentLayout;
        try {
            SQLite::Transaction transaction(copy.sqlite());
            copyTable(old, copy,
                      {bulletinLayout(), same ? bulletin::FieldCount : kWrittenFields,
                       same ? std::function<Record(const Record &)>()
                            : [&reponseBaseCSG](const Record &r) { return migratePayslip(r, reponseBaseCSG); },
                       [](const Record &r) { return std::optional<QString>(payslipProgressText(r)); }},
                      sink);
            copyTable(old, copy,
                      {employeurLayout(), employeur::FieldCount, same ? nullptr : migrateEmployer, employerProgressText},
                      sink);
            copyTable(old, copy,
                      {salarieLayout(), salarie::FieldCount, same ? nullptr : migrateEmployee,
                       [](const Record &r) { return std::optional<QString>(employeeProgressText(r)); }},
                      sink);
            transaction.commit();
        } catch (const SQLite::Exception &e) {
            throw DataError(
                QStringLiteral("erreur pendant la copie : %1").arg(tv::platform::engineErrorText(e, copyPath)));
        }
    }
    const BaseCounts copied = countRecords(copyPath);
    if (copied.payslips != expected.payslips)
        throw DataError(shortfall(QStringLiteral("bulletins"), copied.payslips, expected.payslips));
    if (copied.employers != expected.employers)
        throw DataError(shortfall(QStringLiteral("fiches d'employeur"), copied.employers, expected.employers));
    if (copied.employees != expected.employees)
        throw DataError(shortfall(QStringLiteral("salariés"), copied.employees, expected.employees));
    return copied;
}

} // namespace tv::mivrane
