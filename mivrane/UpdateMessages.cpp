/*
 * Builds the French texts the update program shows; each function only assembles strings and
 * touches no file. Most end and failure messages append notMigratedPart, so the archives passed
 * over close every message that reports them. abortMessage and keptAnswerLeftMessage name the
 * question by baseCSGTitle, so the text matches the title of the question box. Paths are shown
 * with native separators.
 */
#include "mivrane/UpdateMessages.h"

#include "mivrane/UpdateFiles.h"

#include <QDir>
#include <QStringList>

namespace tv::mivrane {

QString newerBaseReason() {
    return QStringLiteral("cette base vient d'une version plus récente du programme, qui y a enregistré des champs que "
                          "cette version ne connaît pas ; elle est laissée telle quelle : ouvrez-la avec la version du "
                          "programme qui l'a modifiée.");
}

// Zero archives gives the shorter text; any other count adds "et vos archives".
QString noticeMessage(int nbArchives) {
    return nbArchives == 0 ? QStringLiteral("Il faut d'abord mettre à jour votre base de données.")
                           : QStringLiteral("Il faut d'abord mettre à jour votre base de données, et vos archives.");
}

QString baseCSGPrompt() {
    return QStringLiteral("Quel taux appliquiez-vous au salaire brut pour déterminer la base de calcul de la CSG et du "
                          "RDS ?\n\nInscrire 97 pour 97%");
}

QString baseCSGTitle() { return QStringLiteral("Base CSG / RDS"); }

// The proposed answer matches the example given in the prompt, so accepting it as offered means
// 97%.
QString baseCSGProposed() { return QStringLiteral("97"); }

// The answer is inserted exactly as typed, blanks included, between French quotation marks.
QString baseCSGNotANumberMessage(const QString &answer) {
    return QStringLiteral("« %1 » n'est pas un taux : inscrivez un nombre, par exemple 97 pour 97 %.").arg(answer);
}

namespace {

// The archives passed over by a run, one a line with the reason ("" when none).
QString notMigratedPart(const QList<BaseFailure> &notMigrated) {
    // An empty list gives an empty string, so callers can always append the result and the message
    // then ends with its own text.
    if (notMigrated.isEmpty()) return {};
    QStringList lines;
    // One line for each failure in list order, for example "- Archive_2003.bds : cette base vient
    // d'une version plus récente…" when the reason is newerBaseReason.
    for (const BaseFailure &f : notMigrated) lines << QStringLiteral("- %1 : %2").arg(f.base, f.reason);
    // The heading starts with two line breaks, which set the list apart from the paragraph before
    // it.
    return QStringLiteral("\n\nCes fichiers n'ont pas été mis à jour et sont restés tels quels :\n") +
           lines.join(QLatin1Char('\n'));
}

} // namespace

QString endMessage(int nbArchives, const QList<BaseFailure> &notMigrated) {
    const QString text = nbArchives == 0 ? QStringLiteral("Mise à jour de la base de données terminée.")
                                         : QStringLiteral("Mise à jour de la base de données et des archives terminée.");
    // Only the count decides whether archives are named in the first sentence; the failures are
    // listed after it.
    return text + notMigratedPart(notMigrated);
}

QString nothingUpdatedMessage(const QList<BaseFailure> &notMigrated) {
    return QStringLiteral("Aucune base de données n'a été mise à jour : la mise à jour n'a rien changé.") +
           notMigratedPart(notMigrated);
}

QString abortMessage(const QStringList &notReached, const QList<BaseFailure> &notMigrated) {
    // The closing paragraph is shared by both branches and tells the user how to let the update
    // finish.
    const QString resume =
        QStringLiteral("La mise à jour reprendra à chaque démarrage de Tavelin tant qu'elle ne sera pas terminée. "
                       "Pour la terminer, démarrez Tavelin et répondez à la question « %1 » par le taux que vous "
                       "appliquiez au salaire brut (97 pour 97 %).")
            .arg(baseCSGTitle());
    // value(0, kMainBase) gives kMainBase when the list is empty, so an empty list is reported as
    // the main base not being updated. The archive text is used only when the first name is some
    // other file.
    if (notReached.value(0, kMainBase) == kMainBase)
        return QStringLiteral("Impossible de mettre à jour votre base de données !\n\n"
                              "Vos bases de données sont restées telles quelles.\n\n") +
               resume;
    // The names are joined by ", ", so ["A.bds", "B.bds"] reads "A.bds, B.bds".
    return QStringLiteral("Impossible de mettre à jour vos archives !\n\n"
                          "Votre base de données est à jour, mais ces archives sont restées telles quelles : %1.\n\n")
               .arg(notReached.join(QStringLiteral(", "))) +
           resume + notMigratedPart(notMigrated);
}

// The full path is shown, so the user can find the file to delete.
QString markerLeftMessage(const QString &markerPath, const QList<BaseFailure> &notMigrated) {
    return QStringLiteral("Le fichier « %1 » n'a pas pu être supprimé : tant qu'il sera là, chaque démarrage de "
                          "Tavelin relancera la mise à jour de vos bases de données, alors qu'elle est faite.\n\n"
                          "Supprimez ce fichier (il est peut-être protégé en écriture, ou ouvert par un autre "
                          "programme), puis démarrez Tavelin.")
               .arg(QDir::toNativeSeparators(markerPath)) +
           notMigratedPart(notMigrated);
}

// Both values are filled in one arg call, so a "%" inside the path is not taken for a placeholder.
QString keptAnswerLeftMessage(const QString &answerPath, const QList<BaseFailure> &notMigrated) {
    return QStringLiteral("Le fichier « %1 » n'a pas pu être supprimé : il garde la réponse donnée à la question "
                          "« %2 » pendant cette mise à jour, qu'une mise à jour future reprendrait à tort.\n\n"
                          "Vos bases de données sont à jour, mais la mise à jour reprendra à chaque démarrage de "
                          "Tavelin tant que ce fichier sera là.\n\n"
                          "Supprimez ce fichier (il est peut-être protégé en écriture, ou ouvert par un autre "
                          "programme), puis démarrez Tavelin.")
               .arg(QDir::toNativeSeparators(answerPath), baseCSGTitle()) +
           notMigratedPart(notMigrated);
}

// This is a clause that starts in lower case, because notMigratedPart puts it after "base : ".
QString changedDuringUpdateReason() {
    return QStringLiteral("modifiée par un autre programme (un Tavelin ouvert entre-temps) pendant sa mise à jour, "
                          "elle garde ce qui y a été enregistré. Fermez ce programme, puis démarrez Tavelin : la mise à "
                          "jour reprendra.");
}

// Only the passed-over list tells which archives were left; the main text names none.
QString unfinishedUpdateMessage(const QList<BaseFailure> &notMigrated) {
    return QStringLiteral("La mise à jour n'est pas terminée : elle reprendra au prochain démarrage de Tavelin.") +
           notMigratedPart(notMigrated);
}

// %3 is the backup file name alone, without the data folder.
QString mainBaseFailureMessage(const BaseFailure &failure) {
    return QStringLiteral("Impossible de mettre à jour votre base de données !\n\n%1 : %2\n\n"
                          "Votre base de données est restée telle quelle ; une copie en est gardée sous le nom « %3 ».")
        .arg(failure.base, failure.reason, kMainBackup);
}

// The caller's reason comes first; the paragraph after it states that no base was changed.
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
    return QStringLiteral("Le dossier des données « %1 » est introuvable : il a été déplacé, renommé, ou le support "
                          "qui le porte (clé USB, disque externe) a été retiré. Remettez-le à sa place (ou rebranchez "
                          "le support), puis démarrez Tavelin : la mise à jour reprendra.")
        .arg(QDir::toNativeSeparators(cheminData));
}

QString baseOpenElsewhereMessage(const QString &path) {
    return QStringLiteral("La base de données « %1 » est ouverte dans un autre programme, sans doute Tavelin : "
                          "fermez ce programme, puis démarrez Tavelin, qui reprendra la mise à jour.")
        .arg(QDir::toNativeSeparators(path));
}

// The refusal text is inserted as given and followed by a full stop.
QString anotherWorkMessage(const QString &refusal) {
    return QStringLiteral("La mise à jour ne peut pas commencer : %1.").arg(refusal);
}

// Only the marker's file name is shown, not its path.
QString markerNotEmptyMessage() {
    return QStringLiteral("Le fichier « %1 » du dossier des données n'est pas la base de données vide livrée avec "
                          "cette version : il ne peut servir à la mise à jour.")
        .arg(kMarker);
}

// The path is converted with native separators, like the other messages that show a path.
QString tavelinNotStartedMessage(const QString &path) {
    return QStringLiteral("Impossible de démarrer Tavelin (%1).").arg(QDir::toNativeSeparators(path));
}

} // namespace tv::mivrane
