#include "platform/RecordSource.h"

namespace tv::platform {

QString RecordSource::selectSql() const {
    QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(quoteIdentifier(table));
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" WHERE (%1)").arg(condition);
    return sql + QStringLiteral(" ORDER BY rowid");
}

} // namespace tv::platform
