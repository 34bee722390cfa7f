// The data-base commands as a user meets them in the main window: archiving a year, consulting an
// archive and coming back, the copy, the backup folder, the restore, the close while an archive is
// shown, the start that finds the live base set aside, and a data folder turned read-only while the
// program runs.
#include "ArchiveFixture.h"

#include "support/DiskFull.h"
#include "support/EngineTexts.h"
#include "support/KilledCommit.h"
#include "support/OrdinaryUser.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScriptedServices.h"

#include "common/OptionFiles.h"
#include "platform/DataControl.h"
#include "platform/XpButton.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/archives/ArchiveFiles.h"
#include "tavelin/main/archives/FrmPutFile.h"
#include "tavelin/main/options/FrmTaille.h"
#include "support/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::holdsEngineText;
using tv::test::pickInChooser;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

using ArchiveCommandsTest = tv::test::ArchiveWindowFixture;

} // namespace

// Archiving 2002 through the menu. The scripted boxes must appear in this order: the explanation,
// the year asked, the question about the irreversible action answered Yes, then the note of
// success. Afterwards the base lists 5 of its 9 payslips, because the 4 of 2002 have moved into
// Archive_2002.bds.
TEST_F(ArchiveCommandsTest, ArchivingAYearThroughTheMenu) {
    FrmTavelin &w = loaded();
    ASSERT_EQ(w.LstDate->count(), 9);
    sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
    sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), "2002");
    sv.expectMessage(u("Attention, action irréversible !\n\nLes données pourront être consultées, mais plus "
                       "modifiées.\n\nPoursuivre ?"),
                     Answer::Yes);
    sv.expectMessage(u("Année 2002 archivée avec succès !\n\nIl est fortement conseillé de réparer et compacter les "
                       "bases de données après cet archivage."));
    w.mnuArchive->trigger();

    // The input box is titled "Archivage" and offers 2003 as its default text.
    EXPECT_EQ(sv.inputs().last().title, QStringLiteral("Archivage"));
    EXPECT_EQ(sv.inputs().last().defaultText, QStringLiteral("2003"));
    // Message 1 is the irreversible-action question, after the explanation at 0. Its default
    // button is No, so a plain Enter does not archive.
    EXPECT_EQ(sv.messages().at(1).defaultButton, Answer::No);
    EXPECT_EQ(yearsIn(data("Archive_2002.bds")), QStringList{"2002"});
    EXPECT_EQ(w.LstDate->count(), 5);
    // The last of the 5 rows left is selected, and the data control keeps its base open through
    // the archiving.
    EXPECT_EQ(w.LstDate->currentRow(), 4);
    EXPECT_TRUE(w.Data1->isDatabaseOpen());
}

// Each wrong answer to the archive command is refused without a byte of the live base changing.
// The refusals cover an empty answer, a bad format, a year after 2003, an archive name already
// taken, an archive that cannot be read and a year with no payslip. A No at the confirmation is
// refused the same way.
TEST_F(ArchiveCommandsTest, EveryRefusalOfTheArchiveCommandLeavesTheBasesUntouched) {
    FrmTavelin &w = loaded();
    // Any file under this name makes "1999" meet the refusal of a name already taken.
    TempProgramFolder::writeFile(data("Archive_1999.bds"), "déjà là");
    // An archive that cannot be read, while the base still holds its year.
    TempProgramFolder::writeFile(data("Archive_2001.bds"), "illisible");
    // The live base's bytes are kept so that every case can be compared against them.
    const QByteArray base = TempProgramFolder::readFile(live());
    // Each case gives the text typed in the input box, the box that refuses it, and the button
    // that answers that box.
    const struct {
        const char *answer;
        const char *message; // "" : none, the command stops silently
        Answer reply;
    } cases[] = {
        {"", "", Answer::Ok},
        {"22", "Mauvais format de date", Answer::Ok},
        {"20a2", "Mauvais format de date", Answer::Ok},
        {"2004", "Vous ne pouvez archiver une année supérieure à 2003.", Answer::Ok},
        {"1999", "Ce nom d'archive existe déjà !", Answer::Ok},
        {"2001",
         "L'archive de l'année 2001, le fichier Archive_2001.bds du répertoire des données, ne peut pas être lue :\n"
         "Le fichier « {data}/Archive_2001.bds » n'est pas une base de données que ce programme sait lire. Le fichier "
         "est laissé tel quel.\n\nLa base de données contient encore 3 bulletins de 2001 : ils y restent, et aucun "
         "fichier n'a été modifié. Tant que ce fichier sera là, l'année 2001 ne pourra pas être archivée.\n\nSi vous "
         "avez une copie en bon état de ce fichier (sur une clé USB, par exemple), remettez-la à sa place. Sinon, "
         "déplacez le fichier Archive_2001.bds hors du répertoire des données :\n{data}\npuis archivez l'année "
         "2001 par «\u00a0Archiver une année\u00a0».",
         Answer::Ok},
        {"1998", "L'année à archiver ne contient pas de donnée !", Answer::Ok},
        {"2002",
         "Attention, action irréversible !\n\nLes données pourront être consultées, mais plus modifiées.\n\n"
         "Poursuivre ?",
         Answer::No},
    };
    // The explanation and the input box come first for every case. A refusal box is expected only
    // when its text is not empty, and "{data}" stands for the data folder in native separators.
    for (const auto &c : cases) {
        sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
        sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), u(c.answer));
        if (*c.message)
            sv.expectMessage(u(c.message).replace("{data}", QDir::toNativeSeparators(dataFolder)), c.reply);
        w.mnuArchive->trigger();
        sv.verifyAllShown();
        // The answer is streamed with the check, so a failure names its case.
        EXPECT_EQ(TempProgramFolder::readFile(live()), base) << c.answer;
    }
    // No case leaves a new file behind, and the unreadable archive keeps its bytes.
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_1999.bds", "Archive_2001.bds", "Tavelin.mdb"}));
    EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2001.bds")), "illisible");
    EXPECT_EQ(w.LstDate->count(), 9);
}

