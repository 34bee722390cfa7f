/*
 * Builds the text shown after a failed data-base command: the failure's own message, then an empty
 * line and a remedy chosen from the fault the failure carries and from the command that failed.
 * Faults whose messages already say what to do are returned alone. The others get a remedy
 * specific to the command, or a general one. The copy has its own box, which first checks that the
 * chosen folder still exists.
 */
#include "tavelin/main/archives/FailureAdvice.h"

#include "platform/PathText.h"

#include <QFileInfo>

namespace tv::tavelin::archives {

namespace {

using tv::platform::DataFault;
using tv::platform::Failure;

// The full-disk sentence names the folder's disk, and the command chooses its ending: an
// archiving, for example, ends with ", puis archivez à nouveau l'année." Every enumerator returns
// inside the switch, so the last return serves only a value outside the enum.
QString diskFullRemedy(Command command, const QString &disk) {
    const QString free = QStringLiteral("Le disque qui contient le répertoire %1 est plein : libérez-y de la place "
                                        "(videz la corbeille, supprimez ou déplacez sur un autre support des fichiers "
                                        "dont vous n'avez plus besoin)")
                             .arg(tv::platform::shown(disk));
    switch (command) {
    case Command::Copy:
        return free + QStringLiteral(", ou choisissez un répertoire sur un autre support, puis recommencez la copie.");
    case Command::BackupAtClose:
        return free + QStringLiteral(" : la copie sera faite à la prochaine fermeture du programme.");
    case Command::Archiving:
        return free + QStringLiteral(", puis archivez à nouveau l'année.");
    case Command::Consultation:
        return free + QStringLiteral(", puis consultez à nouveau l'archive.");
    case Command::Restore:
        return free + QStringLiteral(", puis recommencez la restauration.");
    }
    return free + QStringLiteral(", puis recommencez.");
}

// Archiving breaks out to the shared text about the data folder, which a value outside the enum
// also reaches.
QString goneRemedy(Command command) {
    switch (command) {
    case Command::Copy:
        return QStringLiteral("Rebranchez le support (clé USB, disque externe) ou choisissez un autre répertoire, "
                              "puis recommencez la copie.");
    case Command::BackupAtClose:
        return QStringLiteral("Rebranchez le support du répertoire de sauvegarde, ou choisissez-en un autre (menu "
                              "Sauvegarde, « Copie des données à la fermeture du programme »).");
    case Command::Consultation:
        return QStringLiteral("Vérifiez que le fichier choisi est toujours à sa place (le support qui le porte "
                              "branché), puis consultez-le à nouveau.");
    case Command::Restore:
        return QStringLiteral("Vérifiez que la copie choisie est toujours à sa place (le support qui la porte "
                              "branché), puis recommencez la restauration.");
    case Command::Archiving:
        break;
    }
    return QStringLiteral("Remettez le répertoire des données à sa place (ou rebranchez le support), puis "
                          "recommencez.");
}

// Only consultation and restore have their own advice. Copy, archiving and the backup at close are
// sent to the repair command of the Options menu.
QString damagedRemedy(Command command) {
    switch (command) {
    case Command::Consultation:
        return QStringLiteral("Si vous avez une copie en bon état de cette archive (sur une clé USB, par exemple), "
                              "remettez-la à sa place, puis consultez-la à nouveau ; sinon, « Réparer et compacter "
                              "les bases de données » (menu Options) essaiera de la réparer.");
    case Command::Restore:
        return QStringLiteral("Choisissez une autre copie de vos données (une copie plus ancienne, ou celle d'un "
                              "autre support), puis recommencez la restauration.");
    default:
        return QStringLiteral("« Réparer et compacter les bases de données » (menu Options) essaiera de réparer la "
                              "base de données ; recommencez ensuite.");
    }
}

// For commands other than consultation and restore, the advice only points back to the message
// itself.
QString notOfThisVersionRemedy(Command command) {
    switch (command) {
    case Command::Consultation:
        return QStringLiteral("Choisissez une archive faite par ce programme (un fichier Archive_<année>.bds, dans le "
                              "répertoire des données).");
    case Command::Restore:
        return QStringLiteral("Choisissez une copie de vos données faite par cette version du programme (un fichier "
                              "Tavelin.mdb ou Tavelin_<date>.mdb), puis recommencez la restauration.");
    default:
        return QStringLiteral("Réglez d'abord ce qui est dit ci-dessus, puis recommencez.");
    }
}

} // namespace

// The remedy follows the message after an empty line. For example, a full disk during a copy gives
// the message, a blank line, then the full-disk text ending with the advice to choose another
// medium and start the copy again.
QString withRemedy(const Failure &failure, Command command, const QString &disk) {
    QString remedy;
    switch (failure.fault) {
    case DataFault::Moved:
    case DataFault::NewerVersion:
    case DataFault::InUse:
    case DataFault::WorkUnderWay:
    case DataFault::NotWritable:
    case DataFault::UnfinishedWrite:
    case DataFault::ChangedMeanwhile:
        // These causes return the message unchanged, with no blank line or remedy added.
        return failure.message; // its message says what to do
    case DataFault::DiskFull:
        remedy = diskFullRemedy(command, disk);
        break;
    case DataFault::Missing:
        remedy = goneRemedy(command);
        break;
    case DataFault::Damaged:
        remedy = damagedRemedy(command);
        break;
    case DataFault::NotOfThisVersion:
        remedy = notOfThisVersionRemedy(command);
        break;
    case DataFault::Other:
    case DataFault::Values:
    case DataFault::Gone:
        remedy = QStringLiteral("Réglez d'abord ce qui est dit ci-dessus, puis recommencez.");
        break;
    }
    return failure.message + QStringLiteral("\n\n") + remedy;
}

// A folder that is no longer a directory is told as a drive not ready, with the copy's remedy for
// something gone, whatever fault the failure names. Otherwise the copy's heading comes before the
// message and its remedy, with the chosen folder passed as the disk.
QString copyFailureMessage(const Failure &failure, const QString &folder) {
    // The drive or medium of the folder chosen is no longer there.
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Lecteur non prêt !\n\n%1\n\n%2").arg(failure.message, goneRemedy(Command::Copy));
    return QStringLiteral("La copie des données n'a pas été faite :\n") + withRemedy(failure, Command::Copy, folder);
}

} // namespace tv::tavelin::archives
