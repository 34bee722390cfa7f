#include "platform/BaseFiles.h"

#include "platform/DataError.h"
#include "platform/Database.h"
#include "platform/EngineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tv::platform {

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

std::filesystem::path fsPath(const QString &path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

bool syncPath(const QString &path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A name of the target's folder for the copy being written: hidden, so no listing of the folder
// (archives, data bases) takes a copy left by an interrupted run for a file of its own.
QString temporaryFor(const QString &target) {
    const QFileInfo info(target);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".tmp"));
}

void removeQuietly(const QString &path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

bool flushFileToDisk(const QString &path) { return syncPath(path, O_RDONLY); }

bool flushFolderToDisk(const QString &folder) { return syncPath(folder, O_RDONLY | O_DIRECTORY); }

void replaceByRename(const QString &source, const QString &target) {
    if (!flushFileToDisk(source))
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu être écrit sur le disque.").arg(shown(source)));
    std::error_code error;
    std::filesystem::rename(fsPath(source), fsPath(target), error);
    if (error)
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu prendre le nom « %2 » : %3")
                            .arg(shown(source), QFileInfo(target).fileName(), QString::fromLocal8Bit(error.message())));
    flushFolderToDisk(QFileInfo(target).absolutePath());
}

void copyBaseReplacing(const QString &source, const QString &target) {
    const QString temporary = temporaryFor(target);
    removeQuietly(temporary);
    try {
        Database from(source);
        {
            SQLite::Database to(QFile::encodeName(temporary).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            SQLite::Backup backup(to, from.sqlite());
            backup.executeStep(); // every page at once
        }
    } catch (const SQLite::Exception &e) {
        removeQuietly(temporary);
        throw DataError(QStringLiteral("La base de données « %1 » n'a pas pu être copiée sous le nom « %2 » : %3")
                            .arg(shown(source), QFileInfo(target).fileName(), engineErrorText(e)));
    } catch (const DataError &) {
        removeQuietly(temporary);
        throw;
    }
    try {
        replaceByRename(temporary, target);
    } catch (const DataError &) {
        removeQuietly(temporary);
        throw;
    }
}

} // namespace tv::platform