// Consulting an archive switches the window to the archive's 4 payslips and its menus to the
// consultation. Coming back gives the live base's 5 payslips again, with the live file's bytes
// unchanged throughout.
TEST_F(ArchiveCommandsTest, ConsultingAnArchiveAndComingBack) {
    // The archive is made before the window loads, so the window starts on 5 payslips.
    ASSERT_EQ(tv::tavelin::archives::archiveYear(dataFolder, "2002"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    FrmTavelin &w = loaded();
    ASSERT_EQ(w.LstDate->count(), 5);

    // This names the file the next file chooser returns, and the consult opens that file.
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    EXPECT_TRUE(sv.messages().isEmpty());
    EXPECT_EQ(w.LstDate->count(), 4);
    // While an archive is shown, the way back is offered and archiving is not.
    EXPECT_TRUE(w.mnuRevenir->isEnabled());
    EXPECT_FALSE(w.mnuArchive->isEnabled());
    // The live base keeps its name and its bytes; the archive is read from a copy of its own.
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    // The data control works on the consultation copy and not on Tavelin.mdb.
    EXPECT_EQ(w.Data1->databaseName(), consultationCopy());

    // Copy and restore work on the live base only.
    sv.expectMessageContaining(u("revenez d'abord à l'année en cours"));
    // Both the copy and the restore are refused here, each with the box expected just before it.
    w.mnuDisquette->trigger();
    sv.expectMessageContaining(u("revenez d'abord à l'année en cours"));
    w.mnuRestaure->trigger();

    // The way back must say so, and it must remove the consultation copy, leaving only the archive
    // and the base in the data folder.
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(w.LstDate->count(), 5);
    EXPECT_FALSE(w.mnuRevenir->isEnabled());
    EXPECT_TRUE(w.mnuArchive->isEnabled());
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
}

// Quitting while an archive is shown first tells the user to leave it, then comes back to the live
// base, and only then makes the backup.
TEST_F(ArchiveCommandsTest, QuittingWhileAnArchiveIsShownComesBackThenBacksUpTheLiveBase) {
    ASSERT_EQ(tv::tavelin::archives::archiveYear(dataFolder, "2002"), std::nullopt);
    const QString backup = tmp.makeFolder("Utilisateur/Sauvegardes");
    FrmTavelin &w = loaded();
    // A backup folder set in the state makes the close copy the base there.
    state.DossierSauvegarde = backup;
    state.Pos.QuitterRapide = 1;
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    ASSERT_TRUE(w.mnuRevenir->isEnabled());

    // The two boxes come in this order within the one quit.
    sv.expectMessage(u("Il faut d'abord revenir à l'année en cours !"));
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuQuitter->trigger();

    // The consultation copy is gone, and the dated backup holds the live base's years (2001 and
    // 2003), not the archive's year.
    EXPECT_FALSE(QFile::exists(consultationCopy()));
    EXPECT_EQ(yearsIn(live()), (QStringList{"2001", "2003"}));
    EXPECT_EQ(yearsIn(QDir(backup).filePath("Tavelin_20060510.mdb")), (QStringList{"2001", "2003"}));
}

// A restore reads every state again from the restored file: the employer, the SIRET, the employees
// and the payslip list.
TEST_F(ArchiveCommandsTest, ARestoreReadsEverythingAgainFromTheRestoredBase) {
    // The copy is given another employer, then an added employee, a new SIRET and no payslip of
    // 2003, so each of these reads shows whether it came from the restored base.
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(copy, u("MME AUTRE  -  Lyon"));
    {
        SQLite::Database db(copy.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES ('MARTIN', 'Paul')");
        db.exec("UPDATE \"Employeur\" SET \"NumeroSiret\" = '999'");
        db.exec("DELETE FROM \"Bulletin\" WHERE \"Annee\" = '2003'");
    }
    FrmTavelin &w = loaded();
    // Before the restore, the state holds the employer of the fixture's base.
    ASSERT_EQ(state.NomEmployeur, u("M. EMPLOYEUR  -  Paris"));

    // Four boxes in order: the explanation answered Yes, the note to choose a file, the
    // replacement question answered Yes, and the success.
    sv.expectMessageContaining(u("Ce menu vous permet de restaurer vos données sauvegardées,"), Answer::Yes);
    sv.expectMessage(u("Sélectionnez le ficher de saugarde de vos données (fichier Tavelin.mdb ou fichier "
                       "Tavelin(date).mdb)."));
    sv.expectMessage(u("Le fichier de données en place va être détruit et remplacé.\nVoulez-vous poursuivre ?"),
                     Answer::Yes);
    sv.expectMessage(u("Vos données ont été restaurées avec succès !"));
    pickInChooser(elsewhere, "Tavelin_20240101.mdb");
    w.mnuRestaure->trigger();

    EXPECT_EQ(state.NomEmployeur, u("MME AUTRE  -  Lyon"));
    EXPECT_EQ(state.Siret, u("999"));
    EXPECT_TRUE(w.LblEmployeur->text().contains(u("SIRET : 999")));
    EXPECT_EQ(state.LignesSalaries.size(), 3);
    // 7 payslips are listed, which is the 9 of the three-year base less the 2 of 2003 deleted from
    // the copy, and the last of them is selected.
    EXPECT_EQ(w.LstDate->count(), 7);
    EXPECT_EQ(w.LstDate->currentRow(), 6);
    EXPECT_EQ(w.TxtHeure->text(), u("7")); // the boxes show the payslip shown: 04/2002 of O'BRIEN
    // The restore leaves only the base in the data folder, and that base holds the 3 employees.
    EXPECT_EQ(dataFiles(), QStringList{"Tavelin.mdb"});
    EXPECT_EQ(countIn(live(), "Salarié"), 3);
}

// Two restores refused: a picked file the program does not take as the user's data, and the live
// base itself. Neither may touch the base or close it.
TEST_F(ArchiveCommandsTest, RestoreRefusalsKeepTheBase) {
    FrmTavelin &w = loaded();
    const QByteArray base = TempProgramFolder::readFile(live());
    // A one-byte file named copie.mdb is picked from outside the data folder; the refusal comes
    // with a warning icon.
    TempProgramFolder::writeFile(QDir(elsewhere).filePath("copie.mdb"), "x");
    sv.expectMessageContaining(u("Ce menu vous permet de restaurer"), Answer::Yes);
    sv.expectMessageContaining(u("Sélectionnez le ficher de saugarde"));
    sv.expectMessage(u("Ce répertoire ne contient pas vos données !"));
    pickInChooser(elsewhere, "copie.mdb");
    w.mnuRestaure->trigger();
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Warning);

    // The base itself, picked in the data folder: refused before the question that announces its
    // replacement.
    sv.expectMessageContaining(u("Ce menu vous permet de restaurer"), Answer::Yes);
    sv.expectMessageContaining(u("Sélectionnez le ficher de saugarde"));
    sv.expectMessageContaining(u("ce fichier se trouve dans le répertoire des données lui-même"));
    pickInChooser(dataFolder, "Tavelin.mdb");
    w.mnuRestaure->trigger();

    // After both refusals, the bytes, the list and the open base are as they were.
    EXPECT_EQ(TempProgramFolder::readFile(live()), base);
    EXPECT_EQ(w.LstDate->count(), 9);
    EXPECT_TRUE(w.Data1->isDatabaseOpen());
}

// Copying the data into a folder, then four further cases: an earlier copy kept by No, the data
// folder refused, and a name blocked by a folder.
TEST_F(ArchiveCommandsTest, CopyingTheDataIntoAFolder) {
    FrmTavelin &w = loaded();
    // Row 3 is selected first, so the check below shows that the copy does not move the selection.
    const int shown = 3;
    w.LstDate->setCurrentRow(shown);
    sv.expectFolder(elsewhere);
    sv.expectMessage(u("La base de données a été copiée avec succès dans ") + elsewhere);
    w.mnuDisquette->trigger();
    const QString copy = QDir(elsewhere).filePath("Tavelin.mdb");
    // The copy holds all 9 payslips.
    EXPECT_EQ(indexesIn(copy).size(), 9);
    EXPECT_EQ(w.LstDate->currentRow(), shown); // the payslip shown stays shown

    // A copy already there: No keeps it.
    TempProgramFolder::writeFile(copy, "ancienne copie");
    sv.expectFolder(elsewhere);
    // Answered No, the copy already there keeps its content.
    sv.expectMessage(u("Un fichier de données est déjà présent sur cette disquette, voulez-vous le remplacer ?"),
                     Answer::No);
    w.mnuDisquette->trigger();
    EXPECT_EQ(TempProgramFolder::readFile(copy), "ancienne copie");

    // The data folder itself is refused.
    sv.expectFolder(dataFolder);
    // Choosing the data folder itself is refused before anything is written.
    sv.expectMessageContaining(u("La copie ne peut pas être faite dans le répertoire des données lui-même."));
    w.mnuDisquette->trigger();

    // A copy that cannot take its name (a folder stands there): told so (no drive is missing), the base
    // in use as before.
    const QString blocked = tmp.makeFolder("Utilisateur/Bloqué/Tavelin.mdb");
    // The chosen folder is the one holding the folder named Tavelin.mdb. The replacement is
    // accepted, the copy then fails, and the window stays on its open base with 9 payslips.
    sv.expectFolder(QFileInfo(blocked).absolutePath());
    sv.expectMessageContaining(u("déjà présent sur cette disquette"), Answer::Yes);
    sv.expectMessageContaining(u("La copie des données n'a pas été faite :\n"));
    w.mnuDisquette->trigger();
    EXPECT_TRUE(w.Data1->isDatabaseOpen());
    EXPECT_EQ(w.LstDate->count(), 9);
}

// Sauvegarde.cfg holds the backup folder in double quotes followed by CRLF; a pair of empty quotes
// means no backup folder. Three triggers in turn set the folder, clear it, and find no folder
// chosen.
TEST_F(ArchiveCommandsTest, TheBackupFolderIsSetAndClearedInSauvegardeCfg) {
    FrmTavelin &w = loaded();
    const QString cfg = tmp.programFile("Sauvegarde.cfg");
    sv.expectMessage(u("Sélectionnez le répertoire dans lequel sera copiée la base de vos données à chaque fermeture "
                       "du programme."));
    sv.expectFolder(elsewhere);
    sv.expectMessage(u("Répertoire de sauvegarde des données :\n") + elsewhere +
                     u("\n\nLes données seront sauvegardée sous le nom : \n\"Tavelin_Année Mois Jour .mdb\"\n\n"
                       "Assurez-vous du bon fonctionnement de cette sauvegarde,\net veillez à ce que le répertoire de "
                       "sauvegarde (notamment si c'est une clef USB) ne soit pas plein."));
    // First trigger: the note, the folder, and the confirmation that names it. The menu entry
    // becomes checked.
    w.mnuFermeture->trigger();
    EXPECT_TRUE(w.mnuFermeture->isChecked());
    EXPECT_EQ(TempProgramFolder::readFile(cfg), "\"" + elsewhere.toUtf8() + "\"\r\n");

    // A trigger on the checked entry clears the setting, and its box asks to rename the
    // destination folder.
    sv.expectMessage(u("Vous devrez renommer le répertoire de destination."));
    w.mnuFermeture->trigger();
    EXPECT_FALSE(w.mnuFermeture->isChecked());
    EXPECT_EQ(TempProgramFolder::readFile(cfg), "\"\"\r\n");

    sv.expectMessageContaining(u("Sélectionnez le répertoire dans lequel"));
    // An empty folder answer stands for a chooser left without a choice. The setting stays cleared
    // in the menu, the file and the state.
    sv.expectFolder("");
    sv.expectMessage(u("Aucun dossier n'a été sélectionné.\n\nIl n'y aura pas de sauvegarde à la fermeture du "
                       "programme."));
    w.mnuFermeture->trigger();
    EXPECT_FALSE(w.mnuFermeture->isChecked());
    EXPECT_EQ(TempProgramFolder::readFile(cfg), "\"\"\r\n");
    EXPECT_TRUE(state.DossierSauvegarde.isEmpty());
}

// A start that finds the live base set aside by a run ended during a consult puts it back before
// handing over to the update program.
TEST_F(ArchiveCommandsTest, AStartPutsTheLiveBaseBackBeforeHandingOverToTheUpdateProgram) {
    ASSERT_EQ(tv::tavelin::archives::archiveYear(dataFolder, "2002"), std::nullopt);
    // The live base's bytes are recorded before the run is left as consulting, to check that the
    // same file comes back.
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    // An earlier version's run ended while the archive was shown; an upgrade then brought the empty base
    // of a new layout.
    ASSERT_NO_FATAL_FAILURE(leaveAsAnEarlierVersionConsulting(data("Archive_2002.bds")));
    // An empty base under "Copie de Tavelin.mdb" plays the new layout brought by the upgrade.
    tv::platform::createEmptyBase(data("Copie de Tavelin.mdb"));

    // The window is built directly because its load hands over instead of showing the window.
    FrmTavelin w(state);
    EXPECT_EQ(w.load(), FrmTavelin::LoadResult::HandedOver);
    EXPECT_EQ(sv.startedPrograms().size(), 1);
    // The live base comes back with its bytes, no set-aside file is left, and the window is not
    // left in consultation.
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_FALSE(QFile::exists(setAside()));
    EXPECT_FALSE(w.mnuRevenir->isEnabled());
}

// The close must not copy a base its load could not open over the backup of the day, and it must
// shorten a huge backup folder name in its warning.
TEST_F(ArchiveCommandsTest, TheCloseMakesNoBackupOfABaseTheLoadCouldNotOpenAndShortensAHugeFolder) {
    const QString backup = tmp.makeFolder("Utilisateur/Sauvegardes");
    const QString todays = QDir(backup).filePath("Tavelin_20060510.mdb");
    // A good base is copied in as the backup of the day; the live base is then replaced with
    // repeated text that is no database.
    TempProgramFolder::copyFile(live(), todays);
    const QByteArray good = TempProgramFolder::readFile(todays);
    TempProgramFolder::writeFile(live(), QByteArray("base abîmée par un autre programme").repeated(100));
    TempProgramFolder::writeFile(tmp.programFile("Sauvegarde.cfg"), "\"" + backup.toUtf8() + "\"\r\n");
    state.Pos.QuitterRapide = 1;
    sv.expectMessageContaining(u("La base de données ne peut pas être ouverte"));
    FrmTavelin &w = loaded();
    ASSERT_EQ(state.DossierSauvegarde, backup);
    // The unload leaves the backup of the day with the good base's bytes.
    w.unload();
    EXPECT_EQ(TempProgramFolder::readFile(todays), good);

    // A backup folder of a megabyte: the warning shows it shortened.
    FrmTavelin other(state);
    // These two flags are cleared so that the second window's close goes as far as its copy into
    // the backup folder.
    state.FermetureEnCours = false;
    state.BaseIllisibleAuChargement = false;
    // The backup folder name gets 1 << 20 (1048576) extra 'd' characters. The copy fails, and its
    // warning stays under 1000 characters with an ellipsis.
    state.DossierSauvegarde = backup + QLatin1Char('/') + QString(1 << 20, QLatin1Char('d'));
    sv.expectMessageContaining(u("La copie des données dans le répertoire de sauvegarde a échoué"));
    other.unload();
    EXPECT_LT(sv.messages().last().text.size(), 1000);
    EXPECT_TRUE(sv.messages().last().text.contains(u("…")));
}

TEST_F(ArchiveCommandsTest, AStartAfterAnArchivingCutShortFinishesItAndSaysSo) {
    // killedAt stops archiveYear at the ArchiveInPlace step, while the live base still holds its 4
    // payslips of 2002.
    ASSERT_TRUE(tv::test::killedAt(archives::Step::ArchiveInPlace, [&](const archives::StepObserver &kill) {
        archives::archiveYear(dataFolder, "2002", kill);
    }));
    ASSERT_EQ(indexesIn(live(), "2002").size(), 4);
    // Loading finishes that archiving and says so in a single information box. Afterwards the live
    // base holds 2001 and 2003, and the archive holds 2002.
    sv.expectMessageContaining(u("L'archivage de l'année 2002 avait été interrompu"));
    FrmTavelin &w = loaded();
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().first().icon, tv::test::Icon::Information);
    EXPECT_EQ(yearsIn(live()), (QStringList{"2001", "2003"}));
    EXPECT_EQ(yearsIn(data("Archive_2002.bds")), QStringList{"2002"});
    EXPECT_EQ(w.LstDate->count(), 5);
}

TEST_F(ArchiveCommandsTest, AStartBesideAnArchiveThatCannotBeReadNamesItAndShowsThePayslips) {
    ASSERT_TRUE(tv::test::killedAt(archives::Step::ArchiveInPlace, [&](const archives::StepObserver &kill) {
        archives::archiveYear(dataFolder, "2002", kill);
    }));
    // Cut to 2000 bytes, the archive can no longer be read. The start warns once about it, lists
    // all 9 payslips, and leaves the archive's bytes alone.
    QFile(data("Archive_2002.bds")).resize(2000);
    const QByteArray archive = TempProgramFolder::readFile(data("Archive_2002.bds"));
    sv.expectMessageContaining(u("L'archive de l'année 2002, le fichier Archive_2002.bds du répertoire des données, ne "
                                 "peut pas être lue"));
    FrmTavelin &w = loaded();
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().first().icon, tv::test::Icon::Warning);
    EXPECT_EQ(w.LstDate->count(), 9);
    EXPECT_EQ(TempProgramFolder::readFile(data("Archive_2002.bds")), archive);
}

