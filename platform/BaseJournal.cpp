#include "platform/BaseJournal.h"

#include "platform/PathText.h"
#include "platform/BaseFiles.h"
#include "platform/EngineError.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tv::platform {

namespace {

// Whether this program may write there: the permissions, and a file system mounted read-only.
bool writable(const QString &path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// Whether this program may remove the file `path` from its folder: the folder can be written, and,
// in a folder where only a file's owner removes it (the "sticky" permission), the file is its own.
bool removable(const QString &path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!writable(folder))
        return false;
    struct stat folderStat {};
    struct stat fileStat {};
    if (::geteuid() == 0 || ::stat(QFile::encodeName(folder).constData(), &folderStat) != 0 ||
        !(folderStat.st_mode & S_ISVTX) || ::stat(QFile::encodeName(path).constData(), &fileStat) != 0)
        return true;
    return fileStat.st_uid == ::geteuid() || folderStat.st_uid == ::geteuid();
}

// What stops the rollback of a write left in the base `path`, as the clause that follows "and" in
// unfinishedWriteReason; nullopt when nothing shows.
std::optional<QString> obstacleOf(const QString &path) {
    if (const auto place = unwritablePlaceOf(path))
        return place;
    const QString journal = journalPath(path);
    const QFileInfo info(journal);
    if (::access(QFile::encodeName(journal).constData(), R_OK | W_OK) == 0 && removable(journal))
        return std::nullopt;
    if (info.ownerId() != ::geteuid())
        return QStringLiteral("son journal %1, qui garde de quoi la remettre en état, appartient à un autre "
                              "utilisateur de l'ordinateur : lancez le programme une fois depuis la session de "
                              "cet utilisateur, ou demandez à l'administrateur de l'ordinateur de vous donner le droit "
                              "d'écrire ce journal, puis recommencez")
            .arg(shown(journal));
    return QStringLiteral("son journal %1, qui garde de quoi la remettre en état, ne vous est pas accessible en "
                          "lecture et en écriture : rendez ce fichier accessible en lecture et en écriture (ses droits "
                          "d'accès), puis recommencez")
        .arg(shown(journal));
}

QString busyReason(const QString &path) {
    return engineErrorText(SQLITE_BUSY, path);
}

bool isBusy(const SQLite::Exception &e) {
    return e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED;
}

// With the base held as a writer holds it, no program is writing it: a journal still there that
// holds no write is nobody's.
void removeEmptyJournal(const QString &path) {
    if (QFileInfo::exists(journalPath(path)) && !holdsUnfinishedWrite(path))
        QFile::remove(journalPath(path));
}

// Removes a journal holding no write beside the base `path` that `db` is open on, once it holds the
// base as a writer does; not waited for: a program writing the base now keeps its journal, its own.
void removeEmptyJournalUnlessWritten(SQLite::Database &db, const QString &path, int waitMs) {
    sqlite3_busy_timeout(db.getHandle(), 0);
    try {
        db.exec("BEGIN IMMEDIATE");
        removeEmptyJournal(path);
        db.exec("ROLLBACK");
    } catch (const SQLite::Exception &) {
    }
    sqlite3_busy_timeout(db.getHandle(), waitMs);
}

// Whether the write left in the base `path` cannot be rolled back here whole (its folder or the
// file cannot be written, its journal cannot be removed): the engine is then not let write half of
// it, the rollback written into the base and its journal left beside it.
bool leftForElsewhere(const QString &path) {
    return holdsUnfinishedWrite(path) && (unwritablePlaceOf(path) || !removable(journalPath(path)));
}

} // namespace

QString journalPath(const QString &base) {
    return base + QStringLiteral("-journal");
}

bool holdsUnfinishedWrite(const QString &base) {
    // The engine makes the journal's header safe on the disk (its first byte no longer zero) before
    // the first page of the write reaches the base; a journal whose header was never written holds
    // nothing the base needs. One that cannot be read is taken as holding a write, as the engine does.
    const QString journal = journalPath(base);
    if (!QFileInfo::exists(journal))
        return false;
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray first = file.read(1);
    return !first.isEmpty() && first.at(0) != '\0';
}

std::unique_ptr<SQLite::Database> openBaseForReading(const QString &path, int waitMs) {
    if (!leftForElsewhere(path)) {
        try {
            auto db = std::make_unique<SQLite::Database>(nativePath(path), SQLite::OPEN_READWRITE, waitMs);
            db->execAndGet("SELECT count(*) FROM sqlite_master");
            if (QFileInfo::exists(journalPath(path)) && sqlite3_db_readonly(db->getHandle(), "main") == 0)
                removeEmptyJournalUnlessWritten(*db, path, waitMs);
            return db;
        } catch (const SQLite::Exception &e) {
            if (e.getErrorCode() != SQLITE_READONLY && e.getErrorCode() != SQLITE_CANTOPEN &&
                e.getErrorCode() != SQLITE_PERM)
                throw;
        }
    }
    // A base that cannot be written here (a read-only medium): read as it is; a journal that would
    // have to be rolled back makes the read fail (SQLITE_READONLY_ROLLBACK).
    auto db = std::make_unique<SQLite::Database>(nativePath(path), SQLite::OPEN_READONLY, waitMs);
    db->execAndGet("SELECT count(*) FROM sqlite_master");
    return db;
}

