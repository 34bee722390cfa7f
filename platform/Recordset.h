#pragma once
// The records a data control reads from its record source, with a current record, as the programs
// use them: count, moves, end tests, and add / edit / update / cancel / delete.
//
// Reading: open() (or requery()) reads every record of the source at once: the SQLite rowid of each
// record and its field values. The payslip tables are small, so the records live in memory; nothing
// holds the file between calls. Fields are addressed by ordinal 0..fieldCount()-1, the table's own
// fields in table order; the rowid stays hidden from ordinal access.
//
// Current record and position:
// - After open()/requery() the first record is current; an empty recordset has no current record and
//   both bof() and eof() are true.
// - moveNext() past the last record leaves no current record and eof() true; movePrevious() before the
//   first leaves no current record and bof() true. A move that cannot be made (moveNext at eof, a move
//   in an empty recordset) changes nothing.
// - After addNew() + update() the added record is current: it is appended at the end of the recordset
//   and its fields, Index included (assigned by the data base), read as stored.
// - After deleteCurrent() the record that followed the deleted one is current; when the last record
//   was deleted, the one before it; when none is left, no record is current (bof() and eof() true).
// - A move, a requery or another addNew() while a record is being added or edited drops the pending
//   changes, as cancelUpdate() would: nothing is ever written by a move. While a record is being
//   added, moves count from the record that was current before addNew().
//
// Writing: addNew() starts a new record (every field Null) and edit() a change of the current record.
// setValue() changes a field of that record (converted at once, see convertForField). update() adds
// the values of the bound widgets (see RecordsetListener), converts them, and writes the record in one
// transaction. On any failure (a value that does not fit its field, an error of the engine) it throws
// DataError with a French message, the file and the records read are unchanged and the record stays
// in add or edit mode so that the user can correct and update again. deleteCurrent() deletes the
// current record in one transaction.

#include "platform/Database.h"
#include "platform/FieldValue.h"
#include "platform/RecordSource.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tv::platform {

// What a recordset asks of the widgets bound to its fields (the data control implements it).
class RecordsetListener {
public:
    virtual ~RecordsetListener() = default;

    // The bound widgets must show the current record (nothing when there is none, the blank record
    // while adding). recordChanged is false when the same record is shown again after an update of an
    // edited record or a cancel of an edit.
    virtual void showRecord(bool recordChanged) = 0;

    struct BoundValue {
        int ordinal = -1;
        FieldValue value;     // the widget's text, or a Boolean for a check box
        bool changed = false; // the widget no longer shows what the recordset last put in it
    };
    // The values of the bound widgets, read by update(). A changed widget is written into its field.
    // An unchanged widget is written only into a new record, and only when no setValue() gave that
    // field a value, so every bound field of an added record is stored (an empty box as Null, an
    // unticked check box as False).
    virtual QList<BoundValue> boundValues() = 0;
};

