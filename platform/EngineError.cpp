/*
 * Turns failures of the SQLite engine, of the file system and of Qt file devices into Failure
 * values: a French clause shown to the user, plus the DataFault that tells the caller what to do
 * next. Engine result codes and system errors are first reduced to their kind. Some kinds may be
 * caused by something around the file: read-only, cannot open, disk error, access refused. For
 * those, whatTheFolderShows inspects the folder, the file and the disk, and what it finds replaces
 * the generic text. Each Text function returns only the message of the matching Failure function,
 * and failureOf sends any std::exception to the right one.
 */
#include "platform/EngineError.h"

#include "platform/DataError.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>

namespace tv::platform {

namespace {

// Below this room a folder's disk counts as full: no journal or copy fits there any more.
constexpr qint64 kFullBelowBytes = 64 * 1024;

// Used for busy, locked and protocol results: says who holds the base, then what the user must do.
QString inUse(const QString &path) {
    return baseInUseText(path) + QStringLiteral(" ; attendez qu'il ait terminé ou fermez-le, puis recommencez");
}

QString diskFull() {
    return QStringLiteral("le disque est plein");
}

QString diskError() {
    return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
}

// A read or write error of the engine that the system gave for want of room.
bool noRoomLeft(const SQLite::Exception &e, int systemError) {
    // The low byte is the primary code, so every extended read or write code counts here; only an
    // errno of no room turns the disk error into a full disk.
    return (e.getErrorCode() & 0xff) == SQLITE_IOERR && isNoRoomLeft(systemError);
}

QString memoryShort() {
    return QStringLiteral("la mémoire de l'ordinateur est insuffisante");
}

QString fileGone(const QString &path) {
    return QStringLiteral("le fichier %1 est introuvable (il a été déplacé ou supprimé)").arg(shown(path));
}

// A file whose permissions keep this user from reading it (a file copied by the administrator, or
// whose rights were all taken away): whose it is, and what gives it back.
QString noPermission(const QFileInfo &file) {
    const QString giveBack = QStringLiteral("donnez-vous le droit de le lire et de le modifier (propriétés du fichier, "
                                            "onglet « Permissions »)");
    QString whose;
    // The chosen text closes the parenthesis that the format below opens before %2, so the whole
    // reads "(il … lire) ; …, puis recommencez". A file owned by the effective user gets a way to
    // restore its own rights; any other file sends the user to its owner or the administrator.
    if (file.ownerId() == ::geteuid()) {
        whose = QStringLiteral("il vous appartient, mais ses droits d'accès ne vous permettent pas de le lire) ; ") +
                giveBack;
    } else {
        // An owner the system cannot name is shown by its numeric id.
        const QString owner = file.owner().isEmpty() ? QString::number(file.ownerId()) : file.owner();
        whose = QStringLiteral("il appartient à l'utilisateur « %1 », et ses droits d'accès ne vous permettent pas de "
                               "le lire) ; demandez à cet utilisateur ou à l'administrateur de l'ordinateur de vous "
                               "donner le droit de le lire et de le modifier")
                    .arg(owner);
    }
    return QStringLiteral("vous n'avez pas le droit de lire le fichier %1 (%2, puis recommencez")
        .arg(shown(file.filePath()), whose);
}

// What the file system shows that keeps `path` from being opened or written: its folder gone or
// read-only, the file unreadable or read-only, the disk full. nullopt when nothing shows.
std::optional<Failure> whatTheFolderShows(const QString &path) {
    // With no path there is nothing to inspect, and the caller's own text stands.
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QFileInfo folderInfo(folder);
    // Checked first: with the folder gone, every later check would fail for that reason alone.
    if (!folderInfo.isDir())
        return Failure{
            QStringLiteral("le dossier %1 n'existe plus (il a été déplacé ou supprimé, ou son disque a été retiré)")
                .arg(shown(folder)),
            DataFault::Missing};
    if (file.isFile() && !file.isReadable())
        return Failure{noPermission(file), DataFault::NotWritable};
    const QStorageInfo storage(folder);
    // Covers both the folder's own rights and a disk mounted read-only; this Failure keeps
    // DataFault::Other.
    if (!folderInfo.isWritable() || (storage.isValid() && storage.isReadOnly()))
        return Failure{QStringLiteral("le dossier %1 est en lecture seule (aucun fichier ne peut y être créé ni modifié)")
                           .arg(shown(folder))};
    if (file.exists() && !file.isWritable())
        return Failure{QStringLiteral("le fichier %1 est en lecture seule").arg(shown(path))};
    // Only a valid, ready volume is asked for its room. For example, 40 000 bytes free is below 65
    // 536 and counts as a full disk.
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() < kFullBelowBytes)
        return Failure{diskFull(), DataFault::DiskFull};
    return std::nullopt;
}

// What the folder shows wins, with its own fault; `fault` applies only to the fallback text
// `otherwise`.
Failure shownOr(const QString &path, const QString &otherwise, DataFault fault = DataFault::Other) {
    return whatTheFolderShows(path).value_or(Failure{otherwise, fault});
}

} // namespace

