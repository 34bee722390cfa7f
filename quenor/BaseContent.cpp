/*
 * Computes a SHA-256 digest over all table contents of a base, and lists its payslip years.
 * contentDigest opens the file through openBase and walks its tables in name order. For each table
 * it hashes the name, then each row in rowid order, with addValue turning every value into tagged
 * bytes. Any engine error is turned into a QuenorError carrying a French message. payslipYears
 * instead swallows every failure and returns an empty list.
 */
#include "quenor/BaseContent.h"

#include "common/Tables.h"
#include "platform/BaseOpening.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "quenor/QuenorError.h"
#include "quenor/RawStatement.h"

#include <QCryptographicHash>
#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::quenor {

namespace {

// Appends one value with its kind to a row's bytes.
void addValue(QByteArray &row, sqlite3_stmt *stmt, int column) {
    const int type = sqlite3_column_type(stmt, column);
    // The tag is SQLite's type code as a digit (INTEGER 1 gives '1', NULL 5 gives '5'), so a NULL
    // and an integer 0 hash differently.
    row.append(char('0' + type));
    switch (type) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
        // The value's raw bytes are appended in the machine's own byte order.
        row.append(reinterpret_cast<const char *>(&value), sizeof value);
        break;
    }
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(stmt, column);
        row.append(reinterpret_cast<const char *>(&value), sizeof value);
        break;
    }
    // Text and blob values both get a length prefix before their bytes, so "ab","c" and "a","bc"
    // in adjacent columns do not give the same row bytes.
    default: {
        const char *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        row.append(reinterpret_cast<const char *>(&size), sizeof size);
        row.append(bytes, size);
    }
    }
}

} // namespace

QByteArray contentDigest(const QString &path) {
    try {
        const tv::platform::OpenedBase base = tv::platform::openBase(path);
        SQLite::Database &db = *base.connection;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // sqlite_sequence holds only the engine's AUTOINCREMENT counters, so they stay out of the
        // digest; ordering by name fixes the order tables enter the hash.
        SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> "
                                     "'sqlite_sequence' ORDER BY name");
        while (tables.executeStep()) {
            const QString table = QString::fromStdString(tables.getColumn(0).getString());
            hash.addData(table.toUtf8());
            hash.addData(QByteArray(1, '\n'));
            // The table name is quoted, so names with blanks or quotes still form a valid query.
            RawStatement rows(db.getHandle(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdentifier(table)));
            if (!rows.prepared())
                throw SQLite::Exception(db.getHandle(), sqlite3_errcode(db.getHandle()));
            QByteArray row;
            int rc;
            while ((rc = rows.step()) == SQLITE_ROW) {
                row.clear();
                for (int i = 0; i < rows.columnCount(); ++i)
                    addValue(row, rows.get(), i);
                row.append('\n');
                hash.addData(row);
            }
            // Any result other than SQLITE_DONE means the table could not be read to its end, and
            // no digest of a partial table is returned.
            if (rc != SQLITE_DONE)
                throw SQLite::Exception(db.getHandle(), rc);
        }
        return hash.result();
    } catch (const SQLite::Exception &e) {
        // The path is shown with native separators, and the reason is the engine's error as
        // engineErrorText words it.
        throw QuenorError(QStringLiteral("La base de données « %1 » est illisible : %2")
                              .arg(QDir::toNativeSeparators(path), tv::platform::engineErrorText(e, path)));
    }
}

QStringList payslipYears(const QString &path) {
    QStringList years;
    try {
        const tv::platform::OpenedBase db = tv::platform::openBase(path);
        SQLite::Statement query(*db.connection, "SELECT DISTINCT \"Annee\" FROM \"Bulletin\" ORDER BY 1");
        while (query.executeStep())
            years.append(QString::fromStdString(query.getColumn(0).getString()));
    } catch (const std::exception &) {
        return {};
    }
    return years;
}

} // namespace tv::quenor