TEST_F(ArchiveCommandsTest, ArchivingAYearWhoseArchivingWasCutShortSettlesItInsteadOfRefusing) {
    FrmTavelin &w = loaded();
    // Stopped at the YearDeleted step, this archiving leaves an archive file whose name would
    // otherwise meet the "name already taken" refusal.
    ASSERT_TRUE(tv::test::killedAt(archives::Step::YearDeleted, [&](const archives::StepObserver &kill) {
        archives::archiveYear(dataFolder, "2002", kill);
    }));
    // The same payslips in both files: the archiving is finished.
    sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
    sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), "2002");
    // The box of the interrupted archiving comes in place of that refusal.
    sv.expectMessageContaining(u("L'archivage de l'année 2002 avait été interrompu"));
    w.mnuArchive->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(yearsIn(live()), (QStringList{"2001", "2003"}));
    EXPECT_EQ(w.LstDate->count(), 5);
    EXPECT_TRUE(w.Data1->isDatabaseOpen());

    // Different payslips: each file as it was, and the user told which holds what.
    ASSERT_TRUE(tv::test::killedAt(archives::Step::YearDeleted, [&](const archives::StepObserver &kill) {
        archives::archiveYear(dataFolder, "2001", kill);
    }));
    {
        SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
        // MARS 2001 gets 99 hours in the live base only, so the two files disagree on that
        // payslip.
        db.exec("UPDATE \"Bulletin\" SET \"Heure\" = 99 WHERE \"Annee\" = '2001' AND \"Mois\" = 'MARS'");
    }
    const QStringList base = everyRow(live());
    const QStringList archive = everyRow(data("Archive_2001.bds"));
    sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
    sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), "2001");
    // The box names the payslip that differs between the two files.
    sv.expectMessageContaining(u("– MARS 2001, O'BRIEN Marie : dans les deux fichiers, mais différent de l'un à "
                                 "l'autre"));
    w.mnuArchive->trigger();
    sv.verifyAllShown();
    // The warning settles nothing: each file keeps every row, and the list still shows 5 payslips.
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Warning);
    EXPECT_EQ(everyRow(live()), base);
    EXPECT_EQ(everyRow(data("Archive_2001.bds")), archive);
    EXPECT_EQ(w.LstDate->count(), 5);
}

