/*
 * Builds the failure for a base that another program wrote, moved or removed while the maintenance
 * worked on its copy, always with DataFault::ChangedMeanwhile, and picks one of two French
 * messages. Each message ends with the same advice to close Tavelin and run the maintenance again.
 */
#include "quenor/QuenorError.h"

#include <QDir>
#include <QFileInfo>

namespace tv::quenor {

QuenorError changedDuringMaintenance(const QString &path, const QString &keptCopy) {
    const QString base = QDir::toNativeSeparators(path);
    const QString again = QStringLiteral("Fermez Tavelin (et tout autre programme qui utilise vos données), puis "
                                         "relancez « Réparer et compacter ».");
    // The "moved or removed" message is used only when the file is gone and a compacted copy was
    // kept. A call without `keptCopy`, as repairDatabase makes, always gets the "left as it is"
    // message, even when the base is gone.
    if (!QFileInfo::exists(path) && !keptCopy.isEmpty())
        return QuenorError(
            QStringLiteral("La base de données « %1 » a été déplacée ou supprimée par un autre programme "
                           "pendant la maintenance. Sa copie compactée, faite avant, est gardée sous le "
                           "nom « %2 » : la prochaine maintenance la remettra en place, ou la gardera "
                           "sous un nom à elle en disant lequel.\n\n%3")
                .arg(base, keptCopy, again),
            tv::platform::DataFault::ChangedMeanwhile);
    return QuenorError(QStringLiteral("La base de données « %1 » a été modifiée par un autre programme (un Tavelin "
                                      "ouvert entre-temps) pendant la maintenance : elle est laissée telle quelle, "
                                      "avec ce qui y a été enregistré ; la copie que la maintenance en avait faite "
                                      "avant n'a pas pris sa place.\n\n%2")
                           .arg(base, again),
                       tv::platform::DataFault::ChangedMeanwhile);
}

} // namespace tv::quenor
