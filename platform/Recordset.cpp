/*
 * Keeps the records of a RecordSource in memory, each with its rowid, together with a current
 * position from -1 (before the first) to the record count (after the last). Changes go through a
 * buffer: addNew or edit start one, setValue fills it, and update or cancelUpdate end it. update
 * writes the buffer inside a SQLite transaction, reads the stored row back, and puts that row in
 * the list. Moving, requerying or deleting drops any pending change. The listener is told after
 * each such step, with whether the record shown changed.
 */
#include "platform/Recordset.h"

#include "platform/ColumnValues.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>

namespace tv::platform {

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

// ---- reading -------------------------------------------------------------------------------------

void Recordset::open(std::shared_ptr<Database> database, const RecordSource &source) {
    // The previous source is closed first. The catch closes again, so a failure leaves the
    // recordset closed rather than half open.
    close();
    database_ = std::move(database);
    source_ = source;
    try {
        // Columns are read before requery because it relies on fieldCount and the column types.
        columns_ = database_->columns(source_.table);
        requery();
    } catch (...) {
        close();
        throw;
    }
}

void Recordset::requery() {
    if (!database_) throw DataError(QStringLiteral("La base de données n'est pas ouverte."));
    // A requery discards any pending add or edit.
    dropPendingChanges();
    // Rows are read into a local list, so a failed read leaves the previous rows and position in
    // place.
    QList<Row> rows;
    try {
        SQLite::Statement query(database_->sqlite(), source_.selectSql().toStdString());
        // SQLite parameters are numbered from 1.
        for (int i = 0; i < source_.parameters.size(); ++i) bindFieldValue(query, i + 1, source_.parameters[i]);
        // The SELECT returns the rowid plus every column: a table of 5 fields must give 6 columns,
        // or its structure has changed since open().
        if (query.getColumnCount() != fieldCount() + 1)
            throw DataError(QStringLiteral("La table « %1 » a changé de structure.").arg(source_.table));
        while (query.executeStep()) {
            Row row;
            row.rowid = query.getColumn(0).getInt64();
            // Column 0 is the rowid, so field i is read from column i + 1.
            for (int i = 0; i < fieldCount(); ++i) row.values.append(readFieldValue(query.getColumn(i + 1), columns_[i].type));
            rows.append(std::move(row));
        }
    } catch (const SQLite::Exception &e) {
        throw DataError(QStringLiteral("Erreur de lecture de la table « %1 » : %2")
                            .arg(source_.table, engineErrorText(e, database_->path())));
    }
    rows_ = std::move(rows);
    // With no rows, position 0 is also the record count.
    position_ = 0;
    notify(true);
}

QList<QList<FieldValue>> Recordset::readFields(Database &database, const RecordSource &source,
                                              const QList<int> &ordinals) {
    QList<QList<FieldValue>> records;
    // Collects the records by copying each value list that the callback receives.
    readFields(database, source, ordinals, [&](const QList<FieldValue> &values) { records.append(values); });
    return records;
}

// Reads only the fields at `ordinals`, in that order, without loading a recordset. `values` is
// reused for each record, so the callback must copy what it keeps.
void Recordset::readFields(Database &database, const RecordSource &source, const QList<int> &ordinals,
                           const std::function<void(const QList<FieldValue> &)> &record) {
    try {
        const QList<ColumnInfo> columns = database.columns(source.table);
        QStringList names;
        QList<FieldType> types;
        for (int ordinal : ordinals) {
            // An ordinal beyond the table's current columns is treated as a change of structure.
            if (ordinal < 0 || ordinal >= columns.size())
                throw DataError(QStringLiteral("La table « %1 » a changé de structure.").arg(source.table));
            names << quoteIdentifier(columns[ordinal].name);
            types << columns[ordinal].type;
        }
        SQLite::Statement query(database.sqlite(), source.selectFieldsSql(names.join(QLatin1Char(','))).toStdString());
        for (int i = 0; i < source.parameters.size(); ++i) bindFieldValue(query, i + 1, source.parameters[i]);
        QList<FieldValue> values;
        values.reserve(types.size());
        while (query.executeStep()) {
            values.clear();
            // Only the named fields are selected, with no rowid, so field i is column i.
            for (int i = 0; i < types.size(); ++i) values.append(readFieldValue(query.getColumn(i), types[i]));
            record(values);
        }
    } catch (const SQLite::Exception &e) {
        throw DataError(QStringLiteral("Erreur de lecture de la table « %1 » : %2")
                            .arg(source.table, engineErrorText(e, database.path())));
    }
}

void Recordset::close() {
    database_.reset();
    columns_.clear();
    rows_.clear();
    position_ = 0;
    mode_ = EditMode::None;
    buffer_.clear();
    setByCode_.clear();
}

// ---- fields ----------------------------------------------------------------------------------------

QString Recordset::fieldName(int ordinal) const { return columns_[checkedOrdinal(ordinal)].name; }

QStringList Recordset::fieldNames() const {
    QStringList names;
    for (const ColumnInfo &c : columns_) names << c.name;
    return names;
}

FieldType Recordset::fieldType(int ordinal) const { return columns_[checkedOrdinal(ordinal)].type; }

// Compares names exactly; returns -1 when no column matches.
int Recordset::ordinalOf(const QString &name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name == name) return i;
    return -1;
}

