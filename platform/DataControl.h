#pragma once
// A data control: a data-base path, a record source, the recordset read from it and the widgets
// bound to its fields (the main window's Data1 and Data2, the employee list's Data2).
//
// Each data control has its own connection to the file, opened by refresh() (the one way every
// program opens a base, see BaseOpening.h) and released by closeDatabase() or by a new path; several
// data controls may work on one file at once. Bound widgets show the current record whenever it
// changes and are written back only by an update() of an added or edited record, never by a move
// (see Recordset.h and BoundWidgets.h).

#include "platform/BoundWidgets.h"
#include "platform/Recordset.h"

#include <QObject>
#include <QString>

#include <memory>

namespace tv::platform {

class DataControl : public QObject, private RecordsetListener {
    Q_OBJECT
public:
    explicit DataControl(QObject *parent = nullptr);
    ~DataControl() override;

    // The data-base file. Setting it closes the connection; the next refresh() opens the file.
    void setDatabaseName(const QString &path);
    QString databaseName() const { return path_; }

    // What the next refresh() reads: a whole table by name, or a selection.
    void setRecordSource(const QString &tableName);
    void setRecordSource(const RecordSource &source);
    const RecordSource &recordSource() const { return source_; }

    // Opens the file when needed and reads the record source; the first record, when there is one,
    // becomes current and the bound widgets show it. When the file at the path is no longer the one the
    // connection holds (replaced, renamed or deleted), the connection is opened again on it. Throws DataError (missing file, not a data base,
    // unknown table, ...); the recordset is then closed.
    void refresh();
    // A few fields of every record of the record source (see Recordset::readFields), read without
    // touching the recordset, its current record or the bound widgets. Opens the file when needed,
    // as refresh() does. Throws DataError.
    QList<QList<FieldValue>> readFields(const QList<int> &ordinals);
    // The same, one record at a time (see Recordset::readFields).
    void readFields(const QList<int> &ordinals, const std::function<void(const QList<FieldValue> &)> &record);
    // Closes the recordset and the connection, so the file can be copied, renamed or replaced. The
    // bound widgets keep what they show. The next refresh() opens the file again.
    void closeDatabase();
    bool isDatabaseOpen() const { return database_ != nullptr; }

    Recordset &recordset() { return recordset_; }
    const Recordset &recordset() const { return recordset_; }

    // Binds a widget to a field by name (a widget is bound to one field at most): a line edit or a
    // label with an optional FieldFormat, a check box, a text editor (see BoundWidgets::bind).
    template <class Widget, class... Format>
    void bind(Widget *widget, const QString &field, const Format &...format) {
        widgets_.bind(widget, field, format...);
    }
    void unbind(QWidget *widget) { widgets_.unbind(widget); }
    // Shows the current record again in the bound widgets, dropping what was typed in them.
    void updateControls();

signals:
    // The current record changed: a refresh, a move, addNew() (the blank new record), the update of an
    // added record, a cancelled add or a delete. The bound widgets already show it.
    void currentRecordChanged();

private:
    // The connection the record source is read through, opened when needed.
    void openForSource();
    void showRecord(bool recordChanged) override;
    QList<BoundValue> boundValues() override;

    QString path_;
    RecordSource source_;
    std::shared_ptr<Database> database_;
    Recordset recordset_;
    BoundWidgets widgets_;
};

} // namespace tv::platform