// A consult that fails leaves the window as it was: on the live base, or on the archive shown before,
// its way back at hand.
TEST_F(ArchiveCommandsTest, AConsultThatFailsLeavesTheWindowAsItWas) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    ASSERT_EQ(archives::archiveYear(dataFolder, "2001"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    FrmTavelin &w = loaded();
    const QString title = w.windowTitle();
    const auto failingConsult = [&](const char *archive) {
        // The step hook throws when the copy is ready, so the consult fails part way. The hook is
        // cleared after each try so that later commands run normally.
        state.EtapesFichiersBase = [](int step) {
            if (step == int(archives::Step::CopyReady))
                throw std::runtime_error("disque plein");
        };
        pickInChooser(dataFolder, archive);
        sv.expectMessageContaining(u("ne peut pas être consultée"));
        w.mnuConsulte->trigger();
        sv.verifyAllShown();
        state.EtapesFichiersBase = nullptr;
    };
    // From the live base (2 payslips once 2001 and 2002 are archived), the failure offers no way
    // back and keeps the title.
    failingConsult("Archive_2002.bds");
    EXPECT_FALSE(w.mnuRevenir->isEnabled());
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_EQ(w.LstDate->count(), 2);

    // With 2002 shown, a failed consult of 2001 keeps its title, its 4 payslips and its menus.
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    const QString consulting = w.windowTitle();
    failingConsult("Archive_2001.bds");
    EXPECT_TRUE(w.mnuRevenir->isEnabled());
    EXPECT_FALSE(w.mnuArchive->isEnabled());
    EXPECT_EQ(w.windowTitle(), consulting);
    EXPECT_EQ(w.LstDate->count(), 4);

    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    // Coming back after a failure still finds the live base's bytes and leaves only the two
    // archives and the base.
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_EQ(w.LstDate->count(), 2);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2001.bds", "Archive_2002.bds", "Tavelin.mdb"}));
}

TEST_F(ArchiveCommandsTest, ABaseThatCannotBeReadAgainAfterACommandIsTold) {
    FrmTavelin &w = loaded();
    // The archive made, the base then spoilt before the data controls read it again.
    state.EtapesFichiersBase = [this](int step) {
        if (step == int(archives::Step::Done))
            TempProgramFolder::writeFile(live(), QByteArray("abîmée").repeated(200));
    };
    sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
    sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), "2002");
    sv.expectMessageContaining(u("Poursuivre ?"), Answer::Yes);
    // The failure to read the base again comes before the success note, which still says the year
    // was archived.
    sv.expectMessageContaining(u("Les données n'ont pas pu être relues après cette opération"));
    sv.expectMessageContaining(u("Année 2002 archivée avec succès !"));
    w.mnuArchive->trigger();
    sv.verifyAllShown();
}

