#include "tavelin/main/options/HelpCommands.h"

#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/options/FrmAPROPOS.h"
#include "tavelin/main/options/FrmAide.h"

#include <QDir>
#include <QFileInfo>

namespace tv::tavelin::options {

using tv::platform::services;

void mnuAide_Click(FrmTavelin &frm, TavelinState &state) {
    // One help window, kept while the main window lives.
    auto *aide = frm.findChild<FrmAide *>(QStringLiteral("FrmAide"), Qt::FindDirectChildrenOnly);
    if (!aide)
        aide = new FrmAide(state.FichierAide, &frm);
    aide->afficheSommaire();
}

void ouvreDocument(FrmTavelin &frm, const TavelinState &state, const QString &nom) {
    const QString chemin = QDir(state.ProgramFolder).filePath(nom);
    if (!QFileInfo(chemin).isFile()) {
        services().messages->warning(
            QStringLiteral("Le document « %1 » est introuvable dans le dossier du programme.").arg(nom), &frm);
        return;
    }
    if (!services().desktop->openDocument(chemin))
        services().messages->warning(
            QStringLiteral("Aucun programme de l'ordinateur n'a pu ouvrir le document « %1 ».").arg(nom), &frm);
}

void mnuAPropos_Click(FrmTavelin &frm, TavelinState &state) {
    FrmAPROPOS apropos(state.ProgramFolder, &frm);
    apropos.exec();
}

} // namespace tv::tavelin::options
