/*
 * Tells whether the file of the data base opened in Data1 has gone. If so, an error box explains
 * whether its folder is still there, so that the calling command can stop.
 */
#include "tavelin/main/BaseGone.h"

#include "platform/BaseFiles.h"
#include "platform/DataControl.h"
#include "platform/PathText.h"
#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"

#include <QDir>
#include <QFileInfo>

namespace tv::tavelin {

bool baseIntrouvable(FrmTavelin &frm, QWidget *owner) {
    if (!frm.Data1)
        return false;
    const QString base = frm.Data1->databaseName();
    // An empty name means no base was opened, so there is nothing to check, just as when the file
    // is still present.
    if (base.isEmpty() || QFileInfo(base).isFile())
        return false;
    const QString dossier = QFileInfo(base).absolutePath();
    // When the folder still exists, only the base file is missing; otherwise the whole data folder
    // has gone.
    const QString quoi = QFileInfo(dossier).isDir()
                             ? QStringLiteral("La base de données %1 n'est plus dans le répertoire des données.")
                             : QStringLiteral("Le répertoire des données, qui contient la base de données %1, est "
                                              "introuvable : il a été déplacé, renommé, ou le support qui le porte "
                                              "(clé USB, disque externe, partage réseau) a été retiré.");
    tv::platform::services().messages->error(
        quoi.arg(tv::platform::shown(base)) +
            QStringLiteral("\n\nRien n'a été fait ni enregistré. Remettez le répertoire des données à sa place (ou "
                           "rebranchez le support), puis recommencez ; sinon quittez Tavelin."),
        owner ? owner : &frm);
    return true;
}

} // namespace tv::tavelin