// A restart asked from the size dialog during a consult must not start the new program before the
// old one's close has put the live base back.
TEST_F(ArchiveCommandsTest, TheRestartAfterTheSizeDialogStartsTheNewTavelinOnceTheCloseHasPutTheLiveBaseBack) {
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    const QByteArray liveBytes = TempProgramFolder::readFile(live());
    FrmTavelin &w = loaded();
    state.Pos.QuitterRapide = 1;
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    ASSERT_TRUE(w.mnuRevenir->isEnabled());

    // The timer's callback runs once the size dialog's modal loop is going. It moves the slider by
    // 600 and confirms with OK. A failed assertion in it returns only from the callback.
    QTimer::singleShot(0, [] {
        auto *taille = qobject_cast<options::FrmTaille *>(QApplication::activeModalWidget());
        ASSERT_NE(taille, nullptr);
        taille->SLD->setValue(taille->SLD->value() + 600);
        taille->CmdOK->click();
    });
    sv.expectMessage(u("Appliquer les modifications maintenant (recommandé) ?"), Answer::Yes);
    // The old instance's close comes back to the live base before the new instance starts (which
    // would otherwise put the live base back itself, under the old one's feet).
    sv.expectMessage(u("Il faut d'abord revenir à l'année en cours !"), Answer::Ok,
                     [&] { EXPECT_TRUE(sv.startedPrograms().isEmpty()); });
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    options::mnuTaille_Click(w, state);
    sv.verifyAllShown();
    // Exactly one program is started, the Tavelin of the program folder, and the live base comes
    // back with its bytes and without the consultation copy.
    EXPECT_EQ(sv.startedPrograms(), QStringList{tmp.programFile("Tavelin")});
    EXPECT_EQ(TempProgramFolder::readFile(live()), liveBytes);
    EXPECT_FALSE(QFile::exists(consultationCopy()));
}

