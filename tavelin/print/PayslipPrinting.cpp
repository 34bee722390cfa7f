/*
 * Prints and previews the payslip shown in the main window. Imprime first fixes the edit date
 * (fixerDateEdition), then copies the window's texts and the state's computed amounts into a
 * PayslipPage (lirePageBulletin), builds its print job and names it after the payslip and the
 * other payslips of that name. CmdImprime_Click checks the data folder, the employer and the
 * current record before handing Imprime to lancerImpression. CmdVoir_Click also refuses a payslip
 * being created or modified, and shows the job in the preview. wirePrintCommands connects both
 * buttons, capturing frm and state by reference.
 */
#include "tavelin/print/PayslipPrinting.h"

#include "tavelin/main/BaseGone.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"
#include "tavelin/main/archives/ConsultedArchive.h"
#include "tavelin/print/PayslipsOfName.h"
#include "tavelin/print/PrintSequence.h"
#include "tavelin/print/PrintedNames.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Services.h"
#include "platform/TwipsPainter.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace tv::tavelin {

namespace {

// A missing control reads as an empty text and a missing action or box as unchecked, so a page can
// be read even when some controls are absent.
QString texte(const QLabel *label) { return label ? label->text() : QString(); }
QString texte(const QLineEdit *box) { return box ? box->text() : QString(); }
bool coche(const QAction *entry) { return entry && entry->isChecked(); }
bool coche(const QCheckBox *box) { return box && box->isChecked(); }

QString questionDate() {
    return QString::fromUtf8("La date choisie sera mémorisée et ne pourra plus être changée.\n\n"
                             "Cliquez sur 'Annuler' pour ne pas imprimer, ni mémoriser, la date.");
}

} // namespace

// Amounts come from the computation in state, and texts straight from the controls, so the page
// prints what the window shows. DateEdition is taken from state, so fixerDateEdition must run
// first.
PayslipPage lirePageBulletin(const FrmTavelin &frm, const TavelinState &state) {
    PayslipPage b;
    b.MoisBulletin = state.MoisBulletin;
    b.AnneeBulletin = state.AnneeBulletin;
    // Position 0 puts the date under the heading and 1 at the bottom; any other value, with the
    // menu checked, prints it nowhere.
    b.dateEnHaut = coche(frm.mnuDate) && state.Options.PositionDateEdition == 0;
    b.dateEnBas = coche(frm.mnuDate) && state.Options.PositionDateEdition == 1;
    b.DateEdition = state.DateEdition;

    b.NomEmployeur = state.NomEmployeur;
    b.Siret = state.Siret;
    b.NumUrssaf = state.NumUrssaf;
    b.CodeApe = state.CodeApe;

    b.TxtHeure = texte(frm.TxtHeure);
    b.TxtPrix = texte(frm.TxtPrix);
    b.TxtHeureS = texte(frm.TxtHeureS);
    b.TxtPrixS = texte(frm.TxtPrixS);
    b.TxtAnciennete = texte(frm.TxtAnciennete);
    b.LblMontant = texte(frm.LblMontant);
    b.LblMontantHS = texte(frm.LblMontantHS);
    b.LblMontAnc = texte(frm.LblMontAnc);
    b.LblMontantConges = texte(frm.LblMontantConges);
    b.LblIndDiv = texte(frm.LblIndDiv);
    b.LblSalBrut = texte(frm.LblSalBrut);
    b.LblDiv = texte(frm.LblDiv);
    b.TauxMajorationHS = state.Calcul.TauxMajorationHS;
    b.TexteDevise = state.TexteDevise;

    b.ChkCP = coche(frm.ChkCP);
    b.ChkCPM = coche(frm.ChkCPM);
    b.TxtHCP = texte(frm.TxtHCP);
    b.LblHJ = texte(frm.LblHJ);

    // Only the option value 1 prints the employer columns.
    b.ImprimeCotisPatronales = state.Options.ImprimeCotisPatronales == 1;
    b.LblBaseCSG = texte(frm.LblBaseCSG);
    b.TxtRDS = texte(frm.TxtRDS);
    b.LblRDS = texte(frm.LblRDS);
    b.TxtCSG = texte(frm.TxtCSG);
    b.LblCSG = texte(frm.LblCSG);
    b.TxtCSGD = texte(frm.TxtCSGD);
    b.LblCSGD = texte(frm.LblCSGD);
    b.LblBaseRet = texte(frm.LblBaseRet);
    for (std::size_t i = 0; i < 14; ++i) {
        b.TxtP[i] = texte(frm.TxtP[i]);
        b.LblP[i] = texte(frm.LblP[i]);
        b.TxtS[i] = texte(frm.TxtS[i]);
        b.LblS[i] = texte(frm.LblS[i]);
    }
    for (std::size_t i = 0; i < 15; ++i)
        b.Lbl[i] = texte(frm.Lbl[i]);
    b.TxtRetSalF = texte(frm.TxtRetSalF);

    b.LblRetP = texte(frm.LblRetP);
    b.LblRetS = texte(frm.LblRetS);
    b.LblRemise = texte(frm.LblRemise);
    b.MontantAbattement = state.Calcul.MontantAbattement;
    b.PointsAbattement = state.Calcul.PointsAbattement;
    b.mnuSR = coche(frm.mnuSR);
    b.mnuRBS = coche(frm.mnuRBS);
    b.LblInd = texte(frm.LblInd);
    b.LblIndImp = texte(frm.LblIndImp);
    b.LblSalNet = texte(frm.LblSalNet);
    b.NetImposable = state.Calcul.NetImposable;
    b.MontantRDS = state.Calcul.MontantRDS;
    b.MontantCSGNonDed = state.Calcul.MontantCSGNonDed;
    b.IndemnitesExo = state.Calcul.IndemnitesExo;
    b.CumulImposable = state.Calcul.CumulImposable;
    b.IndemnitesImposables = state.IndemnitesImposables;
    b.mnuFrancs = coche(frm.mnuFrancs);

    b.NomSalarie = state.NomSalarie;
    b.PrenomSalarie = state.PrenomSalarie;
    b.AdresseSalarie = state.AdresseSalarie;
    b.NumSecu = state.NumSecu;
    b.SecteurActivite = state.SecteurActivite;
    b.CoefSalarie = state.CoefSalarie;
    b.TexteCommentaire = state.TexteCommentaire;
    return b;
}

