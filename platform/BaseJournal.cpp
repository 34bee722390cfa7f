#include "platform/BaseJournal.h"

#include "platform/BaseFiles.h"
#include "platform/EngineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::platform {

namespace {

std::string nativePath(const QString &path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

QString shown(const QString &path) {
    return shortenedPath(QDir::toNativeSeparators(path));
}

enum class Settling { Done, Busy, NotRolledBack };

// Whether a journal holds a write to roll back: the engine makes its header safe on the disk (its
// first byte no longer zero) before the first page of the write reaches the base. A journal whose
// header was never written holds nothing the base needs.
bool holdsWrite(const QString &journal) {
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray first = file.read(1);
    return !first.isEmpty() && first.at(0) != '\0';
}

// Rolls back what the journal holds, or removes a journal that holds nothing (see settleJournal).
Settling settle(const QString &path, int waitMs) {
    const QString journal = journalPath(path);
    if (!QFileInfo::exists(journal))
        return Settling::Done;
    if (!QFileInfo(path).isFile()) // the journal of no base: nothing to roll it back into
        return QFile::remove(journal) ? Settling::Done : Settling::NotRolledBack;
    try {
        SQLite::Database db(nativePath(path), SQLite::OPEN_READWRITE, waitMs);
        // Beginning a write rolls an unfinished write back (and removes its journal), then keeps any
        // other program from writing: a journal still there holds no write of anybody's.
        db.exec("BEGIN IMMEDIATE");
        if (QFileInfo::exists(journal) && !holdsWrite(journal))
            QFile::remove(journal);
        db.exec("ROLLBACK");
    } catch (const SQLite::Exception &e) {
        if ((e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED) && QFileInfo::exists(journal))
            return Settling::Busy;
    }
    if (QFileInfo::exists(journal) && holdsWrite(journal))
        return Settling::NotRolledBack;
    return Settling::Done;
}

QString busyReason(const QString &path) {
    return engineErrorText(SQLITE_BUSY, path);
}

} // namespace

QString journalPath(const QString &base) {
    return base + QStringLiteral("-journal");
}

std::unique_ptr<SQLite::Database> openBaseForReading(const QString &path, int waitMs) {
    try {
        auto db = std::make_unique<SQLite::Database>(nativePath(path), SQLite::OPEN_READWRITE, waitMs);
        db->execAndGet("SELECT count(*) FROM sqlite_master");
        return db;
    } catch (const SQLite::Exception &e) {
        if (e.getErrorCode() != SQLITE_READONLY && e.getErrorCode() != SQLITE_CANTOPEN &&
            e.getErrorCode() != SQLITE_PERM)
            throw;
    }
    // A base that cannot be written here (a read-only medium): read as it is; a journal that would
    // have to be rolled back makes the read fail (SQLITE_READONLY_ROLLBACK).
    auto db = std::make_unique<SQLite::Database>(nativePath(path), SQLite::OPEN_READONLY, waitMs);
    db->execAndGet("SELECT count(*) FROM sqlite_master");
    return db;
}

QString unfinishedWriteReason(const QString &path) {
    return QStringLiteral("la base de données %1 a été laissée par une écriture interrompue (arrêt brutal de "
                          "l'ordinateur ou du programme) ; elle ne peut être remise dans son dernier état enregistré "
                          "que là où elle peut être écrite, et son répertoire est en lecture seule : rendez ce "
                          "répertoire accessible en écriture, puis recommencez")
        .arg(shown(path));
}

namespace {

// Why a journal is left beside the base after it was settled; nullopt when none is.
std::optional<QString> reasonLeft(const QString &path, Settling settled) {
    switch (settled) {
    case Settling::Done:
        return std::nullopt;
    case Settling::Busy:
        return busyReason(path);
    case Settling::NotRolledBack:
        break;
    }
    return unfinishedWriteReason(path);
}

} // namespace

std::optional<QString> settleJournal(const QString &path, int waitMs) {
    return reasonLeft(path, settle(path, waitMs));
}

std::optional<QString> clearJournalBeforeReplacing(const QString &target, int waitMs) {
    const Settling settled = settle(target, waitMs);
    if (settled != Settling::NotRolledBack)
        return reasonLeft(target, settled);
    // A file that cannot take its journal back (damaged, or not writable here) is being replaced: the
    // journal would only be rolled back into the new file.
    if (QFile::remove(journalPath(target)))
        return std::nullopt;
    return QStringLiteral("le journal %1 de la base remplacée ne peut pas être supprimé")
        .arg(shown(journalPath(target)));
}

} // namespace tv::platform