TEST_F(ArchiveCommandsTest, ADataFolderTurnedReadOnlyRefusesSaveDeletionAndArchivingWithTheReasonInFrench) {
    tv::test::alsoAsOrdinaryUser();
    FrmTavelin &w = loaded();
    const QString base = TempProgramFolder::readFile(live());
    // The read-only state lives behind a pointer so that it can be ended before the last save. The
    // test is skipped where the folder cannot be made read-only.
    auto readOnly = std::make_unique<tv::test::ReadOnlyFolder>(dataFolder);
    if (!readOnly->done())
        GTEST_SKIP() << "the data folder cannot be made read-only here";

    // Each case gives a command, the boxes before its refusal, the action, the beginning of the
    // refusal box, and the answer to that box.
    const struct {
        const char *command;
        std::function<void()> script; // the boxes before the refusal
        std::function<void()> act;
        const char *refusal; // the beginning of the box that refuses
        Answer answer;
    } cases[] = {
        {"Enregistrer", [] {},
         [&] {
             w.CmdModifie->click();
             w.TxtHeure->setText(QStringLiteral("66"));
             w.CmdEnrMod->click();
         },
         "Le bulletin n'a pas pu être enregistré", Answer::Yes}, // Yes: the modification is given up
        {"Supprimer", [&] { sv.expectMessage(u("Supprimer le bulletin de JUIN 2003 ?"), Answer::Yes); },
         [&] { w.CmdSupprime->click(); }, "L'enregistrement n'a pas pu être supprimé", Answer::Ok},
        {"Archiver une année",
         [&] {
             expectArchivingConfirmed("2002");
         },
         [&] { w.mnuArchive->trigger(); }, "L'archivage de l'année 2002 n'a pas pu être fait", Answer::Ok},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // Clearing the records makes messages().last() this case's refusal.
        sv.clearRecords();
        c.script();
        sv.expectMessageContaining(u(c.refusal), c.answer);
        c.act();
        sv.verifyAllShown();
        const QString refusal = sv.messages().last().text;
        // The refusal says the folder is read-only, names it in native form, and carries no
        // database engine text. Bytes, files and list are all unchanged.
        EXPECT_TRUE(refusal.contains(u("est en lecture seule"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QDir::toNativeSeparators(dataFolder))) << refusal.toStdString();
        EXPECT_FALSE(holdsEngineText(refusal)) << refusal.toStdString();
        EXPECT_EQ(TempProgramFolder::readFile(live()), base);
        EXPECT_EQ(dataFiles(), QStringList{"Tavelin.mdb"});
        EXPECT_EQ(w.LstDate->count(), 9);
    }

    // The folder writable again: the same save goes through.
    readOnly.reset();
    // The same modification as in the first case, now saved; 66 hours are read back from JUIN.
    w.CmdModifie->click();
    w.TxtHeure->setText(QStringLiteral("66"));
    w.CmdEnrMod->click();
    SQLite::Database db(live().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT \"Heure\" FROM \"Bulletin\" WHERE \"Mois\" = 'JUIN'").getDouble(), 66.0);
}

