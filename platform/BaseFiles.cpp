#include "platform/BaseFiles.h"

#include "platform/BaseHold.h"
#include "platform/BaseJournal.h"
#include "platform/BaseOpening.h"
#include "platform/DataError.h"
#include "platform/Database.h"
#include "platform/DiskFlush.h"
#include "platform/EngineError.h"
#include "platform/MessageText.h"
#include "platform/PathText.h"

#include <QDir>
#include <QElapsedTimer>

#include <QFile>
#include <QFileInfo>
#include <memory>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tv::platform {

namespace {

// The reason of a failed step of the engine; `path` is the file written.
Failure engineText(sqlite3 *db, int rc, const QString &path) {
    return engineFailure(db ? sqlite3_extended_errcode(db) : rc, path);
}

std::filesystem::path fsPath(const QString &path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

void removeWithJournal(const QString &path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

BaseCopy::BaseCopy(const QString &target) : target_(target), partial_(partialPathOf(target)) {}

QString BaseCopy::partialPathOf(const QString &target) {
    const QFileInfo info(target);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp"));
}

BaseCopy::~BaseCopy() {
    if (!committed_)
        removeWithJournal(partial_);
}

std::optional<Failure> BaseCopy::copyFrom(const QString &source) {
    const auto failed = [&](const Failure &why) -> std::optional<Failure> {
        removeWithJournal(partial_);
        return Failure{QStringLiteral("La copie de la base de données %1 vers %2 a échoué : %3")
                           .arg(shown(source), shown(target_), withFullStop(why.message)),
                       why.fault};
    };
    try {
        checkDatabaseFile(source);
    } catch (const DataError &e) {
        return e.failure();
    }
    // A folder that cannot take the copy, told with what to do before anything is read.
    const QString folder = QFileInfo(target_).absolutePath();
    if (QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return failed({QStringLiteral("le répertoire %1, où la copie doit être écrite, est en lecture seule : rendez ce "
                                      "répertoire accessible en écriture, puis recommencez")
                           .arg(shown(folder)),
                       DataFault::NotWritable});
    removeWithJournal(partial_); // what an interrupted copy may have left
    try {
        // Opened the one way: a write cut short in it rolled back first, or the copy refused.
        const OpenedBase source_ = openBase(source);
        SQLite::Database &from = *source_.connection;
        // The copy is a new file of this program's, made by the engine under its temporary name.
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
        // A write of the copy refused for want of room is a full disk, whatever code the step gave.
        if (stepped != SQLITE_DONE && isNoRoomLeft(systemErrorOf(to.getHandle())))
            return failed(engineText(nullptr, SQLITE_FULL, target_));
        if (stepped != SQLITE_DONE)
            return failed(engineText(nullptr, stepped, target_));
        if (finished != SQLITE_OK)
            return failed(engineText(to.getHandle(), finished, target_));
        to.exec("PRAGMA journal_mode=DELETE");
    } catch (const BaseNotOpened &e) {
        return failed(e.clauseFailure());
    } catch (const SQLite::Exception &e) {
        if (e.getExtendedErrorCode() == SQLITE_READONLY_ROLLBACK)
            return failed({unfinishedWriteReason(source), DataFault::UnfinishedWrite});
        return failed(engineFailure(e, target_));
    }
    return std::nullopt;
}

std::optional<Failure> BaseCopy::commit(bool replace, const std::optional<BaseStamp> &expected) {
    const auto failed = [&](const Failure &why) -> std::optional<Failure> {
        removeWithJournal(partial_);
        return Failure{QStringLiteral("La copie de la base de données vers %1 n'a pas pu être achevée : %2")
                           .arg(shown(target_), withFullStop(why.message)),
                       why.fault};
    };
    if (!QFileInfo(partial_).isFile())
        return failed({QStringLiteral("la copie est introuvable"), DataFault::Missing});
    if (!flushFileToDisk(partial_))
        return failed({QStringLiteral("la copie n'a pas pu être écrite sur le disque")});
    try {
        // The copy this program just wrote, not yet any base's: read by the engine as it lies.
        SQLite::Database check(nativePath(partial_), SQLite::OPEN_READONLY, Database::BusyTimeoutMs);
        const std::string verdict = check.execAndGet("PRAGMA quick_check").getString();
        if (verdict != "ok")
            return failed({QStringLiteral("la copie est endommagée"), DataFault::Damaged});
    } catch (const SQLite::Exception &e) {
        return failed(engineFailure(e, target_));
    }
    if (!replace && QFileInfo::exists(target_))
        return failed({QStringLiteral("un fichier de ce nom existe déjà")});
    try {
        replaceByRename(partial_, target_, expected);
    } catch (const DataError &e) {
        return failed(e.failure());
    }
    committed_ = true;
    return std::nullopt;
}

std::optional<Failure> copyBaseConsistently(const QString &source, const QString &target) {
    BaseCopy copy(target);
    if (auto why = copy.copyFrom(source))
        return why;
    return copy.commit(true);
}

void copyBaseReplacing(const QString &source, const QString &target) {
    if (auto why = copyBaseConsistently(source, target))
        throw DataError(*why);
}

void replaceByRename(const QString &source, const QString &target, const std::optional<BaseStamp> &expected) {
    // A base moves whole, without a write of its own left in a journal under its old name, and finds
    // no journal of the file it replaces under its new one; both are held until the rename is done,
    // the source flushed to the disk through its hold.
    HeldBase moved(source);
    if (const auto why = moved.journalLeft())
        throw DataError(QStringLiteral("Le fichier « %1 » ne peut pas prendre le nom « %2 » : %3.")
                            .arg(shown(source), QFileInfo(target).fileName(), *why),
                        moved.outcome() == HeldBase::Outcome::Busy ? DataFault::InUse : DataFault::UnfinishedWrite);
    if (!moved.flushed())
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu être écrit sur le disque.").arg(shown(source)));
    ReplacedBase replaced(target);
    if (const auto why = replaced.refusal())
        throw DataError(QStringLiteral("Le fichier « %1 » ne peut pas être remplacé : %2.").arg(shown(target), *why),
                        replaced.refusalFault());
    // Held now: what it holds stays until the rename. Still the base the work read, or left to what
    // another program saved in it since.
    if (expected && replaced.stamp() != *expected)
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pris la place de « %2 » : %3.")
                            .arg(shown(source), QFileInfo(target).fileName(),
                                 changedMeanwhileClause(target, expected->present)),
                        DataFault::ChangedMeanwhile);
    std::error_code error;
    std::filesystem::rename(fsPath(source), fsPath(target), error);
    if (error) {
        const Failure why = fileFailure(error, source);
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu prendre le nom « %2 » : %3")
                            .arg(shown(source), QFileInfo(target).fileName(), why.message),
                        why.fault);
    }
    flushFolderToDisk(QFileInfo(target).absolutePath());
    moved.release();
    // The journal of the file replaced, which could not be rolled back into it, set aside before the
    // rename, goes now.
    if (const auto why = replaced.replaced())
        throw DataError(QStringLiteral("Le fichier « %1 » a pris le nom « %2 », mais %3.")
                            .arg(shown(source), QFileInfo(target).fileName(), *why));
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
