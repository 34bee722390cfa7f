#include "platform/BaseOpening.h"

#include "common/Tables.h"
#include "platform/BaseJournal.h"
#include "platform/EngineError.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace tv::platform {

namespace {

QString sentence(const QString &text) {
    return text.left(1).toUpper() + text.mid(1) + QLatin1Char('.');
}

// A message of one sentence as a clause told after a colon.
QString clauseOf(const QString &message) {
    QString clause = message.left(1).toLower() + message.mid(1);
    if (clause.endsWith(QLatin1Char('.')))
        clause.chop(1);
    return clause;
}

bool isAccessHead(const QByteArray &head) {
    return head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB";
}

BaseNotOpened refusal(BaseState state, const QString &message, DataFault unreadable = DataFault::Other) {
    return {state, message, clauseOf(message), unreadable};
}

BaseNotOpened busy(const QString &path) {
    const QString why = engineErrorText(SQLITE_BUSY, path);
    return {BaseState::Busy, sentence(why), why};
}

BaseNotOpened unfinished(const QString &path) {
    const QString why = unfinishedWriteReason(path);
    return {BaseState::Unfinished, sentence(why) + QStringLiteral(" Le fichier est laissé tel quel."), why};
}

// A file the engine will not be let near: not a file, missing, not an SQLite base.
void refuseWhatIsNoBase(const QString &path) {
    try {
        checkDatabaseFile(path);
    } catch (const DataError &e) {
        QFile file(path);
        const bool readable = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
        throw refusal(readable ? BaseState::Foreign : BaseState::Unreadable, e.message(), e.fault());
    }
}

// A journal holding no write removed once the base is held as a writer holds it. Not waited for: a
// program writing the base now keeps its journal.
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

// The engine's connection to the base, nothing read yet; once its journals set aside are settled
// (see JournalsSettled). Throws BaseNotOpened (in use, a write cut short that cannot be rolled back
// here, a file that cannot be opened).
std::unique_ptr<SQLite::Database> connectToBase(const QString &path, int waitMs) {
    if (rollbackCannotFinishHere(path)) {
        // The journal of a program still writing the base is that program's: waited for like any
        // program that holds the base, and the base told in use if it still is.
        if (lockedForWriting(path, waitMs))
            throw busy(path);
        if (rollbackCannotFinishHere(path))
            throw unfinished(path);
    }
    // No SQLite::OPEN_CREATE: a file removed since the check is an error, never a new base. Each
    // connection is used by the one thread of the program: the engine's own locks are spared. URIs
    // for the bases attached read-only (see attachForReading).
    const int shared = SQLite::OPEN_NOMUTEX | SQLite::OPEN_URI;
    if (!unwritablePlaceOf(path)) {
        try {
            return std::make_unique<SQLite::Database>(nativePath(path), SQLite::OPEN_READWRITE | shared, waitMs);
        } catch (const SQLite::Exception &e) {
            if (e.getErrorCode() != SQLITE_READONLY && e.getErrorCode() != SQLITE_CANTOPEN &&
                e.getErrorCode() != SQLITE_PERM)
                throw refusalOf(path, e);
        }
    }
    // A base that cannot be written here (a read-only folder, file or medium): read as it is, never
    // written; a journal that would have to be rolled back makes the read fail.
    try {
        return std::make_unique<SQLite::Database>(nativePath(path), SQLite::OPEN_READONLY | shared, waitMs);
    } catch (const SQLite::Exception &e) {
        throw refusalOf(path, e);
    }
}

} // namespace

DataFault faultOf(BaseState state, DataFault unreadable) {
    switch (state) {
    case BaseState::Current:
        return DataFault::Other;
    case BaseState::Older:
    case BaseState::Foreign:
        return DataFault::NotOfThisVersion;
    case BaseState::Newer:
        return DataFault::NewerVersion;
    case BaseState::Damaged:
        return DataFault::Damaged;
    case BaseState::Busy:
        return DataFault::InUse;
    case BaseState::Unfinished:
        return DataFault::UnfinishedWrite;
    case BaseState::Unreadable:
        break;
    }
    return unreadable;
}