// A write cut short (the program killed while it deleted) in a data folder that cannot be written: the
// start says so and leaves the base as it lies, and so do the copy, the consult and the restore, each
// box naming the folder with what to do, no box telling of data shown incomplete; once the folder can
// be written, the next start shows the payslips of before.
TEST_F(ArchiveCommandsTest, AWriteCutShortInAReadOnlyFolderIsLeftByteForByteByTheCopyTheConsultAndTheRestore) {
    tv::test::alsoAsOrdinaryUser();
    ASSERT_EQ(archives::archiveYear(dataFolder, "2002"), std::nullopt);
    const QSet<qint64> before = indexesIn(live());
    // The program is killed while committing a deletion of every payslip, which leaves a hot
    // journal beside the base.
    ASSERT_TRUE(tv::test::killedInCommit(live(), [&] {
        SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\"");
    }));
    ASSERT_TRUE(tv::test::hasHotJournal(live()));
    const QByteArray cut = TempProgramFolder::readFile(live());
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(copy);
    {
        // The folder is read-only only inside this block, and it becomes writable again when the
        // block ends.
        const tv::test::ReadOnlyFolder readOnly(dataFolder);
        if (!readOnly.done())
            GTEST_SKIP() << "the data folder cannot be made read-only here";
        sv.expectMessageContaining(u("a été laissée par une écriture interrompue"));
        FrmTavelin &w = loaded();
        // The start warns of the interrupted write and lists no payslip.
        EXPECT_EQ(w.LstDate->count(), 0);

        sv.expectFolder(elsewhere);
        sv.expectMessageContaining(u("La copie des données n'a pas été faite :\n"));
        w.mnuDisquette->trigger();

        pickInChooser(dataFolder, "Archive_2002.bds");
        sv.expectMessageContaining(u("ne peut pas être consultée"));
        w.mnuConsulte->trigger();

        expectRestoreConfirmed(elsewhere, "Tavelin_20240101.mdb");
        sv.expectMessageContaining(u("La restauration n'a pas été faite"));
        w.mnuRestaure->trigger();
        sv.verifyAllShown();

        // Messages 0, 1, 2 and 6 are the start, the copy, the consult and the restore failure.
        // Messages 3 to 5 are the restore's confirmations.
        for (const int told : {0, 1, 2, 6}) {
            const QString text = sv.messages().value(told).text;
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dataFolder)) &&
                        text.contains(u("est en lecture seule : rendez ce répertoire accessible en écriture")))
                << text.toStdString();
        }
        EXPECT_FALSE(sv.messageTexts().join('|').contains(u("incomplets")));
        // The cut base and its journal are left byte for byte.
        EXPECT_EQ(TempProgramFolder::readFile(live()), cut);
        EXPECT_TRUE(tv::test::hasHotJournal(live()));
        EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb", "Tavelin.mdb-journal"}));
        // The window is destroyed inside the block, so the next loaded() builds a new one.
        frm.reset();
    }

    // The folder writable again: the next start rolls the write back and shows the payslips.
    sv.clearRecords();
    // On a writable folder, the start shows no box and lists the 5 payslips of before. Once the
    // window is gone, the payslips and the files are as they were before the kill.
    FrmTavelin &w = loaded();
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join('|').toStdString();
    EXPECT_EQ(w.LstDate->count(), 5);
    frm.reset();
    EXPECT_EQ(indexesIn(live()), before);
    EXPECT_EQ(dataFiles(), (QStringList{"Archive_2002.bds", "Tavelin.mdb"}));
}

