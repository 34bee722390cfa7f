#include "tavelin/main/archives/ConsultedArchive.h"

#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/ArchiveFiles.h"

#include <QAction>

namespace tv::tavelin {

namespace {

void setConsulting(FrmTavelin &frm, TavelinState &state, bool consulting, const QString &archive) {
    state.ArchiveAffichee = consulting ? archive : QString();
    frm.mnuRevenir->setEnabled(consulting);
    frm.mnuArchive->setEnabled(!consulting);
    frm.setWindowTitle(titreFenetre(consulting, archive));
}

} // namespace

QString titreFenetre(bool consultation, const QString &archive) {
    const QString titre = QStringLiteral("            TAVELIN");
    if (!consultation)
        return titre;
    if (archive.isEmpty())
        return titre + QStringLiteral("  -  Consultation d'une archive");
    return titre + QStringLiteral("  -  Consultation de l'archive %1").arg(archive);
}

QString refusArchiveAffichee(const QString &archive) {
    return QStringLiteral("Une archive est affichée%1 : ses données peuvent être consultées, mais pas modifiées.\n\n"
                          "Pour modifier vos données, revenez d'abord à l'année en cours : menu Options, «\u00a0Revenir "
                          "à l'année en cours\u00a0».")
        .arg(archive.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(archive));
}

QString refusArchiveAutreTavelin(const QString &impossible) {
    return QStringLiteral("Un autre Tavelin, ouvert en même temps sur ces données, affiche une archive : pendant ce "
                          "temps, les données de l'année en cours sont mises de côté et ne peuvent pas être "
                          "%1.\n\nDans cet autre Tavelin, revenez d'abord à l'année en cours (menu Options, "
                          "«\u00a0Revenir à l'année en cours\u00a0») ou quittez-le, puis recommencez ici.")
        .arg(impossible);
}

void montreArchive(FrmTavelin &frm, TavelinState &state, const QString &archive) {
    setConsulting(frm, state, true, archive);
}

void montreAnneeEnCours(FrmTavelin &frm, TavelinState &state) { setConsulting(frm, state, false, {}); }

bool archiveAffichee(const FrmTavelin &frm) { return frm.mnuRevenir && frm.mnuRevenir->isEnabled(); }

bool archiveEnPlace(const FrmTavelin &frm, const TavelinState &state) {
    return archiveAffichee(frm) || archives::liveBaseSetAside(state.CheminData);
}

bool ecritureRefuseeArchive(FrmTavelin &frm, TavelinState &state, QWidget *owner) {
    if (!archiveEnPlace(frm, state))
        return false;
    const QString texte =
        archiveAffichee(frm) ? refusArchiveAffichee(state.ArchiveAffichee) : refusArchiveAutreTavelin();
    tv::platform::services().messages->information(texte, owner ? owner : &frm);
    return true;
}

} // namespace tv::tavelin
