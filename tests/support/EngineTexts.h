#pragma once
// Whether a text shown to the user holds one of the data-base engine's own (English) messages.

#include <QString>

#include <sqlite3.h>

namespace tv::test {

inline bool holdsEngineText(const QString &text) {
    for (int code = 1; code <= SQLITE_DONE; ++code) {
        const QString engine = QString::fromUtf8(sqlite3_errstr(code));
        if (engine != QStringLiteral("unknown error") && text.contains(engine, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace tv::test