int Recordset::checkedOrdinal(int ordinal) const {
    if (ordinal < 0 || ordinal >= fieldCount())
        throw DataError(QStringLiteral("Le champ n° %1 n'existe pas dans la table « %2 ».").arg(ordinal).arg(source_.table));
    return ordinal;
}

int Recordset::checkedOrdinal(const QString &fieldName) const {
    int ordinal = ordinalOf(fieldName);
    if (ordinal < 0)
        throw DataError(QStringLiteral("Le champ « %1 » n'existe pas dans la table « %2 ».").arg(fieldName, source_.table));
    return ordinal;
}

// ---- position --------------------------------------------------------------------------------------

int Recordset::absolutePosition() const {
    // Returns -1 while adding, or when bof() or eof() holds.
    if (mode_ == EditMode::Adding || bof() || eof()) return -1;
    return position_;
}

qint64 Recordset::rowId() const {
    if (mode_ == EditMode::Adding || bof() || eof()) return -1;
    return rows_[position_].rowid;
}

// Clamps the target to -1..count; for example, with 10 rows, moveTo(15) goes to 10. Listeners hear
// of it only if the position changed or pending changes were dropped.
void Recordset::moveTo(int position) {
    const bool dropped = dropPendingChanges();
    position = std::clamp(position, -1, int(rows_.size()));
    const bool moved = position != position_;
    position_ = position;
    if (moved || dropped) notify(true);
}

void Recordset::setAbsolutePosition(int position) {
    // Only an existing record, 0..count-1, can be chosen here.
    if (position < 0 || position >= rows_.size())
        throw DataError(QStringLiteral("Aucun enregistrement à la position %1.").arg(position));
    moveTo(position);
}

// On an empty set the position stays the same; the call still drops pending changes.
void Recordset::moveFirst() { moveTo(rows_.isEmpty() ? position_ : 0); }

void Recordset::moveLast() { moveTo(rows_.isEmpty() ? position_ : int(rows_.size()) - 1); }

// From the last record this goes to the count (after the last). From there it stays put.
void Recordset::moveNext() { moveTo(rows_.isEmpty() || position_ >= rows_.size() ? position_ : position_ + 1); }

// From 0 this goes to -1 (before the first). From -1 it stays put.
void Recordset::movePrevious() { moveTo(rows_.isEmpty() || position_ < 0 ? position_ : position_ - 1); }

// ---- values ----------------------------------------------------------------------------------------

FieldValue Recordset::value(int ordinal) const {
    checkedOrdinal(ordinal);
    // While adding or editing, the buffer answers, even when there is no current record.
    if (mode_ != EditMode::None) return buffer_[ordinal];
    if (!hasCurrent()) throw DataError(QStringLiteral("Aucun enregistrement en cours."));
    return rows_[position_].values[ordinal];
}

FieldValue Recordset::value(const QString &fieldName) const { return value(checkedOrdinal(fieldName)); }

QList<FieldValue> Recordset::currentRecord() const {
    QList<FieldValue> values;
    // Goes through value(), so pending buffered values are included.
    for (int i = 0; i < fieldCount(); ++i) values << value(i);
    return values;
}

void Recordset::setValue(int ordinal, const FieldValue &value) {
    checkedOrdinal(ordinal);
    if (mode_ == EditMode::None)
        throw DataError(QStringLiteral("Le champ « %1 » ne peut être modifié : aucun ajout ni modification en cours.")
                            .arg(columns_[ordinal].name));
    if (columns_[ordinal].type == FieldType::AutoNumber)
        throw DataError(QStringLiteral("Le champ « %1 » est un numéro automatique : il ne peut être modifié.")
                            .arg(columns_[ordinal].name));
    // The value is converted to the column's type here, so a bad value fails now rather than at
    // update().
    buffer_[ordinal] = convertForField(value, columns_[ordinal].type, columns_[ordinal].name);
    // Recorded so that, while adding, an untouched bound widget does not overwrite a value set by
    // code.
    setByCode_.insert(ordinal);
}

