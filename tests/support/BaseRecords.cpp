/*
 * Writes one record into a table of a data-base file through a DataControl bound to it, then reads
 * back the record's Index key.
 */
#include "support/BaseRecords.h"

#include "platform/DataControl.h"

namespace tv::test {

qint64 addRecord(const QString &basePath, const QString &table, const QMap<int, tv::platform::FieldValue> &fields)
{
    tv::platform::DataControl data;
    data.setDatabaseName(basePath);
    data.setRecordSource(table);
    data.refresh();
    auto &rs = data.recordset();
    rs.addNew();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        rs.setValue(it.key(), it.value());
    rs.update();
    const int index = rs.ordinalOf(QStringLiteral("Index"));
    // A negative ordinal means the table has no Index field, so 0 is returned.
    return index >= 0 ? rs.value(index).toInteger() : 0;
}

} // namespace tv::test
