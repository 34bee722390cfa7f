#include "tavelin/main/options/RepairCommand.h"

#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"

#include <QCoreApplication>
#include <QDir>

namespace tv::tavelin::options {

using tv::platform::services;

void mnuRepare_Click(FrmTavelin &frm, TavelinState &state) {
    if (!services().messages->question(QStringLiteral("Réparer et compacter la base de données ?"), &frm))
        return;
    // A payslip being created or modified would be lost with the window: saved first, as for "&Quitter".
    if (!frm.quitterAutorise())
        return;
    const QString quenor = QDir(state.ProgramFolder).filePath(QStringLiteral("Quenor"));
    frm.unload(); // the normal close: data bases closed, copy into the backup folder, Pos.ini
    QCoreApplication::processEvents();
    if (!services().process->startProgram(quenor))
        services().messages->error(
            QStringLiteral("Le programme de maintenance « %1 » n'a pas pu être lancé.\n"
                           "Vérifiez qu'il se trouve dans le dossier de Tavelin, puis relancez Tavelin.")
                .arg(QDir::toNativeSeparators(quenor)));
}

} // namespace tv::tavelin::options