void Recordset::setValue(const QString &fieldName, const FieldValue &value) { setValue(checkedOrdinal(fieldName), value); }

// ---- changes -----------------------------------------------------------------------------------------

bool Recordset::dropPendingChanges() {
    // Returns whether an add or edit was actually pending.
    if (mode_ == EditMode::None) return false;
    mode_ = EditMode::None;
    buffer_.clear();
    setByCode_.clear();
    return true;
}

void Recordset::addNew() {
    if (!database_) throw DataError(QStringLiteral("La base de données n'est pas ouverte."));
    dropPendingChanges();
    // The new record starts with one default FieldValue per field; the position is kept.
    buffer_ = QList<FieldValue>(fieldCount());
    setByCode_.clear();
    mode_ = EditMode::Adding;
    notify(true);
}

void Recordset::edit() {
    // A second edit() keeps the values already buffered.
    if (mode_ == EditMode::Editing) return;
    // A pending add is cancelled first, and listeners are told of it.
    if (mode_ == EditMode::Adding) cancelUpdate();
    if (!hasCurrent()) throw DataError(QStringLiteral("Aucun enregistrement en cours."));
    buffer_ = rows_[position_].values;
    setByCode_.clear();
    mode_ = EditMode::Editing;
}

void Recordset::cancelUpdate() {
    if (mode_ == EditMode::None) return;
    const bool wasAdding = mode_ == EditMode::Adding;
    dropPendingChanges();
    // Only a dropped add changes the record shown; after an edit, the same row is shown again.
    notify(wasAdding);
}

// Merges the buffer with the listener's bound widget values. A changed widget always wins. While
// adding, an unchanged widget also fills any field code did not set. For example, if code set
// field 2 and the widgets of fields 2 and 3 are untouched, field 2 keeps the code's value and
// field 3 takes the widget's.
QList<FieldValue> Recordset::valuesForUpdate() const {
    QList<FieldValue> values = buffer_;
    if (!listener_) return values;
    for (const RecordsetListener::BoundValue &bound : listener_->boundValues()) {
        if (bound.ordinal < 0 || bound.ordinal >= fieldCount()) continue;
        const ColumnInfo &column = columns_[bound.ordinal];
        if (column.type == FieldType::AutoNumber) continue; // a widget never writes the key
        if (bound.changed || (mode_ == EditMode::Adding && !setByCode_.contains(bound.ordinal)))
            values[bound.ordinal] = convertForField(bound.value, column.type, column.name);
    }
    return values;
}

// Reads one row by rowid, with its values converted to the column types. It fails when the row is
// gone.
Recordset::Row Recordset::readRow(qint64 rowid) {
    SQLite::Statement query(database_->sqlite(),
                            QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(quoteIdentifier(source_.table)).toStdString());
    query.bind(1, static_cast<int64_t>(rowid));
    Row row;
    row.rowid = rowid;
    if (!query.executeStep())
        throw DataError(QStringLiteral("L'enregistrement n'existe plus dans la table « %1 ».").arg(source_.table));
    for (int i = 0; i < fieldCount(); ++i) row.values.append(readFieldValue(query.getColumn(i + 1), columns_[i].type));
    return row;
}

