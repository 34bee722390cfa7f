/*
 * Carries out the help menu's commands. The help and the documents go through one help window,
 * found among the main window's direct children by its object name, created on first use and
 * reused afterwards. The about box is built anew and run modally on each call.
 */
#include "tavelin/main/options/HelpCommands.h"

#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/options/FrmAPROPOS.h"
#include "tavelin/main/options/FrmAide.h"

#include <QDir>
#include <QFileInfo>

namespace tv::tavelin::options {

using tv::platform::services;

namespace {

// One help window, kept while the main window lives.
FrmAide &fenetreAide(FrmTavelin &frm, const TavelinState &state) {
    auto *aide = frm.findChild<FrmAide *>(QStringLiteral("FrmAide"), Qt::FindDirectChildrenOnly);
    if (!aide)
        aide = new FrmAide(state.FichierAide, &frm);
    return *aide;
}

} // namespace

void mnuAide_Click(FrmTavelin &frm, TavelinState &state) {
    fenetreAide(frm, state).afficheSommaire();
}

void ouvreDocument(FrmTavelin &frm, const TavelinState &state, const QString &nom) {
    const QString chemin = QDir(state.ProgramFolder).filePath(nom);
    // The file is checked here, so a missing document is told over the main window before the
    // desktop is ever asked to open it.
    if (!QFileInfo(chemin).isFile()) {
        services().messages->warning(
            QStringLiteral("Le document « %1 » est introuvable dans le dossier du programme.").arg(nom), &frm);
        return;
    }
    fenetreAide(frm, state).ouvreAvecLeBureau(chemin);
}

void mnuAPropos_Click(FrmTavelin &frm, TavelinState &state) {
    FrmAPROPOS apropos(state.ProgramFolder, &frm);
    apropos.exec();
}

} // namespace tv::tavelin::options
