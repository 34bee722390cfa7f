#pragma once
// The stored payslips a yearly report reads: every record of a selection of the data base, field by
// field by ordinal, read once (the reports never move the main window's data control).

#include "platform/FieldValue.h"
#include "platform/RecordSource.h"

#include <QList>
#include <QString>

namespace tv::reports {

using Record = QList<tv::platform::FieldValue>;

// The records of `source` in the data base `basePath`, in table order. Throws tv::platform::DataError.
QList<Record> readRecords(const QString &basePath, const tv::platform::RecordSource &source);

} // namespace tv::reports
