#include "platform/Database.h"

#include "platform/BaseExamination.h"
#include "platform/BaseJournal.h"
#include "platform/BaseOpening.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::platform {

namespace {

QString shownName(const QString &path) { return QDir::toNativeSeparators(path); }

// The file header keeps, at offset 96, the version number of the engine that last wrote the file.
// It is only informative (the engine never reads it and puts its own there at the next write), so
// the empty base gets zeros: an update of the engine then gives the same bytes, and an installed
// program does not take an unchanged layout for a new one.
bool clearEngineVersion(const QString &path) {
    constexpr qint64 versionOffset = 96;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(versionOffset) && file.write(QByteArray(4, '\0')) == 4 &&
           file.flush();
}

} // namespace

Database::Database(const QString &path) : path_(path) {
    db_ = openBase(path).connection;
}

Database::~Database() = default;

bool Database::hasMoved() {
    int moved = 0;
    if (sqlite3_file_control(db_->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
    return moved != 0;
}

void Database::reopenIfWritableAgain() {
    if (sqlite3_db_readonly(db_->getHandle(), "main") != 1 || unwritablePlaceOf(path_))
        return;
    try {
        OpenedBase opened = openBase(path_);
        if (!opened.readOnly)
            db_ = std::move(opened.connection);
    } catch (const DataError &) {
        // Kept as it is: the write that follows tells why.
    }
}

QList<ColumnInfo> Database::columns(const QString &table) {
    QList<ColumnInfo> result;
    try {
        SQLite::Statement query(*db_, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
        query.bind(1, table.toStdString());
        while (query.executeStep())
            result.append({QString::fromUtf8(query.getColumn(0).getText()),
                           fieldTypeOfDeclared(QString::fromUtf8(query.getColumn(1).getText()),
                                               query.getColumn(2).getInt() != 0)});
    } catch (const SQLite::Exception &e) {
        throw DataError(QStringLiteral("Erreur de lecture de la base de données « %1 » : %2")
                            .arg(shownName(path_), engineErrorText(e, path_)));
    }
    if (result.isEmpty())
        throw DataError(QStringLiteral("La table « %1 » est introuvable dans la base de données « %2 ».")
                            .arg(table, shownName(path_)));
    return result;
}

void createEmptyBase(const QString &path) {
    if (QFileInfo::exists(path))
        throw DataError(QStringLiteral("Le fichier « %1 » existe déjà.").arg(shownName(path)));
    try {
        {
            // A new file of this program's, made by the engine: no base there to open.
            SQLite::Database db(nativePath(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // Fixed settings, so the file does not depend on the engine's compiled defaults.
            db.exec("PRAGMA page_size=4096");
            db.exec("PRAGMA auto_vacuum=NONE");
            db.exec("PRAGMA encoding='UTF-8'");
            db.exec("PRAGMA journal_mode=DELETE");
            db.exec("PRAGMA secure_delete=ON");
            SQLite::Transaction transaction(db);
            for (const TableLayout *layout : currentLayouts()) db.exec(layout->createTableSql().toStdString());
            for (const QString &index : searchIndexesSql()) db.exec(index.toStdString());
            transaction.commit();
        }
    } catch (const SQLite::Exception &e) {
        const QString why = engineErrorText(e, path);
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        throw DataError(QStringLiteral("Impossible de créer la base de données « %1 » : %2").arg(shownName(path), why));
    }
    if (!clearEngineVersion(path)) {
        QFile::remove(path);
        throw DataError(QStringLiteral("Impossible de créer la base de données « %1 ».").arg(shownName(path)));
    }
}

void addSearchIndexes(const QString &path) {
    // A base of any other layout (a newer version's, which the start said it leaves as it is) is never
    // written: the index it would be given is this version's, not its own.
    if (examineBase(path, 0).state != BaseState::Current)
        return;
    try {
        // A base another program holds is not waited for: it is read without them this time.
        const OpenedBase opened = openBase(path, 0);
        if (opened.readOnly)
            return;
        SQLite::Database &db = *opened.connection;
        // A quoted name that is no field of the table is an error, never taken for a text: a table of
        // another layout would otherwise be given an index of three constants.
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        SQLite::Transaction transaction(db);
        for (const QString &index : searchIndexesSql()) db.exec(index.toStdString());
        transaction.commit();
    } catch (const std::exception &) {
        // Left as it is (see the declaration).
    }
}

} // namespace tv::platform