// Leaves the edit date in state.DateEdition and returns it; "" means none is printed. Clearing it
// first makes every early return print without a date: menu unchecked, no current record, empty
// answer, or failed save.
QString fixerDateEdition(FrmTavelin &frm, TavelinState &state) {
    state.DateEdition.clear();
    if (!coche(frm.mnuDate))
        return QString();
    auto &rs = frm.Data1->recordset();
    if (!rs.hasCurrent())
        return QString();
    // A date already stored is reused as it is, so once fixed it is never asked for again.
    const QString stored = rs.value(tv::bulletin::DateEdite).toText();
    // A payslip of an archive shown prints as it is kept: its date fixed long ago, or none. Nothing is
    // asked to be fixed, as nothing can be written there.
    if (!stored.isEmpty() || archiveAffichee(frm)) {
        state.DateEdition = stored;
        return stored;
    }

    auto &sv = tv::platform::services();
    QString proposed = tv::formatFrenchDate(sv.clock->today());
    QString answer;
    // Asks until the answer parses as a date. An empty answer stops with no date and nothing
    // stored.
    for (;;) {
        answer = sv.input->ask(&frm, questionDate(), QString::fromUtf8("Date d'édition du bulletin"), proposed)
                     .trimmed();
        if (answer.isEmpty())
            return QString();
        if (tv::parseFrenchDate(answer))
            break;
        sv.messages->warning(QString::fromUtf8("« %1 » n'est pas une date.\n"
                                               "Tapez la date sous la forme jour/mois/année, par exemple %2.")
                                 .arg(answer, tv::formatFrenchDate(sv.clock->today())),
                             &frm);
        // The wrong answer is proposed again, so it can be corrected rather than retyped.
        proposed = answer;
    }

    // Only the date field of the current record is edited and written back.
    try {
        rs.edit();
        rs.setValue(tv::bulletin::DateEdite, answer);
        // The date alone: the boxes keep the texts of the computation that the page prints.
        rs.updateSetValues();
    } catch (const tv::platform::DataError &e) {
        // An error while cancelling is ignored: the update is abandoned either way, and the first
        // error is the one reported.
        try {
            rs.cancelUpdate();
        } catch (const tv::platform::DataError &) {
        }
        sv.messages->error(QString::fromUtf8("La date d'édition n'a pas pu être enregistrée :\n%1\n\n"
                                             "Le bulletin sera imprimé sans date d'édition.")
                               .arg(e.message()),
                           &frm);
        return QString();
    }
    // The label and state get the date only after it is written, so a failed write leaves both
    // without a date.
    frm.LblEdite->setText(answer);
    state.DateEdition = answer;
    return answer;
}

