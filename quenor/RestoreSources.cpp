/*
 * Builds the French lines that tell the user which copies can bring back the data of a damaged
 * base. Backups are found by the day read from their file names and opened to check them.
 * restoreSources ends a rebuilt base's report and also names the damaged file kept beside it.
 * copiesToPutBack serves a main base that cannot be read. Only the main base gets backup lines; an
 * archive gets none.
 */
#include "quenor/RestoreSources.h"

#include "common/BackupCopies.h"
#include "platform/BaseOpening.h"
#include "quenor/QuenorFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>

#include <map>

namespace tv::quenor {

namespace {

// Opens the file the way every program opens a base, then runs quick_check. Any std::exception
// from the opening or the query counts as not sound.
bool isSound(const QString &path) {
    try {
        const tv::platform::OpenedBase opened = tv::platform::openBase(path);
        return opened.connection->execAndGet("PRAGMA quick_check").getString() == "ok";
    } catch (const std::exception &) {
        return false;
    }
}

// Day, month and four-digit year, with leading zeros.
QString day(const QDate &date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// One line per copy of the main base: the latest sound backup (or why there is none), then a sound
// copy kept by an earlier maintenance.
QStringList copiesOfMainBase(const CopyFolders &folders) {
    QStringList lines;
    const QString backups = QDir::toNativeSeparators(folders.backupFolder);
    // Exactly one of these three lines is always added, so the list is never empty.
    // copiesToPutBack relies on this when it calls last().
    if (const std::optional<BackupCopy> copy = latestSoundBackup(folders.backupFolder))
        lines.append(QStringLiteral("- la dernière copie de sauvegarde, « %1 » du %2, dans le répertoire de "
                                    "sauvegarde « %3 » : le menu « Sauvegarde », « Restauration des données » "
                                    "de Tavelin la remet en place (ce qui a été saisi après cette copie est "
                                    "alors à refaire) ;")
                         .arg(QFileInfo(copy->path).fileName(), day(copy->day), backups));
    else if (folders.backupFolder.isEmpty())
        lines.append(QStringLiteral("- aucune copie de sauvegarde : Tavelin n'en fait pas à sa fermeture (menu "
                                    "« Sauvegarde », « Copie des données à la fermeture du programme ») ;"));
    else
        lines.append(QStringLiteral("- aucune copie de sauvegarde saine dans le répertoire de sauvegarde « %1 » ;")
                         .arg(backups));
    // Listed only when the data folder is known and the copy passes isSound. The day shown is the
    // file's last modification day.
    const QString kept = QDir(folders.dataFolder).filePath(kAncienRepare);
    if (!folders.dataFolder.isEmpty() && isSound(kept))
        lines.append(QStringLiteral("- la copie « %1 » du %2, gardée dans le dossier des données par une maintenance "
                                    "précédente : copiez-la dans un autre dossier, puis le menu « Sauvegarde », "
                                    "« Restauration des données » de Tavelin la remet en place (ce qui a été saisi "
                                    "depuis ce jour est alors à refaire) ;")
                         .arg(kAncienRepare, day(QFileInfo(kept).lastModified().date())));
    return lines;
}

} // namespace

std::optional<BackupCopy> latestSoundBackup(const QString &backupFolder) {
    if (backupFolder.isEmpty() || !QFileInfo(backupFolder).isDir())
        return std::nullopt;
    const QDir dir(backupFolder);
    // Keyed by day: when two names give the same day, emplace keeps the first one listed and drops
    // the other.
    std::map<QDate, QString> copies;
    for (const QString &name : dir.entryList({QStringLiteral("Tavelin_*.mdb")}, QDir::Files))
        if (const std::optional<QDate> day = tv::backupFileDay(name))
            copies.emplace(*day, dir.filePath(name));
    // A latest copy that fails isSound does not stop the search: earlier days are tried in turn,
    // each one opened, until one passes.
    for (auto it = copies.crbegin(); it != copies.crend(); ++it) // the latest first
        if (isSound(it->second))
            return BackupCopy{it->second, it->first};
    return std::nullopt;
}

QString restoreSources(const QString &baseName, const QString &damagedCopy, const CopyFolders &folders) {
    QStringList lines{QStringLiteral("Pour retrouver les lignes perdues :")};
    // Archives have no backups, so their list holds only the damaged file.
    if (baseName == kMainBase)
        lines += copiesOfMainBase(folders);
    lines.append(QStringLiteral("- le fichier endommagé, gardé tel quel sous le nom « %1 » dans le dossier des "
                                "données.")
                     .arg(damagedCopy));
    return lines.join(QLatin1Char('\n'));
}

QString copiesToPutBack(const QString &baseName, const CopyFolders &folders) {
    if (baseName != kMainBase)
        return {};
    QStringList lines = copiesOfMainBase(folders);
    // Every line of copiesOfMainBase ends with " ;". Removing those two characters and adding "."
    // closes the list, so "« X » ;" becomes "« X »."
    lines.last().chop(2); // the last one ends the list
    lines.last().append(QLatin1Char('.'));
    return (QStringList{QStringLiteral("Pour retrouver vos données :")} + lines).join(QLatin1Char('\n'));
}

} // namespace tv::quenor