std::optional<QString> unwritablePlaceOf(const QString &path) {
    // The folder first: the journal is removed from it once the write is rolled back.
    const QString folder = QFileInfo(path).absolutePath();
    if (!writable(folder))
        return QStringLiteral("son répertoire %1 est en lecture seule : rendez ce répertoire accessible en écriture, "
                              "puis recommencez")
            .arg(shown(folder));
    if (QFileInfo::exists(path) && !writable(path))
        return QStringLiteral("le fichier de la base lui-même est en lecture seule (son répertoire peut être écrit) : "
                              "rendez ce fichier accessible en écriture (ses propriétés ou ses droits d'accès), puis "
                              "recommencez");
    return std::nullopt;
}

QString unfinishedWriteReason(const QString &path) {
    return QStringLiteral("la base de données %1 a été laissée par une écriture interrompue (arrêt brutal de "
                          "l'ordinateur ou du programme) ; elle ne peut être remise dans son dernier état enregistré "
                          "que là où elle peut être écrite, et %2")
        .arg(shown(path), obstacleOf(path).value_or(
                              QStringLiteral("elle n'a pas pu y être remise : vérifiez que son répertoire, "
                                             "le fichier et son journal peuvent être écrits, puis recommencez")));
}

SettledBase::SettledBase(const QString &path, int waitMs) : path_(path) {
    const QString journal = journalPath(path);
    if (!QFileInfo(path).isFile()) { // the journal of no base: nothing to roll it back into
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            outcome_ = Outcome::NotRolledBack;
        return;
    }
    if (leftForElsewhere(path)) {
        outcome_ = Outcome::NotRolledBack;
        return;
    }
    try {
        held_ = std::make_unique<SQLite::Database>(nativePath(path), SQLite::OPEN_READWRITE, waitMs);
        if (sqlite3_db_readonly(held_->getHandle(), "main") == 1) {
            held_->exec("BEGIN");
            held_->execAndGet("SELECT count(*) FROM sqlite_master");
        } else {
            // Beginning a write rolls an unfinished write back (and removes its journal), then keeps
            // any other program from writing.
            held_->exec("BEGIN IMMEDIATE");
            removeEmptyJournal(path);
        }
    } catch (const SQLite::Exception &e) {
        held_.reset();
        if (isBusy(e) && QFileInfo::exists(journal)) {
            outcome_ = Outcome::Busy;
            return;
        }
    }
    if (holdsUnfinishedWrite(path)) {
        held_.reset();
        outcome_ = Outcome::NotRolledBack;
    }
}

SettledBase::~SettledBase() {
    release();
}

void SettledBase::release() {
    if (!held_)
        return;
    try {
        held_->exec("ROLLBACK");
    } catch (const SQLite::Exception &) {
        // Closing the connection ends its transaction all the same.
    }
    held_.reset();
}

std::optional<QString> SettledBase::journalLeft() const {
    switch (outcome_) {
    case Outcome::Settled:
        return std::nullopt;
    case Outcome::Busy:
        return busyReason(path_);
    case Outcome::NotRolledBack:
        break;
    }
    return unfinishedWriteReason(path_);
}

std::optional<QString> settleJournal(const QString &path, int waitMs) {
    return SettledBase(path, waitMs).journalLeft();
}

ReplacedBase::ReplacedBase(const QString &target, int waitMs) : target_(target), held_(target, waitMs) {
    switch (held_.outcome()) {
    case SettledBase::Outcome::Settled:
        break;
    case SettledBase::Outcome::Busy:
        refusal_ = held_.journalLeft();
        break;
    case SettledBase::Outcome::NotRolledBack:
        // A file that cannot take its journal back (damaged, or not writable here) is being replaced:
        // the journal would only be rolled back into the new file, so it must go once that file is in
        // place.
        if (!removable(journalPath(target)))
            refusal_ = QStringLiteral("le journal %1 de la base remplacée ne peut pas être supprimé")
                           .arg(shown(journalPath(target)));
        break;
    }
}

bool ReplacedBase::replaced() {
    const bool gone = held_.outcome() != SettledBase::Outcome::NotRolledBack || QFile::remove(journalPath(target_)) ||
                      !QFileInfo::exists(journalPath(target_));
    held_.release();
    return gone;
}

} // namespace tv::platform
