/*
 * Switches the main window between consulting an archive and the live data. One helper sets the
 * state's two names, the two menu items and the title together, so the enabled state of mnuRevenir
 * alone tells whether an archive is shown. The refusal texts add the archive's name in brackets
 * only when it is known.
 */
#include "tavelin/main/archives/ConsultedArchive.h"

#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"

#include <QAction>

namespace tv::tavelin {

namespace {

// When leaving, both state fields are emptied whatever archive and copy are passed, and the title
// falls back to the plain one.
void setConsulting(FrmTavelin &frm, TavelinState &state, bool consulting, const QString &archive,
                   const QString &copy) {
    state.ArchiveAffichee = consulting ? archive : QString();
    state.BaseConsultee = consulting ? copy : QString();
    frm.mnuRevenir->setEnabled(consulting);
    frm.mnuArchive->setEnabled(!consulting);
    frm.setWindowTitle(titreFenetre(consulting, archive));
}

} // namespace

QString titreFenetre(bool consultation, const QString &archive) {
    const QString titre = QStringLiteral("            TAVELIN");
    if (!consultation)
        return titre;
    // An empty name still marks a consultation, told in the generic wording.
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

QString refusCopieArchiveAffichee(const QString &archive) {
    return QStringLiteral("Une archive est affichée%1 : la copie des données ne copie que les données de l'année en "
                          "cours.\n\nPour les copier, revenez d'abord à l'année en cours : menu Options, «\u00a0Revenir "
                          "à l'année en cours\u00a0».")
        .arg(archive.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(archive));
}

void montreArchive(FrmTavelin &frm, TavelinState &state, const QString &archive, const QString &copy) {
    setConsulting(frm, state, true, archive, copy);
}

void montreAnneeEnCours(FrmTavelin &frm, TavelinState &state) { setConsulting(frm, state, false, {}, {}); }

// A null mnuRevenir, as before the menus exist, counts as no archive shown.
bool archiveAffichee(const FrmTavelin &frm) { return frm.mnuRevenir && frm.mnuRevenir->isEnabled(); }

// The box is owned by the caller's window when one is given, else by the main window. On true the
// caller must stop without writing.
bool ecritureRefuseeArchive(FrmTavelin &frm, TavelinState &state, QWidget *owner) {
    if (!archiveAffichee(frm))
        return false;
    tv::platform::services().messages->information(refusArchiveAffichee(state.ArchiveAffichee), owner ? owner : &frm);
    return true;
}

} // namespace tv::tavelin