bool isAccessDatabaseFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isAccessHead(file.read(20));
}

void checkDatabaseFile(const QString &path) {
    QFileInfo info(path);
    if (!info.exists())
        throw DataError(QStringLiteral("La base de données « %1 » est introuvable.").arg(QDir::toNativeSeparators(path)),
                        DataFault::Missing);
    if (!info.isFile())
        throw DataError(QStringLiteral("Impossible d'ouvrir la base de données « %1 » : c'est un dossier, pas un "
                                       "fichier.")
                            .arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const Failure why = fileFailure(file);
        throw DataError(QStringLiteral("Impossible d'ouvrir la base de données « %1 » : %2.")
                            .arg(QDir::toNativeSeparators(path), why.message),
                        why.fault);
    }
    const QByteArray head = file.read(20);
    static const QByteArray sqliteHeader("SQLite format 3\0", 16);
    if (head.startsWith(sqliteHeader)) return;
    if (isAccessHead(head))
        throw DataError(QStringLiteral("Le fichier « %1 » est une base de données Access de la version Windows : "
                                       "ce programme ne sait pas la lire. Le fichier est laissé tel quel.")
                            .arg(QDir::toNativeSeparators(path)),
                        DataFault::NotOfThisVersion);
    throw DataError(QStringLiteral("Le fichier « %1 » n'est pas une base de données que ce programme sait lire. "
                                   "Le fichier est laissé tel quel.")
                        .arg(QDir::toNativeSeparators(path)),
                    DataFault::NotOfThisVersion);
}

BaseNotOpened refusalOf(const QString &path, const SQLite::Exception &e) {
    switch (e.getErrorCode()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return busy(path);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return refusal(BaseState::Damaged, QStringLiteral("La base de données %1 est endommagée.").arg(shown(path)));
    default:
        break;
    }
    // The write left in it could not be rolled back (the journal could not be opened, written or
    // removed, or the base only read).
    if (holdsUnfinishedWrite(path))
        return unfinished(path);
    const Failure why = engineFailure(e, path);
    return refusal(BaseState::Unreadable,
                   QStringLiteral("La base de données %1 ne peut pas être lue : %2.").arg(shown(path), why.message),
                   why.fault);
}

OpenedBase openBase(const QString &path, int waitMs) {
    refuseWhatIsNoBase(path);
    // Held until the first read is done: the journal beside the base is the one settled here.
    const JournalsSettled settled(path, waitMs);
    if (settled.replacementUnderWay())
        throw busy(path);
    OpenedBase opened;
    opened.connection = connectToBase(path, waitMs);
    SQLite::Database &db = *opened.connection;
    try {
        // The first read: a write cut short rolled back here, a damaged list of tables found.
        db.execAndGet("SELECT count(*) FROM sqlite_master");
        if (sqlite3_db_readonly(db.getHandle(), "main") == 1) {
            opened.readOnly = unwritablePlaceOf(path).value_or(
                QStringLiteral("la base de données ne peut pas être écrite ici : rendez son répertoire et le fichier "
                               "accessibles en écriture, puis recommencez"));
        } else {
            db.exec("PRAGMA journal_mode=DELETE");
            if (QFileInfo::exists(journalPath(path)))
                removeEmptyJournalUnlessWritten(db, path, waitMs);
        }
    } catch (const SQLite::Exception &e) {
        throw refusalOf(path, e);
    }
    return opened;
}

void attachForReading(SQLite::Database &db, const QString &path, const char *schema) {
    openBase(path);
    SQLite::Statement attach(db, "ATTACH DATABASE ? AS " + quoteIdentifier(QString::fromLatin1(schema)).toStdString());
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    attach.bind(1, uri.toStdString());
    attach.exec();
}

} // namespace tv::platform
