#include "platform/BaseStamp.h"

#include "platform/BaseHold.h"
#include "platform/BaseOpening.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"
#include "platform/PathText.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::platform {

namespace {

constexpr int kChangeCounterOffset = 24;

quint32 bigEndian(const unsigned char (&bytes)[4]) {
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

bool sameFile(const struct stat &a, const struct stat &b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file under the name `path`; false when there is none (or it cannot be looked at).
bool statOf(const QString &path, struct stat &st) {
    return ::stat(nativePath(path).c_str(), &st) == 0;
}

BaseStamp stampOf(const struct stat &st, bool headerRead, quint32 counter) {
    return {true, quint64(st.st_dev), quint64(st.st_ino), headerRead, counter};
}

DataError changedMeanwhile(const QString &path) {
    const QString clause = changedMeanwhileClause(path);
    return DataError(clause.left(1).toUpper() + clause.mid(1) + QLatin1Char('.'), DataFault::ChangedMeanwhile);
}

} // namespace

QString changedMeanwhileClause(const QString &path, bool wasThere) {
    if (!wasThere)
        return QStringLiteral("un autre programme a mis un fichier %1 en place pendant ce travail, qui n'en avait pas "
                              "trouvé ; ce fichier est laissé tel quel")
            .arg(shown(path));
    return QStringLiteral("la base de données %1 a été modifiée, remplacée ou supprimée par un autre programme (un "
                          "Tavelin ouvert entre-temps, par exemple) depuis que ce travail l'a lue ; elle est laissée "
                          "telle quelle")
        .arg(shown(path));
}

BaseStamp stampOfConnection(sqlite3 *db, const QString &path) {
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        throw DataError(QStringLiteral("L'en-tête de la base de données %1 ne peut pas être lu.").arg(shown(path)));
    // Through the engine's own handle: the file its transaction holds, read past its cache. A file too
    // short to hold the counter (an empty base) reads as zeros.
    unsigned char counter[4] = {};
    const int read = file->pMethods->xRead(file, counter, sizeof counter, kChangeCounterOffset);
    if (read != SQLITE_OK && read != SQLITE_IOERR_SHORT_READ)
        throw DataError(QStringLiteral("L'en-tête de la base de données %1 ne peut pas être lu : %2.")
                            .arg(shown(path), engineFailure(read, path).message));
    // The file under the name, before and after the engine says whether it is still the one it holds.
    struct stat before = {};
    struct stat after = {};
    int moved = 0;
    if (!statOf(path, before) || sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
        moved != 0 || !statOf(path, after) || !sameFile(before, after))
        throw changedMeanwhile(path);
    return stampOf(before, true, bigEndian(counter));
}

BaseStamp readBaseStamp(const QString &path) {
    struct stat st = {};
    if (!statOf(path, st) && errno == ENOENT)
        return noFile();
    try {
        const OpenedBase opened = openBase(path);
        SQLite::Database &db = *opened.connection;
        try {
            // A read transaction: no other program commits into the file while the stamp is read.
            SQLite::Transaction reading(db, SQLite::TransactionBehavior::DEFERRED);
            db.execAndGet("SELECT count(*) FROM sqlite_master");
            return stampOfConnection(db.getHandle(), path);
        } catch (const SQLite::Exception &e) {
            throw refusalOf(path, e);
        }
    } catch (const BaseNotOpened &refused) {
        if (refused.state() == BaseState::Busy)
            throw;
        // No program commits into a file the engine is not let near: read as it lies, through a hold.
        HeldBase held(path);
        if (const std::optional<BaseStamp> stamp = stampOfHeld(held))
            return *stamp;
        throw changedMeanwhile(path);
    }
}

std::optional<BaseStamp> stampOfHeld(HeldBase &held) {
    struct stat named = {};
    if (!statOf(held.path(), named))
        return errno == ENOENT ? std::optional<BaseStamp>(noFile()) : std::nullopt;
    QFile &bytes = held.bytes();
    // Not open: the file could not be read when the hold began (this user may not read it), or there
    // was none then: its place only.
    if (!bytes.isOpen())
        return stampOf(named, false, 0);
    struct stat opened = {};
    if (::fstat(bytes.handle(), &opened) != 0 || !sameFile(opened, named))
        return std::nullopt;
    unsigned char counter[4] = {};
    if (::pread(bytes.handle(), counter, sizeof counter, kChangeCounterOffset) < 0)
        return std::nullopt;
    return stampOf(named, true, bigEndian(counter));
}

} // namespace tv::platform