// A base of a newer version of the program, said at start to be left as it is: no command of the
// window writes into it afterwards (the copy reads it; the others refuse it, each box saying why).
TEST_F(ArchiveCommandsTest, ABaseOfANewerVersionIsLeftByteForByteByEveryCommand) {
    {
        // An added column and a dropped index give the base the marks the start reads as a newer
        // version's.
        SQLite::Database db(live().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("ALTER TABLE \"Bulletin\" ADD COLUMN \"PrimeNouvelle\" TEXT");
        db.exec("DROP INDEX IF EXISTS \"Bulletin_Salarie_Annee\"");
    }
    const QByteArray before = TempProgramFolder::readFile(live());
    sv.expectMessageContaining(u("version plus récente"));
    FrmTavelin &w = loaded();
    sv.verifyAllShown();
    ASSERT_EQ(TempProgramFolder::readFile(live()), before);
    // Nothing offered that would write a payslip, an employee or the employer into it.
    for (const QAction *writes : {w.mnuListeSalaries, w.mnuEmployeur})
        EXPECT_FALSE(writes->isEnabled()) << writes->text().toStdString();
    // No new payslip can be made either.
    EXPECT_FALSE(w.CmdNouveau->isEnabled());

    // The copy is allowed, leaves the base's bytes unchanged, and copies the base row for row.
    sv.expectFolder(elsewhere);
    sv.expectMessageContaining(u("copiée avec succès"));
    w.mnuDisquette->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(TempProgramFolder::readFile(live()), before) << "the copy";
    EXPECT_EQ(everyRow(QDir(elsewhere).filePath("Tavelin.mdb")), everyRow(live()));

    // Archiving is refused with the file named, and no archive file appears.
    sv.expectMessageContaining(u("L'archivage n'est pas possible, et aucun fichier n'a été modifié :\nLe fichier ") +
                               live() + u(" est une base de données d'une version plus récente"));
    w.mnuArchive->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(TempProgramFolder::readFile(live()), before) << "the archiving";
    EXPECT_FALSE(QFile::exists(data("Archive_2002.bds")));

    // The close: no dated copy of a base this version does not read, nor anything written into it.
    state.DossierSauvegarde = elsewhere;
    state.Pos.QuitterRapide = 1;
    w.mnuQuitter->trigger();
    sv.verifyAllShown();
    EXPECT_EQ(TempProgramFolder::readFile(live()), before) << "the close";
    EXPECT_FALSE(QFile::exists(QDir(elsewhere).filePath("Tavelin_20060510.mdb")));
}

// A failure of a data-base command is told with its cause and what to do next; "Lecteur non prêt !"
// only for a folder that is no longer there.
TEST_F(ArchiveCommandsTest, EachFailureSaysWhatToDoNext) {
    FrmTavelin &w = loaded();
    const QString damaged = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(damaged);
    {
        // 8192 bytes of 0xFF are written from offset 4096, damaging a copy that is otherwise a
        // real base.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(4096);
        f.write(QByteArray(8192, '\xff'));
    }
    // A text file for the restore, and an archive name holding text for the consult.
    TempProgramFolder::writeFile(QDir(elsewhere).filePath("Tavelin_texte.mdb"), "pas une base");
    TempProgramFolder::writeFile(data("Archive_1999.bds"), "pas une base");
    const QString gone = QDir(elsewhere).filePath("retirée");
    const QByteArray liveBefore = TempProgramFolder::readFile(live());

    // This builds a script that answers the first two restore boxes and picks the named file. The
    // file name is captured by value because the script runs after this call returns.
    const auto restoring = [&](const char *file) {
        return [&, file] {
            sv.expectMessageContaining(u("Ce menu vous permet de restaurer"), Answer::Yes);
            sv.expectMessageContaining(u("Sélectionnez le ficher de saugarde"));
            pickInChooser(elsewhere, u(file));
        };
    };
    // The disk-full condition is held only for the length of a command, ending with its scope.
    const auto full = [] { return std::make_unique<tv::test::DiskFull>(8 * 1024); };
    const struct {
        const char *name;
        std::function<void()> script; // the boxes and choices before the failure
        QAction *command;
        bool diskFull;
        // The parts of the box are listed in the order they must appear; notTold, when not empty,
        // must not appear anywhere.
        QStringList told; // the parts of the box, in order
        QString notTold;
    } cases[] = {
        {"copy onto a full disk",
         [&] { sv.expectFolder(elsewhere); },
         w.mnuDisquette,
         true,
         {u("La copie des données n'a pas été faite :\n"), u("le disque est plein"),
          u("est plein : libérez-y de la place"), u("ou choisissez un répertoire sur un autre support, puis "
                                                     "recommencez la copie.")},
         u("Lecteur non prêt")},
        {"copy into a folder no longer there",
         [&] {
             ASSERT_TRUE(QDir().mkpath(gone));
             TempProgramFolder::writeFile(QDir(gone).filePath("Tavelin.mdb"), "ancienne copie");
             sv.expectFolder(gone);
             // The medium taken out while the question is shown.
             sv.expectMessageContaining(u("déjà présent sur cette disquette"), Answer::Yes,
                                        [&] { QDir(gone).removeRecursively(); });
         },
         w.mnuDisquette,
         false,
         {u("Lecteur non prêt !\n\n"), u("Rebranchez le support (clé USB, disque externe) ou choisissez un autre "
                                         "répertoire, puis recommencez la copie.")},
         {}},
        {"archiving onto a full disk",
         [&] {
             expectArchivingConfirmed("2002");
         },
         w.mnuArchive,
         true,
         {u("L'archivage de l'année 2002 n'a pas pu être fait"), u("est plein : libérez-y de la place"),
          u(", puis archivez à nouveau l'année.")},
         {}},
        {"consultation of a file that is no base",
         [&] { pickInChooser(dataFolder, "Archive_1999.bds"); },
         w.mnuConsulte,
         false,
         {u("ne peut pas être consultée"), u("Choisissez une archive faite par ce programme")},
         {}},
        {"consultation onto a full disk",
         [&] {
             // A copy of the live base under an archive name gives the consult a readable file to
             // fail on.
             ASSERT_TRUE(QFile::copy(live(), data("Archive_2003.bds")));
             pickInChooser(dataFolder, "Archive_2003.bds");
         },
         w.mnuConsulte,
         true,
         {u("est plein : libérez-y de la place"), u(", puis consultez à nouveau l'archive.")},
         {}},
        {"restore of a damaged copy",
         [&] {
             restoring("Tavelin_20240101.mdb")();
             sv.expectMessageContaining(u("Voulez-vous poursuivre ?"), Answer::Yes);
         },
         w.mnuRestaure,
         false,
         {u("La restauration n'a pas été faite"), u("endommagée"),
          u("Choisissez une autre copie de vos données (une copie plus ancienne")},
         {}},
        {"restore of a file that is no base",
         restoring("Tavelin_texte.mdb"),
         w.mnuRestaure,
         false,
         {u("La restauration n'a pas été faite"), u("Choisissez une copie de vos données faite par cette version")},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        sv.expectMessageContaining(c.told.first());
        // The count before the trigger lets the assertion below require a new box.
        const int before = int(sv.messages().size());
        {
            // The full disk exists only around the trigger.
            const auto disk = c.diskFull ? full() : nullptr;
            c.command->trigger();
        }
        sv.verifyAllShown();
        ASSERT_GT(sv.messages().size(), before);
        const QString shown = sv.messages().last().text;
        // Each part is searched from where the previous one was found, which checks their order;
        // the search stops at the first part missing.
        qsizetype at = 0;
        for (const QString &part : c.told) {
            at = shown.indexOf(part, at);
            EXPECT_GE(at, 0) << part.toStdString() << "\n in: " << shown.toStdString();
            if (at < 0)
                break;
        }
        if (!c.notTold.isEmpty())
            EXPECT_FALSE(shown.contains(c.notTold)) << shown.toStdString();
        // No failure may change the live base.
        EXPECT_EQ(TempProgramFolder::readFile(live()), liveBefore);
    }

    // The copy at close onto a full disk.
    state.DossierSauvegarde = elsewhere;
    state.Pos.QuitterRapide = 1;
    sv.expectMessageContaining(u("La copie des données dans le répertoire de sauvegarde a échoué"));
    {
        const auto disk = full();
        w.mnuQuitter->trigger();
    }
    sv.verifyAllShown();
    EXPECT_TRUE(sv.messages().last().text.contains(u("est plein : libérez-y de la place (videz la corbeille")))
        << sv.messages().last().text.toStdString();
    EXPECT_TRUE(sv.messages().last().text.endsWith(u(" : la copie sera faite à la prochaine fermeture du programme.")))
        << sv.messages().last().text.toStdString();
}