Recordset::Row Recordset::writeRecord(const QList<FieldValue> &values) {
    const QString table = quoteIdentifier(source_.table);
    database_->reopenIfWritableAgain();
    try {
        SQLite::Database &db = database_->sqlite();
        SQLite::Transaction transaction(db);
        qint64 rowid = 0;
        QStringList columns;
        QList<FieldValue> bound;
        if (mode_ == EditMode::Adding) {
            for (int i = 0; i < fieldCount(); ++i) {
                // Null fields and AutoNumber fields are left out, so the table's defaults and the
                // rowid apply to them.
                if (values[i].isNull() || columns_[i].type == FieldType::AutoNumber) continue;
                columns << quoteIdentifier(columns_[i].name);
                bound << values[i];
            }
            // If every field is left out, the row is inserted with all its defaults.
            QString sql = columns.isEmpty()
                              ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, columns.join(QStringLiteral(", ")),
                                         QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            SQLite::Statement insert(db, sql.toStdString());
            for (int i = 0; i < bound.size(); ++i) bindFieldValue(insert, i + 1, bound[i]);
            insert.exec();
            rowid = db.getLastInsertRowid();
        } else {
            const Row &current = rows_[position_];
            rowid = current.rowid;
            for (int i = 0; i < fieldCount(); ++i) {
                // Only the columns whose value differs from the stored row are written.
                if (values[i] == current.values[i] || columns_[i].type == FieldType::AutoNumber) continue;
                columns << quoteIdentifier(columns_[i].name) + QStringLiteral(" = ?");
                bound << values[i];
            }
            // Returning here leaves the transaction uncommitted, and SQLiteCpp rolls it back when
            // it is destroyed.
            if (columns.isEmpty()) return current; // nothing changed: nothing to write
            SQLite::Statement change(
                db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, columns.join(QStringLiteral(", "))).toStdString());
            for (int i = 0; i < bound.size(); ++i) bindFieldValue(change, i + 1, bound[i]);
            // The rowid comes after the SET values: with two changed columns it is parameter 3.
            change.bind(int(bound.size()) + 1, static_cast<int64_t>(rowid));
            // No row changed means the row was deleted since it was read.
            if (change.exec() == 0)
                throw DataError(QStringLiteral("L'enregistrement a été supprimé de la table « %1 » entre-temps.")
                                    .arg(source_.table),
                                DataFault::Gone);
        }
        // The row is read back before the commit, so the list holds the values as SQLite stored
        // them, defaults and rowid included.
        Row stored = readRow(rowid);
        transaction.commit();
        return stored;
    } catch (const SQLite::Exception &e) {
        // The system error is taken now, before anything else touches the handle, for both the
        // message and the fault kind.
        const int systemError = sqlite3_system_errno(database_->sqlite().getHandle());
        throw DataError(QStringLiteral("L'enregistrement n'a pas pu être écrit dans la table « %1 » : %2.")
                            .arg(source_.table, engineErrorText(e, database_->path(), systemError)),
                        engineFault(e, systemError));
    }
}

void Recordset::update() {
    if (mode_ == EditMode::None)
        throw DataError(QStringLiteral("Mise à jour impossible : aucun ajout ni modification en cours."));
    // Both steps throw before anything changes here; the transaction leaves the file as it was.
    const bool added = store(valuesForUpdate());
    notify(added);
}

// Writes the buffer alone, without the widgets' values, and tells no listener.
void Recordset::updateSetValues() {
    if (mode_ != EditMode::Editing)
        throw DataError(QStringLiteral("Mise à jour impossible : aucune modification en cours."));
    store(buffer_);
}

bool Recordset::store(const QList<FieldValue> &values) {
    Row stored = writeRecord(values);
    // Read before dropPendingChanges() resets the mode.
    const bool added = mode_ == EditMode::Adding;
    if (added) {
        // An added record goes at the end and becomes current, whether or not it meets the
        // source's condition.
        rows_.append(std::move(stored));
        position_ = int(rows_.size()) - 1;
    } else {
        rows_[position_] = std::move(stored);
    }
    dropPendingChanges();
    return added;
}

void Recordset::deleteCurrent() {
    if (mode_ == EditMode::Adding || !hasCurrent()) throw DataError(QStringLiteral("Aucun enregistrement en cours."));
    // Pending changes are dropped before the delete, so they never outlive the record.
    dropPendingChanges();
    database_->reopenIfWritableAgain();
    try {
        SQLite::Database &db = database_->sqlite();
        SQLite::Transaction transaction(db);
        SQLite::Statement remove(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(source_.table)).toStdString());
        remove.bind(1, static_cast<int64_t>(rows_[position_].rowid));
        remove.exec();
        transaction.commit();
    } catch (const SQLite::Exception &e) {
        throw DataError(QStringLiteral("L'enregistrement n'a pas pu être supprimé de la table « %1 » : %2.")
                            .arg(source_.table, engineErrorText(e, database_->path())));
    }
    // The same index now holds the next record. If the last record was deleted, the previous one
    // becomes current; if none remain, the position is 0.
    rows_.removeAt(position_);
    if (rows_.isEmpty()) position_ = 0;
    else position_ = std::min(position_, int(rows_.size()) - 1);
    notify(true);
}

void Recordset::notify(bool recordChanged) {
    if (listener_) listener_->showRecord(recordChanged);
}

} // namespace tv::platform
