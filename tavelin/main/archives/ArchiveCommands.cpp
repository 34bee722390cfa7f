#include "tavelin/main/archives/ArchiveCommands.h"
#include "tavelin/main/BaseGone.h"

#include "common/OptionFiles.h"
#include "platform/BaseExamination.h"
#include "platform/BaseFiles.h"
#include "platform/ConsultationCopy.h"
#include "platform/DataError.h"
#include "platform/PathText.h"
#include "platform/Services.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/SelRepertoire.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/ArchiveFiles.h"
#include "tavelin/main/archives/ArchiveSettling.h"
#include "tavelin/main/archives/BaseControls.h"
#include "tavelin/main/archives/FailureAdvice.h"
#include "tavelin/main/archives/ConsultedArchive.h"
#include "tavelin/main/archives/FrmPutFile.h"
#include "tavelin/main/employees/EmployeeCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace tv::tavelin {

namespace {

using tv::platform::Answer;
using tv::platform::Buttons;
using tv::platform::Icon;

tv::platform::MessageService &messages() { return *tv::platform::services().messages; }

const QString kInviteSauvegarde = QStringLiteral("Sélectionnez le répertoire de sauvegarde, et validez en cliquant sur OK");

// The data controls back on Tavelin.mdb; a base that cannot be read again is told (the windows
// would otherwise stand empty without a word).
void reopenAndTell(FrmTavelin &frm, TavelinState &state) {
    if (const auto told = reopenDataControls(frm, state))
        messages().error(*told, &frm);
}

// The data controls back on Tavelin.mdb, and the payslip list refilled on line `row` (-1: the last
// one), whose display puts the payslip data control on the payslip shown.
void reopenAndShow(FrmTavelin &frm, TavelinState &state, int row) {
    reopenAndTell(frm, state);
    state.IndexBulletin = qint16(row);
    Remplit_Liste(frm, state);
}

// The steps of the file work, passed on to the state's observer when a test installed one.
archives::StepObserver etapes(const TavelinState &state) {
    if (!state.EtapesFichiersBase)
        return {};
    return [&state](archives::Step step) { state.EtapesFichiersBase(int(step)); };
}

// "Archiver une année" for a year whose archive exists while the base still holds payslips of it (an
// archiving cut short): settled as at start, and the outcome told. false when the base holds none of
// the year (the archive name is then simply taken).
bool settledBeforeArchiving(FrmTavelin &frm, TavelinState &state, const QString &year) {
    try {
        if (archives::payslipsOfYear(state.cheminBaseAnneeEnCours(), year) == 0)
            return false;
    } catch (const tv::platform::DataError &) {
        return false;
    }
    closeDataControls(frm);
    const archives::ArchiveSettling settled = archives::settleArchive(state.CheminData, year, etapes(state));
    reopenAndShow(frm, state, -1);
    switch (settled.outcome) {
    case archives::ArchiveSettling::Outcome::Nothing:
        return false;
    case archives::ArchiveSettling::Outcome::Finished:
        messages().information(settled.message, &frm);
        break;
    case archives::ArchiveSettling::Outcome::SavedSince:
    case archives::ArchiveSettling::Outcome::Differ:
    case archives::ArchiveSettling::Outcome::Failed:
    case archives::ArchiveSettling::Outcome::Unreadable:
        messages().warning(settled.message, &frm);
        break;
    }
    return true;
}

// While a payslip is created or modified, nothing may close the data controls under it.
bool editInProgress(FrmTavelin &frm) { return !frm.quitterAutorise(); }

// The copy is of the live data base only: while an archive is shown, the user could take it for a
// copy of the archive.
bool copyRefusedWhileConsulting(FrmTavelin &frm, TavelinState &state) {
    if (!archiveAffichee(frm))
        return false;
    messages().information(refusCopieArchiveAffichee(state.ArchiveAffichee), &frm);
    return true;
}

// A base this version does not write (a newer version's, which the start said it leaves as it is, or
// no base of this program): archiving, which deletes a year's payslips from it, is refused with the
// reason, before anything is asked.
bool archivingRefusedForLayout(FrmTavelin &frm, TavelinState &state) {
    const tv::platform::BaseExamination examined = tv::platform::examineBase(state.cheminBaseAnneeEnCours(), 0);
    switch (examined.state) {
    case tv::platform::BaseState::Newer:
    case tv::platform::BaseState::Older:
    case tv::platform::BaseState::Foreign:
        messages().error(QStringLiteral("L'archivage n'est pas possible, et aucun fichier n'a été modifié :\n%1")
                             .arg(examined.reason),
                         &frm);
        return true;
    default:
        return false;
    }
}

} // namespace

