/*
 * Puts the live base back in the data folder by renaming Tavelin_tmp.mdb over Tavelin.mdb. Whether
 * the parked file exists is the only test of whether the live base is set aside. A DataError from
 * the rename comes back as a French message that names the parked file and the folder. The
 * start-time path first deletes hidden temporaries left by a cut-short copy, then renames. The
 * before-work path runs it only once neither base file is open.
 */
#include "platform/ParkedBase.h"

#include "platform/BaseFiles.h"
#include "platform/DataError.h"
#include "platform/FileInUse.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tv::platform {

namespace {

const QString kBaseName = QStringLiteral("Tavelin.mdb");

} // namespace

bool liveBaseSetAside(const QString &dataFolder) {
    return QFileInfo::exists(QDir(dataFolder).filePath(kParkedBaseName));
}

std::optional<QString> returnToLiveBase(const QString &dataFolder) {
    const QDir data(dataFolder);
    const QString setAside = data.filePath(kParkedBaseName);
    // isFile, not exists: a folder of that name counts as missing, so the rename is not tried on
    // it.
    if (!QFileInfo(setAside).isFile())
        return QStringLiteral("La base de données de l'année en cours (%1) est introuvable dans le répertoire des "
                              "données :\n%2")
            .arg(kParkedBaseName, shown(dataFolder));
    try {
        replaceByRename(setAside, data.filePath(kBaseName));
    } catch (const DataError &e) {
        return QStringLiteral("La base de données de l'année en cours n'a pas pu être remise en place :\n%3\n\n"
                              "Elle reste dans le fichier %1 du répertoire des données :\n%2")
            .arg(kParkedBaseName, shown(dataFolder), e.message());
    }
    return std::nullopt;
}

std::optional<QString> putLiveBaseBackAtStart(const QString &dataFolder) {
    const QDir data(dataFolder);
    // What a copy of the payslip program cut short left beside its target (hidden, never taken for a
    // base or an archive).
    for (const QString &left :
         data.entryList({QStringLiteral(".Tavelin.mdb.tmp"), QStringLiteral(".Tavelin.mdb.tmp-journal"),
                         QStringLiteral(".Archive_*.bds.tmp"), QStringLiteral(".Archive_*.bds.tmp-journal")},
                        QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(data.filePath(left));
    // Leftovers are cleared even when nothing is parked; only a parked base leads on to the
    // rename.
    if (!liveBaseSetAside(dataFolder))
        return std::nullopt;
    return returnToLiveBase(dataFolder);
}

std::optional<QString> putLiveBaseBackBeforeWork(const QString &dataFolder) {
    if (!liveBaseSetAside(dataFolder))
        return std::nullopt;
    const QDir data(dataFolder);
    // Both names are checked because a Tavelin showing an archive may hold either one open.
    // Refusing here touches nothing, not even the leftovers.
    for (const QString &name : {kBaseName, kParkedBaseName}) {
        if (isBaseOpen(data.filePath(name)))
            return QStringLiteral("Une archive est affichée dans Tavelin, qui a encore la base de données %1 "
                                  "ouverte ; la base de données de l'année en cours est mise de côté sous le nom "
                                  "%2 pendant ce temps.\n\n"
                                  "Dans Tavelin, choisissez « Revenir à l'année en cours » (menu « Options ») ou "
                                  "quittez Tavelin.")
                .arg(shown(data.filePath(name)), kParkedBaseName);
    }
    // The leftover temporaries are removed only here, after the open-file check has passed.
    return putLiveBaseBackAtStart(dataFolder);
}

} // namespace tv::platform
