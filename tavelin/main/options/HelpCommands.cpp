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

// What the help window can show in place of a document the desktop could not open: the document
// itself when it is text or HTML, else its HTML version of the same name ("CSG.pdf": "CSG.htm");
// "" when there is none.
QString versionLisible(const QString &chemin) {
    const QFileInfo info(chemin);
    const QString suffixe = info.suffix().toLower();
    if (suffixe == QLatin1String("txt") || suffixe == QLatin1String("htm") || suffixe == QLatin1String("html"))
        return chemin;
    const QString html = info.dir().filePath(info.completeBaseName() + QStringLiteral(".htm"));
    return QFileInfo(html).isFile() ? html : QString();
}

} // namespace

void mnuAide_Click(FrmTavelin &frm, TavelinState &state) {
    fenetreAide(frm, state).afficheSommaire();
}

void ouvreDocument(FrmTavelin &frm, const TavelinState &state, const QString &nom) {
    const QString chemin = QDir(state.ProgramFolder).filePath(nom);
    if (!QFileInfo(chemin).isFile()) {
        services().messages->warning(
            QStringLiteral("Le document « %1 » est introuvable dans le dossier du programme.").arg(nom), &frm);
        return;
    }
    if (services().desktop->openDocument(chemin))
        return;
    if (const QString lisible = versionLisible(chemin); !lisible.isEmpty()) {
        fenetreAide(frm, state).afficheDocument(lisible);
        return;
    }
    services().messages->warning(
        QStringLiteral("Aucun programme de l'ordinateur n'a pu ouvrir le document « %1 ».").arg(nom), &frm);
}

void mnuAPropos_Click(FrmTavelin &frm, TavelinState &state) {
    FrmAPROPOS apropos(state.ProgramFolder, &frm);
    apropos.exec();
}

} // namespace tv::tavelin::options