void mnuArchive_Click(FrmTavelin &frm, TavelinState &state) {
    if (editInProgress(frm) || ecritureRefuseeArchive(frm, state))
        return;
    if (baseIntrouvable(frm) || archivingRefusedForLayout(frm, state))
        return;
    tv::platform::Services &sv = tv::platform::services();
    sv.messages->show(&frm, {QStringLiteral("L'archivage permettra de visualiser les bulletins enregistrés pour la "
                                            "période concernée,\nmais rendra inopérable la gestion des congés "
                                            "payés.\n\nIl faut donc conserver, par sécurité, au moins les 3 "
                                            "dernières années."),
                             {},
                             Icon::Information});
    const int currentYear = sv.clock->today().year();
    const QString answer = sv.input->ask(&frm, QStringLiteral("Indiquez l'année à archiver (format AAAA)"),
                                         QStringLiteral("Archivage"), QString::number(currentYear - 3));
    if (answer.isEmpty())
        return;
    switch (archives::checkArchiveYear(answer, currentYear)) {
    case archives::YearCheck::BadFormat:
        messages().error(QStringLiteral("Mauvais format de date"), &frm);
        return;
    case archives::YearCheck::TooRecent:
        messages().information(
            QStringLiteral("Vous ne pouvez archiver une année supérieure à %1.").arg(currentYear - 3), &frm);
        return;
    case archives::YearCheck::Ok:
        break;
    }
    if (QFileInfo::exists(QDir(state.CheminData).filePath(archives::archiveFileName(answer)))) {
        if (!settledBeforeArchiving(frm, state, answer))
            messages().error(QStringLiteral("Ce nom d'archive existe déjà !"), &frm);
        return;
    }
    // Counted on a connection of its own: the payslip data control stays on the payslip shown.
    try {
        if (archives::payslipsOfYear(state.cheminBaseAnneeEnCours(), answer) == 0) {
            messages().error(QStringLiteral("L'année à archiver ne contient pas de donnée !"), &frm);
            return;
        }
    } catch (const tv::platform::DataError &e) {
        messages().error(e.message(), &frm);
        return;
    }
    const Answer go = sv.messages->show(&frm, {QStringLiteral("Attention, action irréversible !\n\nLes données "
                                                              "pourront être consultées, mais plus modifiées.\n\n"
                                                              "Poursuivre ?"),
                                               {},
                                               Icon::Question,
                                               Buttons::YesNo,
                                               Answer::No});
    if (go != Answer::Yes)
        return;

    closeDataControls(frm);
    QCoreApplication::processEvents();
    const auto failure = archives::archiveYear(state.CheminData, answer, etapes(state));
    reopenAndTell(frm, state);
    if (failure)
        messages().error(archives::withRemedy(*failure, archives::Command::Archiving, state.CheminData), &frm);
    else
        messages().information(QStringLiteral("Année %1 archivée avec succès !\n\nIl est fortement conseillé de "
                                              "réparer et compacter les bases de données après cet archivage.")
                                   .arg(answer),
                               &frm);
    state.IndexBulletin = -1;
    Remplit_Liste(frm, state);
}

void mnuConsulte_Click(FrmTavelin &frm, TavelinState &state) {
    if (editInProgress(frm))
        return;
    if (baseIntrouvable(frm))
        return;
    state.ModeFichier = 0;
    FrmPutFile::choisir(state, &frm);
    if (state.DossierChoisi.isEmpty())
        return;
    closeDataControls(frm);
    const auto failure =
        archives::consultArchive(state.CheminData, state.DossierChoisi + state.FichierChoisi, etapes(state));
    // A failure leaves the window as it was: on the live base, or on the archive shown before.
    if (!failure)
        montreArchive(frm, state, state.FichierChoisi, tv::platform::consultationCopyPath(state.CheminData));
    reopenAndShow(frm, state, -1);
    if (failure)
        messages().error(archives::withRemedy(*failure, archives::Command::Consultation, state.CheminData), &frm);
}

