#include "platform/KeptFiles.h"

#include "platform/BaseFiles.h"
#include "platform/BaseHold.h"
#include "platform/DataError.h"
#include "platform/EngineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h> // fsync

#include <cerrno>
#include <system_error>

namespace tv::platform {

namespace {

// Hidden, so no listing of the folder takes a name left by an interrupted run for a file of its own.
QString temporaryFor(const QString &target) {
    const QFileInfo info(target);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".en-cours"));
}

// The bytes of `source` (open for reading), whatever they hold (a damaged base too), into
// `temporary`, flushed.
void copyBytes(QFile &source, const QString &temporary) {
    const QString from = source.fileName();
    QFile target(temporary);
    // Unbuffered: a write the system refuses (no room left) is told by the system's own reason.
    bool ok = source.isOpen() && source.seek(0) &&
              target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    int systemError = 0;
    QByteArray block;
    while (ok && !(block = source.read(1 << 20)).isEmpty()) {
        ok = target.write(block) == block.size();
        if (!ok)
            systemError = errno;
    }
    if (ok && ::fsync(target.handle()) != 0) {
        systemError = errno;
        ok = false;
    }
    ok = ok && source.error() == QFileDevice::NoError;
    const bool noRoom = isNoRoomLeft(systemError);
    const QString reason = !source.isOpen() || source.error() != QFileDevice::NoError ? fileErrorText(source)
                           : noRoom ? fileErrorText(std::error_code(systemError, std::system_category()))
                                    : fileErrorText(target);
    target.close();
    if (!ok) {
        QFile::remove(temporary);
        throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu être copié : %2.")
                            .arg(QDir::toNativeSeparators(from), reason),
                        noRoom ? DataFault::DiskFull : DataFault::Other);
    }
}

} // namespace

void keepCopyAs(const QString &from, const QString &to, const std::optional<BaseStamp> &expected) {
    const QString temporary = temporaryFor(to);
    {
        // Never the bytes of half a write: a write interrupted in `from` is rolled back first, and no
        // other program begins one until its bytes are read, through the hold's own handle.
        HeldBase held(from);
        if (const auto why = held.journalLeft())
            throw DataError(QStringLiteral("Le fichier « %1 » n'a pas pu être copié : %2.")
                                .arg(QDir::toNativeSeparators(from), *why));
        if (expected && stampOfHeld(held) != *expected)
            throw DataError(QStringLiteral("Le fichier « %1 » n'a pas été copié : %2.")
                                .arg(QDir::toNativeSeparators(from), changedMeanwhileClause(from)),
                            DataFault::ChangedMeanwhile);
        QFile::remove(temporary);
        copyBytes(held.bytes(), temporary);
    }
    try {
        replaceByRename(temporary, to);
    } catch (const DataError &) {
        QFile::remove(temporary);
        throw;
    }
}

QString freeFileName(const QString &folder, const QString &baseName) {
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(baseName)))
        return baseName;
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
