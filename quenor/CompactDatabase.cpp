#include "quenor/CompactDatabase.h"

#include "common/Tables.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/BaseFiles.h"
#include "platform/KeptFiles.h"
#include "quenor/QuenorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <map>
#include <string>

namespace tv::quenor {

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

// The number of rows of every table of a base, by table name.
std::map<std::string, long long> rowCounts(SQLite::Database &db) {
    std::map<std::string, long long> counts;
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.executeStep()) {
        const std::string name = tables.getColumn(0).getString();
        SQLite::Statement count(
            db, "SELECT count(*) FROM " + quoteIdentifier(QString::fromStdString(name)).toStdString());
        count.executeStep();
        counts[name] = count.getColumn(0).getInt64();
    }
    return counts;
}

// Writes the compacted copy and checks it: whole on the disk, sound, the same rows in every table.
void writeCompactedCopy(const QString &base, const QString &copy) {
    std::map<std::string, long long> before;
    try {
        SQLite::Database db(native(base), SQLite::OPEN_READWRITE);
        before = rowCounts(db);
        SQLite::Statement vacuum(db, "VACUUM INTO ?1");
        vacuum.bind(1, native(copy));
        vacuum.exec();
    } catch (const SQLite::Exception &e) {
        QFile::remove(copy);
        throw QuenorError(QStringLiteral("Impossible de compacter la base de données « %1 » : %2")
                              .arg(shown(base), tv::platform::engineErrorText(e)));
    }
    QString failure;
    if (!tv::platform::flushFileToDisk(copy)) {
        failure = QStringLiteral("La copie compactée de la base de données « %1 » n'a pas pu être écrite sur le disque.")
                      .arg(shown(base));
    } else {
        try {
            SQLite::Database db(native(copy), SQLite::OPEN_READONLY);
            if (db.execAndGet("PRAGMA quick_check").getString() != "ok" || rowCounts(db) != before)
                failure = QStringLiteral("La copie compactée de la base de données « %1 » est incomplète.")
                              .arg(shown(base));
        } catch (const SQLite::Exception &e) {
            failure = QStringLiteral("La copie compactée de la base de données « %1 » est illisible : %2")
                          .arg(shown(base), tv::platform::engineErrorText(e));
        }
    }
    if (!failure.isEmpty()) {
        QFile::remove(copy);
        throw QuenorError(failure + QStringLiteral(" La base est laissée telle quelle."));
    }
}

} // namespace

void compactDatabase(const QString &folder, const QString &baseName, bool mainBase, const Checkpoint &checkpoint) {
    const QDir dir(folder);
    const QString base = dir.filePath(baseName);
    const QString copy = dir.filePath(kNewBase);
    if (QFileInfo::exists(copy))
        throw QuenorError(QStringLiteral("Le fichier « %1 » existe déjà.").arg(shown(copy)));
    try {
        tv::platform::checkDatabaseFile(base);
    } catch (const tv::platform::DataError &e) {
        throw QuenorError(e.message());
    }

    writeCompactedCopy(base, copy);
    passCheckpoint(checkpoint, "compacted-written");

    try {
        if (mainBase) {
            // The base as it was before this compaction; the one kept by the previous run goes only now.
            tv::platform::keepCopyAs(base, dir.filePath(kAncienRepare));
            passCheckpoint(checkpoint, "ancien-kept");
        }
        tv::platform::replaceByRename(copy, base);
    } catch (const QuenorError &) {
        QFile::remove(copy);
        throw;
    }
    passCheckpoint(checkpoint, "compacted-in-place");
}

} // namespace tv::quenor