void mnuRevenir_Click(FrmTavelin &frm, TavelinState &state) {
    closeDataControls(frm);
    // A return that cannot be made leaves the archive shown, its title, refusals and way back with it.
    const auto failure = archives::returnToLiveBase(state.CheminData, state.BaseConsultee);
    if (!failure)
        montreAnneeEnCours(frm, state);
    reopenAndShow(frm, state, -1);
    if (failure) {
        messages().error(*failure, &frm);
        return;
    }
    messages().information(QStringLiteral("Retour à l'année en cours réalisé."), &frm);
}

void mnuDisquette_Click(FrmTavelin &frm, TavelinState &state) {
    if (editInProgress(frm) || copyRefusedWhileConsulting(frm, state))
        return;
    if (baseIntrouvable(frm))
        return;
    const QString folder = Choisir_Repertoire(kInviteSauvegarde, &frm);
    if (folder.isEmpty())
        return;
    if (archives::sameFolder(folder, state.CheminData)) {
        messages().error(QStringLiteral("La copie ne peut pas être faite dans le répertoire des données lui-même.\n"
                                        "Choisissez un autre répertoire (une clé USB, par exemple)."),
                         &frm);
        return;
    }
    if (QFileInfo::exists(QDir(folder).filePath(archives::kBaseName)) &&
        !messages().question(QStringLiteral("Un fichier de données est déjà présent sur cette disquette, voulez-vous "
                                            "le remplacer ?"),
                             &frm))
        return;
    const int row = frm.LstDate->currentRow();
    closeDataControls(frm);
    const auto failure = archives::copyBaseToFolder(state.CheminData, folder);
    reopenAndShow(frm, state, row);
    if (failure) {
        // The copy already in that folder, if any, is as it was.
        messages().error(archives::copyFailureMessage(*failure, folder), &frm);
        return;
    }
    messages().information(QStringLiteral("La base de données a été copiée avec succès dans ") +
                               QDir::toNativeSeparators(folder),
                           &frm);
}

void mnuFermeture_Click(FrmTavelin &frm, TavelinState &state) {
    if (frm.mnuFermeture->isChecked()) {
        frm.mnuFermeture->setChecked(false);
        state.DossierSauvegarde.clear();
        messages().information(QStringLiteral("Vous devrez renommer le répertoire de destination."), &frm);
    } else {
        messages().information(QStringLiteral("Sélectionnez le répertoire dans lequel sera copiée la base de vos "
                                              "données à chaque fermeture du programme."),
                               &frm);
        state.DossierSauvegarde = Choisir_Repertoire(kInviteSauvegarde, &frm);
        if (!state.DossierSauvegarde.isEmpty() && archives::sameFolder(state.DossierSauvegarde, state.CheminData)) {
            state.DossierSauvegarde.clear();
            messages().error(QStringLiteral("Le répertoire des données ne peut pas recevoir les copies de "
                                            "sauvegarde : choisissez un autre répertoire."),
                             &frm);
        }
        if (!state.DossierSauvegarde.isEmpty())
            messages().information(
                QStringLiteral("Répertoire de sauvegarde des données :\n%1\n\nLes données seront sauvegardée sous "
                               "le nom : \n\"Tavelin_Année Mois Jour .mdb\"\n\nAssurez-vous du bon fonctionnement de "
                               "cette sauvegarde,\net veillez à ce que le répertoire de sauvegarde (notamment si "
                               "c'est une clef USB) ne soit pas plein.")
                    .arg(tv::platform::shown(state.DossierSauvegarde)),
                &frm);
        else
            messages().information(QStringLiteral("Aucun dossier n'a été sélectionné.\n\nIl n'y aura pas de "
                                                  "sauvegarde à la fermeture du programme."),
                                   &frm);
        frm.mnuFermeture->setChecked(!state.DossierSauvegarde.isEmpty());
    }
    if (const tv::SettingsResult written = tv::writeSauvegardeCfg(state.ProgramFolder, state.DossierSauvegarde);
        !written)
        messages().warning(QStringLiteral("Le choix du répertoire de sauvegarde n'a pas pu être enregistré :\n%1\n\n"
                                          "Il vaut pour cette session seulement.")
                               .arg(written.message),
                           &frm);
}

