/*
 * Builds the SELECT text of a RecordSource: the quoted table, the condition in parentheses when it
 * is not blank, and rowid order.
 */
#include "platform/RecordSource.h"

namespace tv::platform {

QString RecordSource::selectSql() const { return selectFieldsSql(QStringLiteral("rowid, *")); }

QString RecordSource::selectFieldsSql(const QString &quotedFields) const {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(quotedFields, quoteIdentifier(table));
    if (!condition.trimmed().isEmpty()) sql += QStringLiteral(" WHERE (%1)").arg(condition);
    return sql + QStringLiteral(" ORDER BY rowid");
}

} // namespace tv::platform
