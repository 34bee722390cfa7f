/*
 * Ties a recordset to a database file and a record source, and shows the recordset's current
 * record in the bound widgets. The connection is opened only when it is needed and is shared with
 * the recordset. This control is the recordset's listener: the recordset calls back to show a
 * record and to collect the widgets' values.
 */
#include "platform/DataControl.h"

#include "platform/DataError.h"

namespace tv::platform {

DataControl::DataControl(QObject *parent) : QObject(parent) { recordset_.setListener(this); }

DataControl::~DataControl() {
    // The listener is cleared before the close, so closing calls nothing back on an object being
    // destroyed.
    recordset_.setListener(nullptr);
    recordset_.close();
}

void DataControl::setDatabaseName(const QString &path) {
    // A new path drops the current connection; the file is opened at the next refresh or read.
    closeDatabase();
    path_ = path;
}

// A new source takes effect only at the next refresh.
void DataControl::setRecordSource(const QString &tableName) { source_ = RecordSource::wholeTable(tableName); }

void DataControl::setRecordSource(const RecordSource &source) { source_ = source; }

void DataControl::openForSource() {
    if (source_.isEmpty()) throw DataError(QStringLiteral("Aucune source d'enregistrements n'est définie."));
    // A file put in place of the one this connection holds (a base restored or compacted by another
    // program) is opened afresh: the old connection would go on reading a file nobody else sees.
    if (database_ && database_->hasMoved()) closeDatabase();
    if (!database_) {
        if (path_.isEmpty()) throw DataError(QStringLiteral("Aucune base de données n'est définie."));
        database_ = std::make_shared<Database>(path_);
    }
}

void DataControl::refresh() {
    openForSource();
    recordset_.open(database_, source_);
}

QList<QList<FieldValue>> DataControl::readFields(const QList<int> &ordinals) {
    openForSource();
    return Recordset::readFields(*database_, source_, ordinals);
}

void DataControl::readFields(const QList<int> &ordinals,
                             const std::function<void(const QList<FieldValue> &)> &record) {
    openForSource();
    Recordset::readFields(*database_, source_, ordinals, record);
}

void DataControl::closeDatabase() {
    recordset_.close();
    database_.reset();
}

void DataControl::updateControls() {
    // Nothing is shown while no recordset is open.
    if (recordset_.isOpen()) widgets_.show(recordset_);
}

void DataControl::showRecord(bool recordChanged) {
    widgets_.show(recordset_);
    if (recordChanged) emit currentRecordChanged();
}

QList<RecordsetListener::BoundValue> DataControl::boundValues() { return widgets_.values(recordset_); }

} // namespace tv::platform
