#include "platform/SetAsideBase.h"

#include "common/Archives.h"
#include "common/Tables.h"
#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/BaseOpening.h"
#include "platform/DataError.h"
#include "platform/FileInUse.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <exception>

namespace tv::platform {

namespace {

const QString kBaseName = QStringLiteral("Tavelin.mdb");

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

// "12 bulletins, de 2001 à 2003", as the base `path` holds them.
QString payslipsOf(const QString &path) {
    try {
        const OpenedBase opened = openBase(path);
        SQLite::Statement q(*opened.connection,
                            "SELECT COUNT(*), MIN(\"Annee\"), MAX(\"Annee\") FROM \"Bulletin\"");
        q.executeStep();
        const int count = q.getColumn(0).getInt();
        if (count == 0)
            return QStringLiteral("aucun bulletin");
        const QString first = QString::fromUtf8(q.getColumn(1).getText());
        const QString last = QString::fromUtf8(q.getColumn(2).getText());
        const QString years = first == last ? QStringLiteral("de l'année %1").arg(first)
                                            : QStringLiteral("de %1 à %2").arg(first, last);
        return QStringLiteral("%1 %2, %3").arg(count).arg(count == 1 ? QStringLiteral("bulletin")
                                                                       : QStringLiteral("bulletins"),
                                                           years);
    } catch (const std::exception &) {
        return QStringLiteral("bulletins illisibles");
    }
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
    return QStringLiteral(
               "Le répertoire des données contient, à côté de la base de données %1, une autre base de données de "
               "Tavelin nommée %2, laissée par une version précédente de Tavelin ou par une copie faite à la main :\n"
               "- %1 (la base de l'année en cours, utilisée) : %3 ;\n"
               "- %2 (laissée telle quelle) : %4.\n\n"
               "Les deux fichiers sont gardés, aucun n'a été modifié.\n\n"
               "Si %2 contient des bulletins qui manquent à %1, déplacez-le hors du répertoire des données (dans "
               "«\u00a0Documents\u00a0», par exemple), puis restaurez-le dans Tavelin : menu «\u00a0Sauvegarde\u00a0», "
               "«\u00a0Restauration des données\u00a0». Sinon, déplacez-le ou supprimez-le : ce message ne sera plus "
               "affiché.\n\n"
               "Répertoire des données :\n%5")
        .arg(kBaseName, kSetAsideBaseName, payslipsOf(data.filePath(kBaseName)),
             payslipsOf(data.filePath(kSetAsideBaseName)), shown(dataFolder));
}

QString notPutBack(const QString &dataFolder, const QString &why) {
    return QStringLiteral("La base de données de l'année en cours, mise de côté sous le nom %1 par une version "
                          "précédente de Tavelin pendant la consultation d'une archive, n'a pas pu être remise en "
                          "place :\n%2\n\nElle reste dans le fichier %1 du répertoire des données :\n%3")
        .arg(kSetAsideBaseName, why, shown(dataFolder));
}

} // namespace

SetAsideBase settleSetAsideBase(const QString &dataFolder) {
    using Outcome = SetAsideBase::Outcome;
    const QDir data(dataFolder);
    const QString setAside = data.filePath(kSetAsideBaseName);
    const QString base = data.filePath(kBaseName);
    if (!QFileInfo::exists(setAside))
        return {};
    // Open by a program: only a Tavelin of an earlier version works on that name.
    const auto inUse = [&](const QString &path) {
        return SetAsideBase{Outcome::NotPutBack,
                            notPutBack(dataFolder, QStringLiteral("le fichier %1 est ouvert par un autre programme (un "
                                                                  "Tavelin d'une version précédente, par exemple) ; "
                                                                  "fermez-le, puis recommencez.")
                                                       .arg(shown(path)))};
    };
    if (isBaseOpen(setAside))
        return inUse(setAside);
    const BaseExamination examined = examineBase(setAside);
    if (examined.state == BaseState::Busy || examined.state == BaseState::Unfinished)
        return {Outcome::NotPutBack, notPutBack(dataFolder, examined.reason)};
    if (examined.state != BaseState::Current && examined.state != BaseState::Older)
        return {Outcome::Left, notABase(dataFolder, examined.reason)};
    if (QFileInfo::exists(base) && !copyOfAnArchive(base, dataFolder))
        return {Outcome::Left, twoBases(dataFolder)};
    // The archive's copy under the live base's name, still shown by the Tavelin that made it.
    if (isBaseOpen(base))
        return inUse(base);
    try {
        replaceByRename(setAside, base);
    } catch (const DataError &e) {
        return {Outcome::NotPutBack, notPutBack(dataFolder, e.message())};
    }
    return {Outcome::PutBack, {}};
}

} // namespace tv::platform
