/*
 * Writes and replaces whole files. The content goes to a hidden temporary name beside the target
 * and is flushed with fsync. It is then renamed over the target with std::rename, after which the
 * folder itself is fsynced. copyConsistent copies in blocks of 1 MiB into that temporary.
 * keepUnderSecondName first tries a hard link to the temporary and falls back to copyConsistent
 * when link fails. Each function answers an empty QString on success and otherwise a French
 * sentence built from strerror or QFile's errorString. freeFileName picks a name the folder does
 * not hold yet.
 */
#include "platform/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tv::platform {

namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A temporary name beside the target, never matching a data-base or archive pattern.
QString temporaryBeside(const QString &target) {
    // For example, "/d/base.mdb" gives "/d/.base.mdb.en-cours". Keeping the same folder keeps the
    // later rename inside one file system.
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.en-cours").arg(info.fileName()));
}

QString syncDescriptor(const QString &path, int flags) {
    const int fd = ::open(encoded(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("Impossible d'ouvrir « %1 » : %2.").arg(shown(path), systemReason(errno));
    const int result = ::fsync(fd);
    // errno is read before close, which could overwrite it.
    const int error = errno;
    ::close(fd);
    if (result != 0 && error != EINVAL) // EINVAL: a file system without flush (nothing to wait for)
        return QStringLiteral("Impossible d'écrire « %1 » sur le disque : %2.").arg(shown(path), systemReason(error));
    return {};
}

} // namespace

QString syncFile(const QString &path) { return syncDescriptor(path, O_RDONLY); }

QString syncFolder(const QString &folder) { return syncDescriptor(folder, O_RDONLY | O_DIRECTORY); }

QString replaceByRename(const QString &from, const QString &to) {
    if (std::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        return QStringLiteral("Impossible de renommer « %1 » en « %2 » : %3.")
            .arg(shown(from), QFileInfo(to).fileName(), systemReason(errno));
    // The folder is flushed so the new name itself reaches the disk. If that flush fails, the
    // failure is reported even though the rename has already happened.
    return syncFolder(QFileInfo(to).absolutePath());
}

QString copyConsistent(const QString &from, const QString &to) {
    const QString temporary = temporaryBeside(to);
    // Removes any temporary left by an earlier run that was stopped.
    QFile::remove(temporary);
    QFile source(from);
    QFile target(temporary);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("Impossible de lire « %1 » : %2.").arg(shown(from), source.errorString());
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("Impossible d'écrire « %1 » : %2.").arg(shown(to), target.errorString());
    bool ok = true;
    QByteArray block;
    // read gives an empty block both at the end and on an error; the source.error() check after
    // the loop tells the two apart.
    while (ok && !(block = source.read(1 << 20)).isEmpty())
        ok = target.write(block) == block.size();
    // The QFile buffer is flushed to the descriptor before fsync. The && chain skips every later
    // step once one has failed.
    ok = ok && source.error() == QFileDevice::NoError && target.flush() && ::fsync(target.handle()) == 0;
    const QString reason = target.errorString();
    target.close();
    if (!ok) {
        QFile::remove(temporary);
        return QStringLiteral("Impossible de copier « %1 » : %2.").arg(shown(from), reason);
    }
    const QString renamed = replaceByRename(temporary, to);
    // When the rename failed, the temporary is still there and is removed. When only the folder
    // flush failed, the temporary was already renamed away.
    if (!renamed.isEmpty())
        QFile::remove(temporary);
    return renamed;
}

QString keepUnderSecondName(const QString &from, const QString &to) {
    const QString temporary = temporaryBeside(to);
    QFile::remove(temporary);
    // link fails on a file system without hard links, among other cases. copyConsistent then
    // rebuilds the same temporary name itself.
    if (::link(encoded(from).constData(), encoded(temporary).constData()) != 0)
        return copyConsistent(from, to);
    const QString renamed = replaceByRename(temporary, to);
    if (!renamed.isEmpty())
        QFile::remove(temporary);
    return renamed;
}

QString freeFileName(const QString &folder, const QString &baseName) {
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(baseName)))
        return baseName;
    // With dot > 0, a name that starts with its only dot keeps it in the stem: ".profile" gives
    // ".profile (2)". "base.mdb", with base.mdb and "base (2).mdb" both present, gives "base
    // (3).mdb".
    const int dot = baseName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? baseName.left(dot) : baseName;
    const QString suffix = dot > 0 ? baseName.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString name = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(dir.filePath(name)))
            return name;
    }
}

} // namespace tv::platform
