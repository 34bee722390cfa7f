#include "mivrane/UpdateMessages.h"

#include "mivrane/UpdateFiles.h"

#include <QDir>
#include <QStringList>

namespace tv::mivrane {

QString noticeMessage(int nbArchives) {
    return nbArchives == 0 ? QStringLiteral("Il faut d'abord mettre à jour votre base de données.")
                           : QStringLiteral("Il faut d'abord mettre à jour votre base de données, et vos archives.");
}

QString baseCSGPrompt() {
    return QStringLiteral("Quel taux appliquiez-vous au salaire brut pour déterminer la base de calcul de la CSG et du "
                          "RDS ?\n\nInscrire 97 pour 97%");
}

QString baseCSGTitle() { return QStringLiteral("Base CSG / RDS"); }

QString baseCSGProposed() { return QStringLiteral("97"); }

QString baseCSGNotANumberMessage(const QString &answer) {
    return QStringLiteral("« %1 » n'est pas un taux : inscrivez un nombre, par exemple 97 pour 97 %.").arg(answer);
}

QString endMessage(int nbArchives, const QList<BaseFailure> &notMigrated) {
    QString text = nbArchives == 0 ? QStringLiteral("Mise à jour de la base de données terminée.")
                                   : QStringLiteral("Mise à jour de la base de données et des archives terminée.");
    if (notMigrated.isEmpty()) return text;
    QStringList lines;
    for (const BaseFailure &f : notMigrated) lines << QStringLiteral("- %1 : %2").arg(f.base, f.reason);
    text += QStringLiteral("\n\nCes fichiers n'ont pas été mis à jour et sont restés tels quels :\n") +
            lines.join(QLatin1Char('\n'));
    return text;
}

QString abortMessage() { return QStringLiteral("Impossible de mettre à jour votre base de données !"); }

QString mainBaseFailureMessage(const BaseFailure &failure) {
    return QStringLiteral("Impossible de mettre à jour votre base de données !\n\n%1 : %2\n\n"
                          "Votre base de données est restée telle quelle ; une copie en est gardée sous le nom « %3 ».")
        .arg(failure.base, failure.reason, kMainBackup);
}

QString preparationFailureMessage(const QString &reason) {
    return reason + QStringLiteral("\n\nLa mise à jour n'a pas été faite : vos bases de données n'ont pas été modifiées.");
}

QString cheminDataMissingMessage() {
    return QStringLiteral("Le fichier « CheminData.cfg » du dossier du programme est absent ou ne donne pas le dossier "
                          "des données : la base de données à mettre à jour est introuvable.\n\n"
                          "Aucun fichier n'a été modifié. Démarrez Tavelin : il demandera le dossier des données, "
                          "puis la mise à jour reprendra.");
}

QString dataFolderMissingMessage(const QString &cheminData) {
    return QStringLiteral("Le dossier des données « %1 » est introuvable.").arg(QDir::toNativeSeparators(cheminData));
}

QString markerNotEmptyMessage() {
    return QStringLiteral("Le fichier « %1 » du dossier des données n'est pas la base de données vide livrée avec "
                          "cette version : il ne peut servir à la mise à jour.")
        .arg(kMarker);
}

QString tavelinNotStartedMessage(const QString &path) {
    return QStringLiteral("Impossible de démarrer Tavelin (%1).").arg(QDir::toNativeSeparators(path));
}

} // namespace tv::mivrane
