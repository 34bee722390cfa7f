/*
 * Asks the picker service for a folder and returns it as a cleaned absolute path, or "" on cancel
 * or for anything that is not an existing folder; the two-argument overload uses the program's own
 * picker.
 */
#include "tavelin/main/SelRepertoire.h"

#include "platform/Services.h"
#include "tavelin/main/RecurseDir.h"

#include <QDir>
#include <QFileInfo>

namespace tv::tavelin {

QString Choisir_Repertoire(const QString &Invite, QWidget *Proprietaire, tv::platform::PickerService &pickers) {
    const QString chosen = pickers.pickFolder(Proprietaire, Invite);
    if (chosen.isEmpty())
        return QString();
    const QFileInfo info(chosen);
    if (!info.isAbsolute() || !info.isDir())
        return QString(); // not a folder of the file system
    // cleanPath already turns "/home/x/" into "/home/x"; the root "/" passes through both calls
    // unchanged.
    return Enleve_Antislash(QDir::cleanPath(chosen));
}

QString Choisir_Repertoire(const QString &Invite, QWidget *Proprietaire) {
    return Choisir_Repertoire(Invite, Proprietaire, *tv::platform::services().pickers);
}

} // namespace tv::tavelin