bool isNoRoomLeft(int systemError) {
    // No space, an exhausted quota and a file past its size limit all mean the same to the user:
    // room must be made.
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

QString baseInUseText(const QString &path) {
    const QString base = path.isEmpty() ? QStringLiteral("la base de données")
                                        : QStringLiteral("la base de données %1").arg(shown(path));
    return base + QStringLiteral(" est en cours d'utilisation par un autre programme, qui est en train d'y écrire (un "
                                 "autre Tavelin, le programme de maintenance, une sauvegarde en cours…)");
}

int systemErrorOf(sqlite3 *db) {
    // The errno of the engine's last failed system call. When that is zero, the main file's last
    // errno is asked through the file control, and 0 is returned when that call fails too.
    if (const int error = sqlite3_system_errno(db))
        return error;
    int lastWrite = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &lastWrite) != SQLITE_OK)
        return 0;
    return lastWrite;
}

DataFault engineFault(const SQLite::Exception &e, int systemError) {
    // Only classifies: builds no message and never looks at the folder. The room check comes first
    // because an I/O error caused by a full disk would otherwise fall to Other.
    if (noRoomLeft(e, systemError))
        return DataFault::DiskFull;
    // The full extended code is compared, because its primary part alone is only SQLITE_READONLY.
    if (e.getExtendedErrorCode() == SQLITE_READONLY_DBMOVED)
        return DataFault::Moved;
    switch (e.getErrorCode() & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return DataFault::Values;
    case SQLITE_FULL:
        return DataFault::DiskFull;
    default:
        return DataFault::Other;
    }
}

QString engineErrorText(const SQLite::Exception &e, const QString &path, int systemError) {
    return engineFailure(e, path, systemError).message;
}

QString engineErrorText(int resultCode, const QString &path) { return engineFailure(resultCode, path).message; }

Failure engineFailure(const SQLite::Exception &e, const QString &path, int systemError) {
    // The system error is needed because the result code alone only says SQLITE_IOERR.
    if (noRoomLeft(e, systemError))
        return {diskFull(), DataFault::DiskFull};
    const int extended = e.getExtendedErrorCode();
    // The extended code keeps the primary one in its low byte, so the switch handles both; it is
    // used whenever the engine set it.
    return engineFailure(extended > 0 ? extended : e.getErrorCode(), path);
}

Failure engineFailure(int resultCode, const QString &path) {
    // Tested before the switch: SQLITE_READONLY_DBMOVED masked with 0xff is SQLITE_READONLY, and
    // would otherwise read as a plain read-only base.
    if (resultCode == SQLITE_READONLY_DBMOVED)
        return {QStringLiteral("le fichier de la base de données a été remplacé ou déplacé depuis son ouverture, par "
                               "un autre programme ou par un autre Tavelin ouvert en même temps sur ces données (une "
                               "restauration, une archive affichée) : quittez Tavelin et relancez-le, puis "
                               "recommencez"),
                DataFault::Moved};
    // Only the low byte chooses the case, so SQLITE_IOERR_WRITE, for example, falls to
    // SQLITE_IOERR.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return {inUse(path), DataFault::InUse};
    case SQLITE_READONLY:
        return shownOr(path, QStringLiteral("la base de données est en lecture seule"));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return shownOr(path,
                       QStringLiteral("le fichier de la base de données ne peut pas être ouvert (son dossier est peut-"
                                      "être en lecture seule, déplacé ou supprimé)"));
    case SQLITE_IOERR:
        return shownOr(path, diskError());
    case SQLITE_FULL:
        return {diskFull(), DataFault::DiskFull};
    case SQLITE_NOLFS:
        return {QStringLiteral("le fichier est trop grand pour ce disque")};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return {QStringLiteral("la base de données est endommagée"), DataFault::Damaged};
    case SQLITE_NOMEM:
        return {memoryShort()};
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return {QStringLiteral("l'opération a été interrompue")};
    case SQLITE_CONSTRAINT:
        return {QStringLiteral("une donnée ne respecte pas les règles de la table (valeur manquante, en double ou "
                               "refusée)"),
                DataFault::Values};
    case SQLITE_MISMATCH:
        return {QStringLiteral("une donnée n'est pas du type attendu"), DataFault::Values};
    case SQLITE_TOOBIG:
        return {QStringLiteral("une donnée est trop grande"), DataFault::Values};
    case SQLITE_SCHEMA:
        return {QStringLiteral("la structure de la base de données a changé pendant l'opération")};
    case SQLITE_ERROR:
        return {QStringLiteral("la base de données n'a pas la structure attendue par ce programme (table ou champ "
                               "manquant)")};
    default:
        // An unknown code keeps its full number in the message.
        return {QStringLiteral("erreur interne du moteur de base de données (code %1)").arg(resultCode)};
    }
}

