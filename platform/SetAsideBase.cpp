#include "platform/SetAsideBase.h"

#include "common/Archives.h"
#include "common/Tables.h"
#include "platform/BaseDescription.h"
#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/BaseOpening.h"
#include "platform/BaseStamp.h"
#include "platform/DataError.h"
#include "platform/FileInUse.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>
#include <optional>

namespace tv::platform {

namespace {

const QString kBaseName = QStringLiteral("Tavelin.mdb");

std::function<void(const QString &)> &setAsideExaminedObserver() {
    static std::function<void(const QString &)> observer;
    return observer;
}

// Whether every table of the base `path` holds exactly the rows of the same table of the base `other`.
bool sameRows(const QString &path, const QString &other) {
    try {
        const OpenedBase opened = openBase(path);
        SQLite::Database &db = *opened.connection;
        attachForReading(db, other, "other");
        for (const char *table : {tv::tables::Bulletin, tv::tables::Salarie, tv::tables::Employeur}) {
            const std::string t = std::string("\"") + table + "\"";
            const std::string same =
                "SELECT (SELECT COUNT(*) FROM main." + t + ") = (SELECT COUNT(*) FROM other." + t +
                ") AND NOT EXISTS (SELECT * FROM main." + t + " EXCEPT SELECT * FROM other." + t +
                ") AND NOT EXISTS (SELECT * FROM other." + t + " EXCEPT SELECT * FROM main." + t + ")";
            if (db.execAndGet(same).getInt() != 1)
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Whether the base `path` is the copy of one archive of `dataFolder`, row for row.
bool copyOfAnArchive(const QString &path, const QString &dataFolder) {
    for (const QString &archive : tv::listArchives(dataFolder))
        if (sameRows(path, QDir(dataFolder).filePath(archive)))
            return true;
    return false;
}

QString notABase(const QString &dataFolder, const QString &reason) {
    return QStringLiteral(
               "Le répertoire des données contient un fichier %1, laissé par une version précédente de Tavelin ou "
               "mis là à la main, qui n'est pas une base de données utilisable :\n%2\n\n"
               "La base de données %3, qui n'a pas été modifiée, reste celle de l'année en cours.\n\n"
               "Déplacez ce fichier hors du répertoire des données (dans «\u00a0Documents\u00a0», par exemple), ou "
               "supprimez-le s'il ne vous sert pas : ce message ne sera plus affiché.\n\n"
               "Répertoire des données :\n%4")
        .arg(kSetAsideBaseName, reason, kBaseName, shown(dataFolder));
}

QString twoBases(const QString &dataFolder) {
    const QDir data(dataFolder);
    const QString base = data.filePath(kBaseName);
    const QString setAside = data.filePath(kSetAsideBaseName);
    const QString content =
        sameRows(setAside, base)
            ? QStringLiteral("Les deux fichiers contiennent les mêmes bulletins, salariés et employeur : %1 ne contient "
                             "rien qui manque à %2. Déplacez-le hors du répertoire des données ou supprimez-le : ce "
                             "message ne sera plus affiché.")
                  .arg(kSetAsideBaseName, kBaseName)
            : QStringLiteral("Si %2 contient des bulletins qui manquent à %1, déplacez-le hors du répertoire des données "
                             "(dans «\u00a0Documents\u00a0», par exemple), puis restaurez-le dans Tavelin : menu "
                             "«\u00a0Sauvegarde\u00a0», «\u00a0Restauration des données\u00a0». Sinon, déplacez-le ou "
                             "supprimez-le : ce message ne sera plus affiché.")
                  .arg(kBaseName, kSetAsideBaseName);
    return QStringLiteral(
               "Le répertoire des données contient, à côté de la base de données %1, une autre base de données de "
               "Tavelin nommée %2, laissée par une version précédente de Tavelin ou par une copie faite à la main :\n"
               "- %1 (la base de l'année en cours, utilisée) : %3 ;\n"
               "- %2 (laissée telle quelle) : %4.\n\n"
               "Les deux fichiers sont gardés, aucun n'a été modifié.\n\n%5\n\n"
               "Répertoire des données :\n%6")
        .arg(kBaseName, kSetAsideBaseName, describeBase(base), describeBase(setAside), content, shown(dataFolder));
}

// A Tavelin_tmp.mdb beside the live base that cannot be examined now (`why`, a clause or sentences).
QString notExamined(const QString &dataFolder, const QString &why) {
    return QStringLiteral(
               "Le répertoire des données contient un fichier %1 qui n'a pas pu être examiné :\n%2\n\n"
               "La base de données %3, qui n'a pas été modifiée, reste celle de l'année en cours.\n\n"
               "Une fois ce qui est dit ci-dessus réglé, Tavelin examinera ce fichier à son prochain démarrage. S'il "
               "ne vous sert pas, déplacez-le hors du répertoire des données (dans «\u00a0Documents\u00a0», par "
               "exemple) ou supprimez-le : ce message ne sera plus affiché.\n\n"
               "Répertoire des données :\n%4")
        .arg(kSetAsideBaseName, why, kBaseName, shown(dataFolder));
}

QString notPutBack(const QString &dataFolder, const QString &why) {
    return QStringLiteral("La base de données de l'année en cours, mise de côté sous le nom %1 par une version "
                          "précédente de Tavelin pendant la consultation d'une archive, n'a pas pu être remise en "
                          "place :\n%2\n\nElle reste dans le fichier %1 du répertoire des données :\n%3")
        .arg(kSetAsideBaseName, why, shown(dataFolder));
}

} // namespace

SetAsideBase settleSetAsideBase(const QString &dataFolder, const std::optional<QString> &mayNotAct) {
    using Outcome = SetAsideBase::Outcome;
    const QDir data(dataFolder);
    const QString setAside = data.filePath(kSetAsideBaseName);
    const QString base = data.filePath(kBaseName);
    if (!QFileInfo::exists(setAside))
        return {};
    // What bears the live base's name, as it is before it is examined: the live base set aside takes
    // its place only while it is still so (a program may save into it, or put a base there, meanwhile).
    std::optional<BaseStamp> underLiveName;
    QString notStamped;
    try {
        underLiveName = readBaseStamp(base);
    } catch (const DataError &e) {
        notStamped = e.message();
    }
    // What bears the live base's name: nothing, the copy of an archive an earlier version showed, or
    // else the live base itself, which no file found beside it replaces.
    const bool baseInPlace = QFileInfo::exists(base);
    const bool archiveCopyInPlace = baseInPlace && copyOfAnArchive(base, dataFolder);
    const bool liveBaseInPlace = baseInPlace && !archiveCopyInPlace;
    const auto notNow = [&](const QString &why) {
        return SetAsideBase{Outcome::NotPutBack, notPutBack(dataFolder, why), archiveCopyInPlace};
    };
    // Open by a program: only a Tavelin of an earlier version works on that name; but any program may
    // hold a file open (a text editor showing it), or write it.
    const QString heldOpen = QStringLiteral("le fichier %1 est ouvert par un autre programme (un Tavelin d'une version "
                                            "précédente, par exemple) ; fermez-le, puis recommencez.");
    const QString openElsewhere = QStringLiteral("le fichier est ouvert par un autre programme (un éditeur de texte, "
                                                 "par exemple) : fermez ce programme.");
    if (isBaseOpen(setAside))
        return liveBaseInPlace ? SetAsideBase{Outcome::Left, notExamined(dataFolder, openElsewhere)}
                               : notNow(heldOpen.arg(shown(setAside)));
    const BaseExamination examined = examineBase(setAside);
    if (examined.state == BaseState::Busy || examined.state == BaseState::Unfinished) {
        if (!liveBaseInPlace)
            return notNow(examined.reason);
        return {Outcome::Left,
                notExamined(dataFolder, examined.state == BaseState::Busy ? openElsewhere : examined.reason)};
    }
    if (examined.state != BaseState::Current && examined.state != BaseState::Older)
        return {Outcome::Left, notABase(dataFolder, examined.reason)};
    if (liveBaseInPlace)
        return {Outcome::Left, twoBases(dataFolder)};
    if (mayNotAct)
        return notNow(*mayNotAct);
    // The archive's copy under the live base's name, still shown by the Tavelin that made it.
    if (isBaseOpen(base))
        return notNow(heldOpen.arg(shown(base)));
    if (!underLiveName)
        return notNow(notStamped);
    if (setAsideExaminedObserver())
        setAsideExaminedObserver()(dataFolder);
    try {
        replaceByRename(setAside, base, underLiveName);
    } catch (const DataError &e) {
        return notNow(e.message());
    }
    return {Outcome::PutBack, {}};
}

void observeSetAsideExamined(std::function<void(const QString &dataFolder)> observer) {
    setAsideExaminedObserver() = std::move(observer);
}

} // namespace tv::platform
