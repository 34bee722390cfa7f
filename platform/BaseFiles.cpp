#include "platform/BaseFiles.h"

#include "common/Tables.h"
#include "platform/DataError.h"
#include "platform/Database.h"
#include "platform/EngineError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringList>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tv::platform {

namespace {

std::string nativePath(const QString &path) { return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString(); }

QString shown(const QString &path) { return shortenedPath(QDir::toNativeSeparators(path)); }

// The reason of a failed step of the engine; `path` is the file written.
QString engineText(sqlite3 *db, int rc, const QString &path) {
    return engineErrorText(db ? sqlite3_extended_errcode(db) : rc, path);
}

std::filesystem::path fsPath(const QString &path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

bool syncPath(const QString &path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Opens the source of a copy: read-write when it can be written, so that a journal left by an
// interrupted write is rolled back first; read-only otherwise (a copy on a read-only medium).
std::unique_ptr<SQLite::Database> openSource(const QString &source) {
    try {
        auto db = std::make_unique<SQLite::Database>(nativePath(source), SQLite::OPEN_READWRITE,
                                                     Database::BusyTimeoutMs);
        db->execAndGet("SELECT count(*) FROM sqlite_master");
        return db;
    } catch (const SQLite::Exception &e) {
        if (e.getErrorCode() != SQLITE_READONLY && e.getErrorCode() != SQLITE_CANTOPEN &&
            e.getErrorCode() != SQLITE_PERM)
            throw;
    }
    return std::make_unique<SQLite::Database>(nativePath(source), SQLite::OPEN_READONLY, Database::BusyTimeoutMs);
}

void removeWithJournal(const QString &path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

BaseCopy::BaseCopy(const QString &target) : target_(target) {
    const QFileInfo info(target);
    partial_ = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp"));
}

BaseCopy::~BaseCopy() {
    if (!committed_)
        removeWithJournal(partial_);
}

std::optional<QString> BaseCopy::copyFrom(const QString &source) {
    const auto failed = [&](const QString &why) -> std::optional<QString> {
        removeWithJournal(partial_);
        return QStringLiteral("La copie de la base de données %1 vers %2 a échoué : %3.")
            .arg(shown(source), shown(target_), why);
    };
    try {
        checkDatabaseFile(source);
    } catch (const DataError &e) {
        return e.message();
    }
    removeWithJournal(partial_); // what an interrupted copy may have left
    try {
        // Never created when it vanished since the check.
        const std::unique_ptr<SQLite::Database> source_ = openSource(source);
        SQLite::Database &from = *source_;
        SQLite::Database to(nativePath(partial_), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                            Database::BusyTimeoutMs);
        sqlite3_backup *backup = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
        if (!backup)
            return failed(engineText(to.getHandle(), sqlite3_errcode(to.getHandle()), target_));
        // One step for the whole base: the source is read inside a single read transaction.
        // While another program holds the base locked for a write, the copy waits for the write to
        // end (as long as any connection waits), then reads what it committed.
        QElapsedTimer waited;
        waited.start();
        int stepped = sqlite3_backup_step(backup, -1);
        while ((stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) && waited.elapsed() < Database::BusyTimeoutMs) {
            sqlite3_sleep(20);
            stepped = sqlite3_backup_step(backup, -1);
        }
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE)
            return failed(engineText(nullptr, stepped, target_));
        if (finished != SQLITE_OK)
            return failed(engineText(to.getHandle(), finished, target_));
        to.exec("PRAGMA journal_mode=DELETE");
    } catch (const SQLite::Exception &e) {
        return failed(engineErrorText(e, target_));
    }
    return std::nullopt;
}

std::optional<QString> BaseCopy::commit(bool replace) {
    const auto failed = [&](const QString &why) -> std::optional<QString> {
        removeWithJournal(partial_);
        return QStringLiteral("La copie de la base de données vers %1 n'a pas pu être achevée : %2.")
            .arg(shown(target_), why);
    };
    if (!QFileInfo(partial_).isFile())
        return failed(QStringLiteral("la copie est introuvable"));
    if (!flushFileToDisk(partial_))
        return failed(QStringLiteral("la copie n'a pas pu être écrite sur le disque"));
    try {
        SQLite::Database check(nativePath(partial_), SQLite::OPEN_READONLY, Database::BusyTimeoutMs);
        const std::string verdict = check.execAndGet("PRAGMA quick_check").getString();
        if (verdict != "ok")
            return failed(QStringLiteral("la copie est endommagée"));
    } catch (const SQLite::Exception &e) {
        return failed(engineErrorText(e, target_));
    }
    if (!replace && QFileInfo::exists(target_))
        return failed(QStringLiteral("un fichier de ce nom existe déjà"));
    try {
        replaceByRename(partial_, target_);
    } catch (const DataError &e) {
        return failed(e.message());
    }
    committed_ = true;
    return std::nullopt;
}

std::optional<QString> copyBaseConsistently(const QString &source, const QString &target) {
    BaseCopy copy(target);
    if (auto why = copy.copyFrom(source))
        return why;
    return copy.commit(true);
}

void copyBaseReplacing(const QString &source, const QString &target) {
    if (auto why = copyBaseConsistently(source, target))
        throw DataError(*why);
}

bool flushFileToDisk(const QString &path) { return syncPath(path, O_RDONLY); }

bool flushFolderToDisk(const QString &folder) { return syncPath(folder, O_RDONLY | O_DIRECTORY); }

void replaceByRename(const QString &source, const QString &target) {
    if (!flushFileToDisk(source))
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu être écrit sur le disque.").arg(shown(source)));
    std::error_code error;
    std::filesystem::rename(fsPath(source), fsPath(target), error);
    if (error)
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu prendre le nom « %2 » : %3")
                            .arg(shown(source), QFileInfo(target).fileName(), fileErrorText(error, source)));
    flushFolderToDisk(QFileInfo(target).absolutePath());
}

std::optional<QString> checkCurrentLayout(const QString &path) {
    try {
        checkDatabaseFile(path);
    } catch (const DataError &e) {
        return e.message();
    }
    const QString wrong = QStringLiteral("Le fichier %1 n'est pas une base de données de la version actuelle du "
                                         "programme (table « %2 »). Le fichier est laissé tel quel.");
    try {
        SQLite::Database db(nativePath(path), SQLite::OPEN_READONLY, Database::BusyTimeoutMs);
        for (const TableLayout *layout : currentLayouts()) {
            SQLite::Statement query(db, "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
            query.bind(1, std::string(layout->name));
            int ordinal = 0;
            bool same = true;
            while (query.executeStep()) {
                const QString name = QString::fromUtf8(query.getColumn(0).getText());
                const FieldType type = fieldTypeOfDeclared(QString::fromUtf8(query.getColumn(1).getText()),
                                                           query.getColumn(2).getInt() != 0);
                if (ordinal >= layout->fieldCount() || name != layout->fieldName(ordinal) ||
                    type != layout->fieldType(ordinal))
                    same = false;
                ++ordinal;
            }
            if (!same || ordinal != layout->fieldCount())
                return wrong.arg(shown(path), layout->tableName());
        }
    } catch (const SQLite::Exception &e) {
        return QStringLiteral("La base de données %1 ne peut pas être lue : %2.").arg(shown(path), engineErrorText(e));
    }
    return std::nullopt;
}

bool isOlderLayout(const QString &path) {
    if (!checkCurrentLayout(path))
        return false;
    try {
        checkDatabaseFile(path);
        SQLite::Database db(nativePath(path), SQLite::OPEN_READONLY, Database::BusyTimeoutMs);
        const auto fieldNames = [&db](const TableLayout &layout) {
            QStringList names;
            SQLite::Statement query(db, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
            query.bind(1, std::string(layout.name));
            while (query.executeStep())
                names << QString::fromUtf8(query.getColumn(0).getText());
            return names;
        };
        // Its first `count` fields named as those of the current layout.
        const auto namedAsCurrent = [](const QStringList &names, const TableLayout &layout, int count) {
            for (int ordinal = 0; ordinal < count; ++ordinal)
                if (names.value(ordinal) != layout.fieldName(ordinal))
                    return false;
            return true;
        };
        const QStringList payslip = fieldNames(bulletinLayout());
        constexpr int sharedFields = tv::bulletin::TauxP10 + 1;
        if (payslip.isEmpty() || payslip.size() >= bulletinLayout().fieldCount() ||
            !namedAsCurrent(payslip, bulletinLayout(), std::min(int(payslip.size()), sharedFields)))
            return false;
        for (const TableLayout *staff : {&employeurLayout(), &salarieLayout()}) {
            const QStringList names = fieldNames(*staff);
            if (names.isEmpty() || names.size() > staff->fieldCount() ||
                !namedAsCurrent(names, *staff, int(names.size())))
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString shortenedPath(const QString &path, int maxLength) {
    if (maxLength < 5)
        maxLength = 5;
    if (path.size() <= maxLength)
        return path;
    const int keep = maxLength - 1;
    const int head = keep / 2;
    return path.left(head) + QStringLiteral("…") + path.right(keep - head);
}

} // namespace tv::platform