// Each print or preview calls this once, and each call may ask for the date. The focus moves to
// CmdFocus before anything is read.
tv::platform::PrintJob Imprime(FrmTavelin &frm, TavelinState &state) {
    if (frm.CmdFocus)
        frm.CmdFocus->setFocus();
    fixerDateEdition(frm, state);
    tv::platform::PrintJob job = payslipJob(lirePageBulletin(frm, state), state.NbCopies);
    // The identity comes from the current record. When an archive is shown, its base is replaced
    // by the archive's name, both for naming the job and for finding the payslips of the same
    // name.
    PayslipIdentity payslip = payslipIdentity(frm.Data1->recordset());
    // A payslip of an archive shown is told by the archive that holds it.
    if (archiveAffichee(frm))
        payslip.base = QStringLiteral("Archive ") + state.ArchiveAffichee;
    namePayslipJob(job, payslip,
                   payslipsOfName(frm.Data1->databaseName(), payslip.base, payslip.nom, payslip.prenom));
    return job;
}

// The comment picture is hidden and its button reset before any check, so this happens even when
// printing is refused.
void CmdImprime_Click(FrmTavelin &frm, TavelinState &state) {
    if (frm.CmdFocus)
        frm.CmdFocus->setFocus();
    if (frm.CmdComment)
        frm.CmdComment->setCaption(QStringLiteral("Notes"));
    if (frm.PctCom)
        frm.PctCom->hide();
    // A data folder gone is told before anything is asked: the edit date could not be stored, nor a
    // PDF file written there.
    if (baseIntrouvable(frm))
        return;
    // With no employer name, the employer entry is opened instead of printing.
    if (state.NomEmployeur.isEmpty()) {
        tv::platform::services().messages->error(
            QString::fromUtf8("Vous devez renseigner les coordonnées de l'employeur !"), &frm);
        if (frm.mnuEmployeur)
            frm.mnuEmployeur->trigger();
        return;
    }
    if (!frm.Data1->recordset().hasCurrent())
        return;
    lancerImpression(&frm, state, [&frm, &state] { return Imprime(frm, state); });
}

void CmdVoir_Click(FrmTavelin &frm, TavelinState &state) {
    if (baseIntrouvable(frm))
        return;
    // Creating means Nouveau is disabled while the save button is enabled; editing means either
    // save button is enabled. With an empty date list and no editing, the first message is shown.
    const bool enCreation = !frm.CmdNouveau->isEnabled() && frm.CmdEnrBul->isEnabled();
    const bool enEdition = frm.CmdEnrBul->isEnabled() || (frm.CmdEnrMod && frm.CmdEnrMod->isEnabled());
    if (!enEdition && frm.LstDate->count() == 0) {
        // An empty base: nothing is created or modified, there is nothing to see yet.
        tv::platform::services().messages->error(QStringLiteral("Pas de bulletin enregistré !"), &frm);
        return;
    }
    // A payslip being created, or one whose Modifie button is disabled, cannot be previewed.
    if (enCreation || !frm.CmdModifie->isEnabled()) {
        tv::platform::services().messages->information(
            QString::fromUtf8("Un bulletin ne peut être vu s'il est en cours de création, ou de modification."),
            &frm);
        return;
    }
    if (!frm.Data1->recordset().hasCurrent())
        return;
    // The preview goes through Imprime as well, so viewing can also fix and store the edit date.
    montrerApercu(&frm, state, Imprime(frm, state), QStringLiteral("   Voir le bulletin ..."));
}

// frm is the context of both connections; state is captured by reference, so it must outlive them.
void wirePrintCommands(FrmTavelin &frm, TavelinState &state) {
    QObject::connect(frm.CmdImprime, &QAbstractButton::clicked, &frm, [&frm, &state] { CmdImprime_Click(frm, state); });
    QObject::connect(frm.CmdVoir, &QAbstractButton::clicked, &frm, [&frm, &state] { CmdVoir_Click(frm, state); });
}

} // namespace tv::tavelin