QString fileErrorText(const std::error_code &error, const QString &path) { return fileFailure(error, path).message; }

QString fileErrorText(const QFileDevice &file) { return fileFailure(file).message; }

Failure fileFailure(const std::error_code &error, const QString &path) {
    // Only the numeric value is compared, against POSIX errno constants, whatever category the
    // error_code carries.
    switch (error.value()) {
    case EACCES:
    case EPERM:
    case EROFS:
        return shownOr(path, QStringLiteral("l'accès au fichier %1 est refusé").arg(shown(path)));
    case ENOENT:
    case ENOTDIR:
        // A missing file, or a path part that is no folder; whatTheFolderShows may report the
        // folder as gone instead.
        return shownOr(path, fileGone(path), DataFault::Missing);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return {diskFull(), DataFault::DiskFull};
    case EBUSY:
    case ETXTBSY:
        return {QStringLiteral("le fichier %1 est en cours d'utilisation par un autre programme").arg(shown(path))};
    case EEXIST:
    case ENOTEMPTY:
    case EISDIR:
        return {QStringLiteral("un dossier ou un fichier du même nom est déjà là")};
    case EXDEV:
        return {QStringLiteral("les deux fichiers ne sont pas sur le même disque")};
    case EIO:
        return {diskError()};
    case ENOMEM:
        return {memoryShort()};
    default:
        return shownOr(path, QStringLiteral("erreur du système de fichiers (code %1)").arg(error.value()));
    }
}

Failure fileFailure(const QFileDevice &file) {
    const QString path = file.fileName();
    switch (file.error()) {
    case QFileDevice::OpenError:
        // Qt reports one OpenError for every cause, so the file's existence is what separates a
        // missing file from one that cannot be opened.
        if (!QFileInfo::exists(path))
            return shownOr(path, fileGone(path), DataFault::Missing);
        return shownOr(path, QStringLiteral("le fichier %1 ne peut pas être ouvert").arg(shown(path)));
    case QFileDevice::ReadError:
        return {QStringLiteral("erreur de lecture sur le disque")};
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        // When the folder shows nothing, a write or resource error is taken as a full disk.
        return shownOr(path, QStringLiteral("erreur d'écriture sur le disque (le disque est peut-être plein)"),
                       DataFault::DiskFull);
    case QFileDevice::PermissionsError:
        return shownOr(path, QStringLiteral("l'accès au fichier %1 est refusé").arg(shown(path)));
    default:
        return shownOr(path, QStringLiteral("erreur du système de fichiers"));
    }
}

QString failureText(const std::exception &e, const QString &path) { return failureOf(e, path).message; }

Failure failureOf(const std::exception &e, const QString &path) {
    // A DataError already carries its message and fault and is passed on unchanged; the path is
    // used only for the other kinds.
    if (const auto *data = dynamic_cast<const DataError *>(&e))
        return data->failure();
    if (const auto *engine = dynamic_cast<const SQLite::Exception *>(&e))
        return engineFailure(*engine, path);
    if (const auto *system = dynamic_cast<const std::system_error *>(&e))
        return fileFailure(system->code(), path);
    // An allocation failure gets the memory message rather than the library's own text.
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return {memoryShort()};
    // The program's own exceptions speak French.
    return {QString::fromUtf8(e.what())};
}

} // namespace tv::platform
