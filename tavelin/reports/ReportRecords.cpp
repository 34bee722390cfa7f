/*
 * Reads a whole selection into memory: it opens a new Database on the given path, copies each
 * record from first to end, then closes the recordset.
 */
#include "tavelin/reports/ReportRecords.h"

#include "platform/Database.h"
#include "platform/Recordset.h"

#include <memory>

namespace tv::reports {

QList<Record> readRecords(const QString &basePath, const tv::platform::RecordSource &source) {
    tv::platform::Recordset rs;
    rs.open(std::make_shared<tv::platform::Database>(basePath), source);
    QList<Record> records;
    records.reserve(rs.recordCount());
    // Copies each record before moving on, so the list holds no link to the recordset.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        records.append(rs.currentRecord());
    rs.close();
    return records;
}

} // namespace tv::reports