class Recordset {
public:
    enum class EditMode { None, Editing, Adding };

    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Reads the records of `source` from `database`. Throws DataError (unknown table, bad condition,
    // engine error); the recordset is then closed.
    void open(std::shared_ptr<Database> database, const RecordSource &source);
    // Reads the same source again; the first record becomes current.
    void requery();
    // Forgets the records and releases the connection.
    void close();
    bool isOpen() const { return database_ != nullptr; }
    const RecordSource &source() const { return source_; }

    // ---- fields
    QString tableName() const { return source_.table; }
    int fieldCount() const { return int(columns_.size()); }
    QString fieldName(int ordinal) const;
    QStringList fieldNames() const;
    FieldType fieldType(int ordinal) const;
    // Ordinal of a field by exact name; -1 when there is none.
    int ordinalOf(const QString &name) const;

    // ---- records and position
    int recordCount() const { return int(rows_.size()); }
    bool bof() const { return rows_.isEmpty() || position_ < 0; }
    bool eof() const { return rows_.isEmpty() || position_ >= rows_.size(); }
    // A record is current (while adding: the new record).
    bool hasCurrent() const { return mode_ == EditMode::Adding || (!bof() && !eof()); }
    // 0-based position of the current record; -1 when none is current or while adding.
    int absolutePosition() const;
    // The data base's hidden row number (SQLite rowid) of the current record, which tells apart two
    // records holding the same values; -1 when none is current or while adding. A selection
    // "rowid = ?" finds that record again.
    qint64 rowId() const;
    // Makes the record at `position` current; throws DataError when there is none there.
    void setAbsolutePosition(int position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // ---- values
    // Field of the current record (while adding or editing: the value being written). Null possible.
    // Throws DataError when no record is current or the ordinal is out of range.
    FieldValue value(int ordinal) const;
    FieldValue value(const QString &fieldName) const;
    // Writes a field of the record being added or edited, converted for the field's type. Throws
    // DataError outside add/edit mode, for the automatic number and for a value that does not fit.
    void setValue(int ordinal, const FieldValue &value);
    void setValue(const QString &fieldName, const FieldValue &value);
    // Every field of the current record by ordinal (see value()).
    QList<FieldValue> currentRecord() const;

    // ---- changes
    EditMode editMode() const { return mode_; }
    // Starts a new record with every field Null; the bound widgets show it blank.
    void addNew();
    // Starts a change of the current record; throws DataError when none is current. While editing
    // already, does nothing; while adding, drops the new record first.
    void edit();
    // Stores the record being added or edited (see the header comment). Throws DataError.
    void update();
    // Stores the record being edited with the values given by setValue() alone: the bound widgets are
    // neither read nor shown again, so what they show (texts formatted for the screen, entries not
    // stored yet) stays as it is and does not reach the record. Throws DataError as update(), and
    // when no record is being edited.
    void updateSetValues();
    // Drops the record being added or the changes being made; the bound widgets show the current
    // record again (after an add: the record that was current before addNew()).
    void cancelUpdate();
    // Deletes the current record (see the header comment for the next current). Throws DataError when
    // none is current or while adding.
    void deleteCurrent();

    void setListener(RecordsetListener *listener) { listener_ = listener; }

    // A few fields of every record of `source`, in the recordset's order, read as the recordset reads
    // them but in one query of those fields alone: for a list that needs a handful of fields of many
    // records. One list of values per record, in the order of `ordinals`. Throws DataError as open().
    static QList<QList<FieldValue>> readFields(Database &database, const RecordSource &source,
                                               const QList<int> &ordinals);
    // The same fields handed to `record` one record at a time, none of them kept: for a caller that
    // keeps less of each record than its values.
    static void readFields(Database &database, const RecordSource &source, const QList<int> &ordinals,
                           const std::function<void(const QList<FieldValue> &)> &record);

private:
    struct Row {
        qint64 rowid = 0;
        QList<FieldValue> values;
    };

    int checkedOrdinal(int ordinal) const;
    int checkedOrdinal(const QString &fieldName) const;
    bool dropPendingChanges();
    void moveTo(int position);
    void notify(bool recordChanged);
    QList<FieldValue> valuesForUpdate() const;
    // Writes `values` as the record being added or edited and makes it the current record's stored
    // values; true when it was added. Throws DataError with nothing changed.
    bool store(const QList<FieldValue> &values);
    Row writeRecord(const QList<FieldValue> &values);
    Row readRow(qint64 rowid);

    std::shared_ptr<Database> database_;
    RecordSource source_;
    QList<ColumnInfo> columns_;
    QList<Row> rows_;
    int position_ = 0;
    EditMode mode_ = EditMode::None;
    QList<FieldValue> buffer_;   // the record being added or edited
    QSet<int> setByCode_;        // fields given a value by setValue() since addNew()/edit()
    RecordsetListener *listener_ = nullptr;
};

} // namespace tv::platform