void mnuRestaure_Click(FrmTavelin &frm, TavelinState &state) {
    if (editInProgress(frm) || ecritureRefuseeArchive(frm, state))
        return;
    const QString intro = QStringLiteral(
        "Ce menu vous permet de restaurer vos données sauvegardées,\naprès une réinstallation du programme (par "
        "exemple, après formatage du disque dur).\n\n___________________________\n\nATTENTION : cette "
        "procédure est valable uniquement si la sauvegarde a été effectuée avec la même version du programme "
        "que vous utilisez.\n\nDans le cas contraire, il faut faire l'installation du programme, \npuis mettre le "
        "fichier sauvegardé (éventuellement renommé en \"Tavelin.mdb\") dans le répertoire du programme,\net "
        "enfin lancer le programme.\n\nContinuer ?");
    if (!messages().question(intro, &frm))
        return;
    messages().information(QStringLiteral("Sélectionnez le ficher de saugarde de vos données (fichier Tavelin.mdb "
                                          "ou fichier Tavelin(date).mdb)."),
                           &frm);
    state.ModeFichier = 1;
    FrmPutFile::choisir(state, &frm);
    if (state.DossierChoisi.isEmpty())
        return;
    if (!state.FichierChoisi.contains(QStringLiteral("Tavelin"), Qt::CaseInsensitive)) {
        messages().warning(QStringLiteral("Ce répertoire ne contient pas vos données !"), &frm);
        return;
    }
    // A file that cannot be restored (the data base itself, a file of another kind) is refused before
    // the user is asked to let the data base in place go.
    if (const auto refused =
            archives::restoreSourceRefusal(state.CheminData, state.DossierChoisi + state.FichierChoisi)) {
        messages().error(archives::withRemedy(*refused, archives::Command::Restore, state.CheminData), &frm);
        return;
    }
    if (!messages().question(
            QStringLiteral("Le fichier de données en place va être détruit et remplacé.\nVoulez-vous poursuivre ?"),
            &frm))
        return;
    const int row = frm.LstDate->currentRow();
    closeDataControls(frm);
    const auto failure =
        archives::restoreBase(state.CheminData, state.DossierChoisi + state.FichierChoisi, etapes(state));
    if (failure) {
        reopenAndShow(frm, state, row);
        messages().error(archives::withRemedy(*failure, archives::Command::Restore, state.CheminData), &frm);
        return;
    }
    reopenAndTell(frm, state);
    // Everything the load read from the base, read again from the restored one.
    frm.reloadFromBase();
    reloadEmployeeList(frm); // the employee list's combo and data control
    messages().information(QStringLiteral("Vos données ont été restaurées avec succès !"), &frm);
}

void ditBaseMiseDeCote(FrmTavelin &frm, TavelinState &state, const tv::platform::SetAsideBase &settled) {
    switch (settled.outcome) {
    case tv::platform::SetAsideBase::Outcome::None:
    case tv::platform::SetAsideBase::Outcome::PutBack:
        return;
    case tv::platform::SetAsideBase::Outcome::NotPutBack:
        if (!settled.archiveCopyInPlace) {
            // No file under the live base's name: the load tells the base missing.
            messages().error(settled.message, &frm);
            return;
        }
        // The file under the live base's name is the archive's copy that version left: shown as an
        // archive, every write refused, until "Revenir à l'année en cours" puts the live base back.
        montreArchive(frm, state, {}, {});
        messages().error(settled.message + QStringLiteral("\n\nLes bulletins affichés sont ceux de la dernière "
                                                          "archive consultée ; le menu «\u00a0Revenir à l'année en "
                                                          "cours\u00a0» essaiera à nouveau de remettre la base en "
                                                          "place."),
                         &frm);
        return;
    case tv::platform::SetAsideBase::Outcome::Left:
        messages().warning(settled.message, &frm);
        return;
    }
}

void wireArchiveCommands(FrmTavelin &frm, TavelinState &state) {
    if (frm.property("tvArchiveCommandsWired").toBool())
        return;
    frm.setProperty("tvArchiveCommandsWired", true);
    const auto on = [&frm, &state](QAction *entry, void (*handler)(FrmTavelin &, TavelinState &)) {
        QObject::connect(entry, &QAction::triggered, &frm, [&frm, &state, handler] { handler(frm, state); });
    };
    on(frm.mnuArchive, mnuArchive_Click);
    on(frm.mnuConsulte, mnuConsulte_Click);
    on(frm.mnuRevenir, mnuRevenir_Click);
    on(frm.mnuDisquette, mnuDisquette_Click);
    on(frm.mnuFermeture, mnuFermeture_Click);
    on(frm.mnuRestaure, mnuRestaure_Click);
}

} // namespace tv::tavelin
