// The main window once the commands of the data base leave its list without a payslip: an archiving
// of the only year, a return from an archive to a base without payslips, a restore of a copy without
// payslips. Each leaves the window as the deletion of the last payslip does ("  FICHIER VIDE  ",
// nothing left of the payslip shown last, the commands that need one disabled), and payslips listed
// again give those commands back.
#include "ArchiveFixture.h"

#include "tavelin/main/ComputeBridge.h"
#include "support/Utf8.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <SQLiteCpp/Database.h>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::pickInChooser;

namespace {

using tv::test::u;

class EmptiedListTest : public tv::test::ArchiveWindowFixture {
protected:
    // Every payslip of the base at `path` of one year, complete and printed on the last day of that
    // year: an employment that ended years ago.
    static void keepOnlyYear(const QString &path, const char *year) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement others(db, "DELETE FROM \"Bulletin\" WHERE \"Annee\" <> ?");
        others.bind(1, year);
        others.exec();
        SQLite::Statement printed(db, "UPDATE \"Bulletin\" SET \"DateEdite\" = ?, \"PourcentHS\" = 25, "
                                      "\"BaseCSG\" = 97, \"PrelBase\" = 100, \"Smic\" = 8, \"HeureS\" = 0, "
                                      "\"Anciennete\" = 0, \"HeuresCP\" = '8'");
        printed.bind(1, std::string("31/12/") + year);
        printed.exec();
    }

    // The main window loaded on the data folder, its amounts computed as the program computes them.
    FrmTavelin &loadedAndComputed() {
        installerCalculBulletin(state);
        return loaded();
    }

    // What the window shows of the last payslip of 2002 (O'BRIEN, April), and its commands live.
    static void expectShowingApril2002(FrmTavelin &w) {
        EXPECT_EQ(w.FrameDate->text(), u("  MOIS DE AVRIL 2002  "));
        EXPECT_EQ(w.LblEdite->text(), u("Edité le 31/12/2002"));
        EXPECT_EQ(w.TxtHCP->text(), u("8"));
        EXPECT_FALSE(w.LblSalNetF->text().isEmpty());
        EXPECT_FALSE(w.LblSalBrut->text().isEmpty());
        for (QWidget *c : {static_cast<QWidget *>(w.CmdModifie), static_cast<QWidget *>(w.CmdSupprime),
                           static_cast<QWidget *>(w.CmdImprime), static_cast<QWidget *>(w.CmdFrame)})
            EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_TRUE(w.mnuURSSAF->isEnabled());
    }

    // The empty-file state: the heading says so, nothing of the payslip shown last is left, and no
    // command that needs a payslip can be pressed.
    static void expectEmptyFile(FrmTavelin &w, const char *after) {
        EXPECT_EQ(w.LstDate->count(), 0) << after;
        EXPECT_EQ(w.FrameDate->text(), u("  FICHIER VIDE  ")) << after;
        for (QLabel *l : {w.LblEdite, w.LblNom, w.LblPrenom, w.LblMontant, w.LblSalBrut, w.LblSalNet, w.LblSalNetF,
                          w.LblImpF, w.LblRetP, w.LblRetS, w.LblImpot, w.LblDateImpot})
            EXPECT_EQ(l->text(), QString()) << after << ": " << l->objectName().toStdString();
        EXPECT_EQ(w.TxtHeure->text(), QString()) << after;
        EXPECT_EQ(w.TxtHCP->text(), QString()) << after;
        EXPECT_FALSE(w.LblImpotAnnee->text().contains(u("2002"))) << after;
        for (QWidget *c : {static_cast<QWidget *>(w.CmdModifie), static_cast<QWidget *>(w.CmdSupprime),
                           static_cast<QWidget *>(w.CmdImprime), static_cast<QWidget *>(w.CmdFrame),
                           static_cast<QWidget *>(w.CmdDebut), static_cast<QWidget *>(w.CmdFin)})
            EXPECT_FALSE(c->isEnabled()) << after << ": " << c->objectName().toStdString();
        EXPECT_FALSE(w.mnuURSSAF->isEnabled()) << after;
        EXPECT_TRUE(w.CmdNouveau->isEnabled()) << after;
    }
};

} // namespace

TEST_F(EmptiedListTest, ArchivingTheOnlyYearThenAReturnFromItsArchiveLeaveAnEmptyFile) {
    keepOnlyYear(live(), "2002");
    FrmTavelin &w = loadedAndComputed();
    ASSERT_EQ(w.LstDate->count(), 4);
    expectShowingApril2002(w);

    sv.expectMessageContaining(u("L'archivage permettra de visualiser"));
    sv.expectInput(u("Indiquez l'année à archiver (format AAAA)"), "2002");
    sv.expectMessageContaining(u("Attention, action irréversible !"), Answer::Yes);
    sv.expectMessageContaining(u("Année 2002 archivée avec succès !"));
    w.mnuArchive->trigger();
    sv.verifyAllShown();
    expectEmptyFile(w, "the archiving");

    // The archive consulted: its payslips, and the commands that need one, come back.
    pickInChooser(dataFolder, "Archive_2002.bds");
    w.mnuConsulte->trigger();
    ASSERT_EQ(w.LstDate->count(), 4);
    expectShowingApril2002(w);

    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.mnuRevenir->trigger();
    expectEmptyFile(w, "the return");

    // A click on a command left enabled has nothing to say: the new payslip is the way on.
    EXPECT_TRUE(w.CmdVoir->isEnabled());
    sv.expectMessage(u("Pas de bulletin enregistré !"));
    w.CmdVoir->click();
}

TEST_F(EmptiedListTest, RestoringACopyWithoutPayslipsLeavesAnEmptyFile) {
    keepOnlyYear(live(), "2002");
    const QString copy = QDir(elsewhere).filePath("Tavelin_20240101.mdb");
    makeThreeYearBase(copy);
    {
        SQLite::Database db(copy.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM \"Bulletin\"");
    }
    FrmTavelin &w = loadedAndComputed();
    expectShowingApril2002(w);

    sv.expectMessageContaining(u("Ce menu vous permet de restaurer vos données sauvegardées,"), Answer::Yes);
    sv.expectMessageContaining(u("Sélectionnez le ficher de saugarde"));
    sv.expectMessageContaining(u("Le fichier de données en place va être détruit et remplacé."), Answer::Yes);
    sv.expectMessageContaining(u("L'enregistrement du premier bulletin vous permettra"));
    sv.expectMessage(u("Vos données ont été restaurées avec succès !"));
    pickInChooser(elsewhere, "Tavelin_20240101.mdb");
    w.mnuRestaure->trigger();
    sv.verifyAllShown();
    expectEmptyFile(w, "the restore");
}
