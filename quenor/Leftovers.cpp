#include "quenor/Leftovers.h"

#include "platform/BaseFiles.h"
#include "platform/BaseOpening.h"
#include "platform/Database.h"
#include "platform/EngineError.h"
#include "platform/KeptFiles.h"
#include "quenor/BaseContent.h"
#include "quenor/QuenorError.h"
#include "quenor/QuenorFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace tv::quenor {

namespace {

void removeOrThrow(const QString &path) {
    QFile file(path);
    if (file.exists() && !file.remove())
        throw QuenorError(QStringLiteral("Impossible de supprimer « %1 » : %2.")
                              .arg(QDir::toNativeSeparators(path), tv::platform::fileErrorText(file)));
}

// The temporary files of this program: hidden names ending in ".en-cours" (and their journals).
void removeTemporaries(const QDir &dir) {
    const QStringList names =
        dir.entryList({QStringLiteral(".*.en-cours"), QStringLiteral(".*.en-cours-journal")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        removeOrThrow(dir.filePath(name));
}

std::optional<QByteArray> digestOf(const QString &path) {
    try {
        return contentDigest(path);
    } catch (const QuenorError &) {
        return std::nullopt;
    }
}

// The bases of the folder as they stand: the main base and every archive.
QStringList basesInPlace(const QDir &dir) {
    QStringList bases = listBases(dir.path());
    if (!QFileInfo::exists(dir.filePath(kMainBase)))
        bases.removeAll(kMainBase);
    return bases;
}

} // namespace

QStringList settleLeftovers(const QString &folder) {
    const QDir dir(folder);
    removeTemporaries(dir);
    const QString leftover = dir.filePath(kNewBase);
    if (!QFileInfo::exists(leftover))
        return {};

    // An Access file (the Windows version's engine left such files): never removed.
    if (tv::platform::isAccessDatabaseFile(leftover)) {
        const QString kept = tv::platform::freeFileName(folder, kRecoveredBase);
        tv::platform::replaceByRename(leftover, dir.filePath(kept));
        return {QStringLiteral("Un fichier New.mdb, laissé par une maintenance interrompue, n'est pas une base de "
                               "données que ce programme sait lire : il est gardé sous le nom « %1 ».")
                    .arg(kept)};
    }
    // Anything else that is no whole readable base is a compaction stopped while it wrote (an earlier
    // version of this program wrote straight into New.mdb: empty, or without a complete header, or
    // with its first page still unwritten): its base was never touched.
    const std::optional<QByteArray> digest = digestOf(leftover);
    if (!digest) {
        removeOrThrow(leftover);
        return {};
    }
    if (!QFileInfo::exists(dir.filePath(kMainBase))) {
        // Only while there is still none: a base put there meanwhile (a Tavelin's first start) stays.
        tv::platform::replaceByRename(leftover, dir.filePath(kMainBase), tv::platform::noFile());
        return {QStringLiteral("La base de données manquait : le fichier New.mdb, laissé par une maintenance "
                               "interrompue, en était la copie compactée. Il a repris le nom « %1 ».")
                    .arg(kMainBase)};
    }
    for (const QString &base : basesInPlace(dir)) {
        if (digestOf(dir.filePath(base)) == digest) {
            removeOrThrow(leftover); // a copy of a base that is in place
            return {};
        }
    }
    const QString kept = tv::platform::freeFileName(folder, kRecoveredBase);
    tv::platform::replaceByRename(leftover, dir.filePath(kept));
    const QStringList years = payslipYears(dir.filePath(kept));
    QString note = QStringLiteral("Un fichier New.mdb, laissé par une maintenance interrompue, ne correspond à aucune "
                                  "base du dossier des données : il est gardé sous le nom « %1 »")
                       .arg(kept);
    if (years.size() == 1)
        note += QStringLiteral(" (bulletins de %1). S'il s'agit d'une archive qui manque, renommez-le « Archive_%1.bds ».")
                    .arg(years.first());
    else if (!years.isEmpty())
        note += QStringLiteral(" (bulletins de %1).").arg(years.join(QStringLiteral(", ")));
    else
        note += QLatin1Char('.');
    return {note};
}

} // namespace tv::quenor
