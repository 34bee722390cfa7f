#pragma once
// Records written straight into a data-base file, for the fixtures of the window tests.

#include "platform/FieldValue.h"

#include <QMap>
#include <QString>

namespace tv::test {

// Adds one record to `table` of the data base at `basePath`, its fields given by ordinal (the others
// Null). Returns the record's Index when the table has that key (Bulletin), else 0.
qint64 addRecord(const QString &basePath, const QString &table, const QMap<int, tv::platform::FieldValue> &fields);

} // namespace tv::test
