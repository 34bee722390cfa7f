#pragma once
// A prepared statement of the engine's own interface, finalised when it goes out of scope: for the
// loops that copy or read values as the file holds them, kind and bytes, past any conversion.

#include <QString>

#include <sqlite3.h>

namespace tv::quenor {

class RawStatement {
public:
    RawStatement(sqlite3 *db, const QString &sql) {
        const QByteArray text = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
    }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    bool prepared() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt *get() const { return m_stmt; }
    // Binds a text to parameter `index` (from 1), copied by the engine.
    void bindText(int index, const QString &value) {
        const QByteArray bytes = value.toUtf8();
        sqlite3_bind_text(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(m_stmt); }
    int columnCount() const { return sqlite3_column_count(m_stmt); }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)));
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

} // namespace tv::quenor
