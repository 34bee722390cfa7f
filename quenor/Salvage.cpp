#include "quenor/Salvage.h"

#include "common/Tables.h"
#include "platform/DiskFlush.h"
#include "platform/EngineError.h"
#include "quenor/BtreeCount.h"
#include "quenor/QuenorError.h"
#include "quenor/RawStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/Savepoint.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

namespace tv::quenor {

namespace {

constexpr std::int64_t kFirstRowid = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLastRowid = std::numeric_limits<std::int64_t>::max();

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

using Statement = RawStatement;

struct SchemaEntry {
    QString type;
    QString name;
    QString sql;
    std::uint32_t rootPage = 0;
};

QList<SchemaEntry> readSchema(sqlite3 *db, const QString &path) {
    Statement query(db, QStringLiteral("SELECT type, name, sql, rootpage FROM sqlite_master ORDER BY rowid"));
    QList<SchemaEntry> schema;
    int rc = query.prepared() ? SQLITE_OK : SQLITE_ERROR;
    while (query.prepared() && (rc = query.step()) == SQLITE_ROW)
        schema.append({query.text(0), query.text(1), query.text(2),
                       std::uint32_t(sqlite3_column_int64(query.get(), 3))});
    if (rc != SQLITE_DONE)
        throw NotReadableBase(QStringLiteral("La base de données « %1 » est trop endommagée pour être réparée : "
                                             "la liste de ses tables est illisible. Le fichier est laissé tel quel.")
                                  .arg(shown(path)));
    return schema;
}

// The fields of a table in ordinal order, and whether its record number is a field of its own
// (an INTEGER PRIMARY KEY such as Bulletin's Index).
struct TableColumns {
    QStringList names;
    bool rowidIsField = false;
};

TableColumns readColumns(sqlite3 *db, const QString &table) {
    Statement query(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid"));
    TableColumns columns;
    if (!query.prepared())
        return columns;
    query.bindText(1, table);
    int keys = 0;
    bool integerKey = false;
    while (query.step() == SQLITE_ROW) {
        columns.names.append(query.text(0));
        if (sqlite3_column_int(query.get(), 2) != 0) {
            ++keys;
            integerKey = query.text(1).compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    columns.rowidIsField = keys == 1 && integerKey;
    return columns;
}

// Copies the readable rows of one table, in record-number order, skipping what cannot be read.
class TableCopy {
public:
    TableCopy(sqlite3 *from, sqlite3 *to, const QString &table, const TableColumns &columns)
        : m_from(from), m_to(to), m_columns(columns) {
        QStringList quoted;
        for (const QString &c : columns.names)
            quoted.append(quoteIdentifier(c));
        const QString list = quoted.join(QStringLiteral(", "));
        m_select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid")
                       .arg(list, quoteIdentifier(table));
        const QString targets = columns.rowidIsField ? list : QStringLiteral("rowid, ") + list;
        const int count = int(columns.names.size()) + (columns.rowidIsField ? 0 : 1);
        QStringList marks;
        for (int i = 1; i <= count; ++i)
            marks.append(QStringLiteral("?%1").arg(i));
        m_insert = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                       .arg(quoteIdentifier(table), targets, marks.join(QStringLiteral(", ")));
    }

    // The record numbers of the rows copied.
    const std::unordered_set<std::int64_t> &run() {
        Statement insert(m_to, m_insert);
        if (!insert.prepared())
            throw SQLite::Exception(m_to, sqlite3_errcode(m_to));
        std::int64_t from = kFirstRowid;
        for (;;) {
            const int rc = copyFrom(from, insert);
            if (rc == SQLITE_DONE)
                break;
            // Something past `from` cannot be read: go on from the next position that can.
            const std::optional<std::int64_t> next = nextReadable(from);
            if (!next)
                break;
            from = *next;
        }
        return m_kept;
    }

private:
    enum class Probe { Row, End, Unreadable };

    // Copies rows from record number `from` on until the end or the first failure; `from` follows.
    int copyFrom(std::int64_t &from, Statement &insert) {
        Statement select(m_from, m_select);
        if (!select.prepared())
            return SQLITE_ERROR;
        sqlite3_bind_int64(select.get(), 1, from);
        int rc;
        while ((rc = select.step()) == SQLITE_ROW) {
            const std::int64_t rowid = sqlite3_column_int64(select.get(), 0);
            const int first = m_columns.rowidIsField ? 1 : 0;
            const int count = int(m_columns.names.size()) + 1 - first;
            sqlite3_reset(insert.get());
            for (int i = 0; i < count; ++i)
                sqlite3_bind_value(insert.get(), i + 1, sqlite3_column_value(select.get(), first + i));
            if (insert.step() != SQLITE_DONE)
                throw SQLite::Exception(m_to, sqlite3_errcode(m_to));
            if (sqlite3_changes(m_to) > 0)
                m_kept.insert(rowid);
            if (rowid == kLastRowid)
                return SQLITE_DONE;
            if (rowid >= from)
                from = rowid + 1;
        }
        return rc;
    }

    // Whether a whole row can be read at the first record number from `at` on.
    Probe probe(std::int64_t at) {
        Statement select(m_from, m_select + QStringLiteral(" LIMIT 1"));
        if (!select.prepared())
            return Probe::Unreadable;
        sqlite3_bind_int64(select.get(), 1, at);
        switch (select.step()) {
        case SQLITE_ROW: return Probe::Row;
        case SQLITE_DONE: return Probe::End;
        default: return Probe::Unreadable;
        }
    }

    // The first record number after `bad` from which a row can be read; none when nothing readable
    // follows. Steps forward by doubling lengths, then narrows down between the last unreadable
    // position and the first one that is not.
    std::optional<std::int64_t> nextReadable(std::int64_t bad) {
        std::int64_t unreadable = bad;
        std::int64_t step = 1;
        std::int64_t at = bad;
        Probe found = Probe::Unreadable;
        while (found == Probe::Unreadable) {
            if (unreadable == kLastRowid)
                return std::nullopt;
            at = bad > kLastRowid - step ? kLastRowid : bad + step;
            found = probe(at);
            if (found == Probe::Unreadable) {
                unreadable = at;
                step = step > kLastRowid / 2 ? kLastRowid : step * 2;
            }
        }
        while (at - unreadable > 1) {
            const std::int64_t middle = unreadable + (at - unreadable) / 2;
            const Probe p = probe(middle);
            if (p == Probe::Unreadable) {
                unreadable = middle;
            } else {
                at = middle;
                found = p;
            }
        }
        if (found == Probe::End)
            return std::nullopt;
        return at;
    }

    sqlite3 *m_from;
    sqlite3 *m_to;
    TableColumns m_columns;
    QString m_select;
    QString m_insert;
    std::unordered_set<std::int64_t> m_kept;
};

// The record numbers that an index of a table holds, read from the index alone (its entries end
// with the record number of their row); `whole` when every page of the index could be read.
struct IndexEntries {
    std::vector<std::int64_t> rowids;
    bool whole = false;
};

// The indexes of a table that hold an entry for every row (not the partial ones), by name.
QStringList fullIndexesOf(sqlite3 *db, const QString &table) {
    Statement query(db, QStringLiteral("SELECT name FROM pragma_index_list(?1) WHERE partial = 0 ORDER BY seq"));
    QStringList names;
    if (!query.prepared())
        return names;
    query.bindText(1, table);
    while (query.step() == SQLITE_ROW)
        names.append(query.text(0));
    return names;
}

IndexEntries readIndexEntries(sqlite3 *db, const QString &table, const QString &index) {
    IndexEntries entries;
    Statement query(db, QStringLiteral("SELECT rowid FROM %1 INDEXED BY %2")
                            .arg(quoteIdentifier(table), quoteIdentifier(index)));
    if (!query.prepared())
        return entries;
    int rc;
    while ((rc = query.step()) == SQLITE_ROW)
        entries.rowids.push_back(sqlite3_column_int64(query.get(), 0));
    entries.whole = rc == SQLITE_DONE;
    return entries;
}

// What a table lost: the rows its pages counted that were not copied, and the rows each index
// names that were not copied. Each is a floor; one counted whole is the loss itself.
void countLoss(sqlite3 *damaged, const QString &damagedPath, const SchemaEntry &table,
               const std::unordered_set<std::int64_t> &kept, TableSalvage &salvage) {
    const RowCount counted = countTableRows(damagedPath, table.rootPage);
    std::int64_t lost = std::max<std::int64_t>(0, counted.rows - std::int64_t(kept.size()));
    std::optional<std::int64_t> exact;
    if (counted.exact)
        exact = lost;
    for (const QString &index : fullIndexesOf(damaged, table.name)) {
        const IndexEntries entries = readIndexEntries(damaged, table.name, index);
        std::unordered_set<std::int64_t> named;
        for (std::int64_t rowid : entries.rowids)
            if (!kept.contains(rowid))
                named.insert(rowid);
        const std::int64_t byIndex = std::int64_t(named.size());
        lost = std::max(lost, byIndex);
        if (entries.whole)
            exact = std::max(exact.value_or(0), byIndex);
    }
    salvage.lost = lost;
    salvage.lostExact = exact == lost;
}

// Keeps the last automatic number given by each table, so that a new payslip never takes the
// Index of one deleted or lost.
void copySequences(sqlite3 *from, SQLite::Database &to) {
    Statement read(from, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    if (!read.prepared())
        return;
    bool hasSequences = false;
    try {
        hasSequences = to.tableExists("sqlite_sequence");
    } catch (const SQLite::Exception &) {
    }
    if (!hasSequences)
        return;
    while (read.step() == SQLITE_ROW) {
        const std::string name = read.text(0).toStdString();
        const std::int64_t seq = sqlite3_column_int64(read.get(), 1);
        SQLite::Statement update(to, "UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1");
        update.bind(1, name);
        update.bind(2, seq);
        if (update.exec() == 0) {
            SQLite::Statement add(to, "INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)");
            add.bind(1, name);
            add.bind(2, seq);
            add.exec();
        }
    }
}

// The tables of `schema` made in the new file `fresh` and every readable row of the damaged base
// copied into them, then its indexes, views and triggers, in one transaction. Throws
// SQLite::Exception when the new file cannot be written.
QList<TableSalvage> copyReadableRows(sqlite3 *damaged, const QString &damagedPath, const QList<SchemaEntry> &schema,
                                     SQLite::Database &fresh) {
    QList<TableSalvage> result;
    fresh.exec("PRAGMA page_size=4096");
    fresh.exec("PRAGMA journal_mode=DELETE");
    SQLite::Transaction transaction(fresh);
    QList<SchemaEntry> tables;
    for (const SchemaEntry &entry : schema) {
        if (entry.type == QStringLiteral("table") && !entry.name.startsWith(QStringLiteral("sqlite_")) &&
            !entry.sql.isEmpty()) {
            fresh.exec(entry.sql.toStdString());
            tables.append(entry);
        }
    }
    for (const SchemaEntry &table : tables) {
        TableSalvage salvage;
        salvage.table = table.name;
        TableCopy copy(damaged, fresh.getHandle(), table.name, readColumns(damaged, table.name));
        const std::unordered_set<std::int64_t> &kept = copy.run();
        salvage.kept = std::int64_t(kept.size());
        countLoss(damaged, damagedPath, table, kept, salvage);
        result.append(salvage);
    }
    copySequences(damaged, fresh);
    // Indexes, views and triggers come from the rows: one that no longer fits them is left out.
    for (const SchemaEntry &entry : schema) {
        if (entry.type != QStringLiteral("table") && !entry.sql.isEmpty()) {
            try {
                SQLite::Savepoint savepoint(fresh, "derived");
                fresh.exec(entry.sql.toStdString());
                savepoint.release();
            } catch (const SQLite::Exception &) {
            }
        }
    }
    transaction.commit();
    return result;
}

} // namespace

QList<TableSalvage> salvageRows(sqlite3 *damaged, const QString &damagedPath, const QString &freshPath) {
    const QList<SchemaEntry> schema = readSchema(damaged, damagedPath);
    if (QFileInfo::exists(freshPath))
        throw QuenorError(QStringLiteral("Le fichier « %1 » existe déjà.").arg(shown(freshPath)));

    QList<TableSalvage> result;
    int systemError = 0; // what the system said of a write of the fresh file that failed (no room left)
    try {
        // A new file of this program's, made by the engine: no base there to open.
        SQLite::Database fresh(QFile::encodeName(freshPath).toStdString(),
                               SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        try {
            result = copyReadableRows(damaged, damagedPath, schema, fresh);
        } catch (const SQLite::Exception &) {
            systemError = tv::platform::systemErrorOf(fresh.getHandle());
            throw;
        }
    } catch (const SQLite::Exception &e) {
        QFile::remove(freshPath);
        QFile::remove(freshPath + QStringLiteral("-journal"));
        throw QuenorError(QStringLiteral("Impossible d'écrire la base de données réparée « %1 » : %2.")
                              .arg(shown(freshPath), tv::platform::engineErrorText(e, freshPath, systemError)),
                          tv::platform::engineFault(e, systemError));
    }
    if (!tv::platform::flushFileToDisk(freshPath)) {
        QFile::remove(freshPath);
        throw QuenorError(QStringLiteral("La base de données réparée « %1 » n'a pas pu être écrite sur le disque.")
                              .arg(shown(freshPath)));
    }
    return result;
}

} // namespace tv::quenor
