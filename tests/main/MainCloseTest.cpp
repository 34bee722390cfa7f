// The close of the main window: the dated copy of the data base, Pos.ini, the closing effect, the
// return from a consulted archive, and the failures that must lose nothing.
#include "support/MainWindowFixture.h"

#include "common/OptionFiles.h"
#include "platform/ConsultationCopy.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/XpButton.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/MainClose.h"
#include "tavelin/main/archives/ConsultedArchive.h"
#include "support/Utf8.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <memory>

using namespace tv::tavelin;
using tv::test::TempProgramFolder;

namespace {

using tv::test::u;

class MainCloseTest : public tv::test::MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        makeBackupFolder();
    }

    // A data base holding `employees` employees and one payslip.
    void makeBase(const QString &path, int employees) {
        tv::platform::createEmptyBase(path);
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        for (int i = 0; i < employees; ++i) {
            SQLite::Statement insert(db, "INSERT INTO \"Salarié\" (\"Nom\", \"Prenom\") VALUES (?, 'Marie')");
            insert.bind(1, "NOM" + std::to_string(i));
            insert.exec();
        }
        db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
                "\"CongesMensuels\") VALUES ('NOM0', 'Marie', '2004', 'MARS', 30, 0, 0)");
    }

    static int employeesIn(const QString &path) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT COUNT(*) FROM \"Salarié\"").getInt();
    }

    // Every record of the three tables, as text.
    static std::string recordsIn(const QString &path) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        std::string all;
        for (const char *table : {"\"Bulletin\"", "\"Salarié\"", "\"Employeur\""}) {
            SQLite::Statement q(db, std::string("SELECT * FROM ") + table + " ORDER BY rowid");
            while (q.executeStep()) {
                for (int i = 0; i < q.getColumnCount(); ++i)
                    all += q.getColumn(i).getString() + "|";
                all += "\n";
            }
        }
        return all;
    }

    tv::PosIni posIni() const {
        tv::PosIni pos;
        pos.VitesseEffacement = -1;
        EXPECT_TRUE(tv::readPosIni(tmp.programFolder(), pos));
        return pos;
    }
};

} // namespace

TEST_F(MainCloseTest, TheCloseCopiesTheBaseUnderTodaysNameWritesPosIniAndPlaysTheEffect) {
    makeBase(dataFile(QStringLiteral("Tavelin.mdb")), 2);
    TempProgramFolder::writeFile(backupFile(), "copie plus ancienne du jour");
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    state.DossierSauvegarde = backup;
    w.move(100, 50);
    w.show();
    ASSERT_TRUE(w.Data1->isDatabaseOpen());

    w.unload();

    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Data1->isDatabaseOpen());
    EXPECT_FALSE(w.Data2->isDatabaseOpen());
    // The day's copy replaced the earlier one, whole and readable, and nothing else is left there.
    EXPECT_EQ(QDir(backup).entryList(QDir::Files), QStringList{QStringLiteral("Tavelin_20240315.mdb")});
    EXPECT_EQ(employeesIn(backupFile()), 2);
    // A copy taken through the engine: every record as in the base (the file header's change counter
    // is the copy's own).
    EXPECT_EQ(recordsIn(backupFile()), recordsIn(dataFile(u("Tavelin.mdb"))));

    const tv::PosIni pos = posIni();
    EXPECT_EQ(pos.PosGauche, tv::Decimal(1500));
    EXPECT_EQ(pos.PosHaut, tv::Decimal(750));
    EXPECT_EQ(pos.MemorisePosition, 0);
    EXPECT_EQ(pos.QuitterRapide, 0);
    EXPECT_EQ(pos.VitesseEffacement, 10);
    EXPECT_TRUE(TempProgramFolder::readFile(tmp.programFile(u("Pos.ini"))).endsWith("\r\n"));

    // The tinted-desktop effect: its caption, 2 s, every control and menu entry hidden, 1.5 s.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("    Fin et déchargement de Tavelin"));
    EXPECT_EQ(sv.pauses(), (QList<int>{2000, 1500}));
    EXPECT_TRUE(w.CmdNouveau->isHidden());
    EXPECT_TRUE(w.LstDate->isHidden());
    EXPECT_FALSE(w.mnuQuitter->isVisible());
    // The empty window still shows the tinted picture: its client area is not one of the controls.
    EXPECT_FALSE(w.centralWidget()->isHidden());
}

TEST_F(MainCloseTest, QuickExitWithoutBackupFolderOnlyWritesPosIni) {
    makeBase(dataFile(QStringLiteral("Tavelin.mdb")), 1);
    FrmTavelin &w = window();
    ASSERT_EQ(w.load(), FrmTavelin::LoadResult::Ready);
    state.Pos.QuitterRapide = 1;
    state.Pos.MemorisePosition = 1;
    state.Pos.VitesseEffacement = 0; // a damaged value is written back as it was read
    const QString title = w.windowTitle();

    w.unload();

    EXPECT_TRUE(QDir(backup).isEmpty());
    EXPECT_TRUE(sv.pauses().isEmpty());
    EXPECT_EQ(w.windowTitle(), title);
    const tv::PosIni pos = posIni();
    EXPECT_EQ(pos.MemorisePosition, 1);
    EXPECT_EQ(pos.QuitterRapide, 1);
    EXPECT_EQ(pos.VitesseEffacement, 0);
}

TEST_F(MainCloseTest, AFailingCopyKeepsTheEarlierCopySaysSoAndLetsNoUserEventRun) {
    // The data base cannot be read: a folder stands where it should be.
    QDir().mkpath(dataFile(QStringLiteral("Tavelin.mdb")));
    TempProgramFolder::writeFile(backupFile(), "copie de ce matin");
    state.DossierSauvegarde = backup;
    state.Pos.QuitterRapide = 1;
    FrmTavelin &w = window();
    w.show();
    int clicks = 0;
    QObject::connect(w.CmdFocus, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::mouseClick(w.CmdFocus, Qt::LeftButton);
    ASSERT_EQ(clicks, 1); // before the close, the click runs

    int boxClicks = 0;
    sv.expectMessageContaining(u("La copie des données dans le répertoire de sauvegarde a échoué"),
                               tv::test::Answer::Ok, [&] {
                                   // The user clicks the window while the box is up: the data bases
                                   // are closed, nothing runs. The box itself still takes its click.
                                   QTest::mouseClick(w.CmdFocus, Qt::LeftButton);
                                   QTest::keyClick(w.CmdFocus, Qt::Key_Space);
                                   QPushButton ok(QStringLiteral("OK"));
                                   QObject::connect(&ok, &QPushButton::clicked, [&boxClicks] { ++boxClicks; });
                                   ok.show();
                                   QTest::mouseClick(&ok, Qt::LeftButton);
                               });
    w.unload();

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(boxClicks, 1);
    EXPECT_TRUE(sv.messageTexts().last().contains(backupFile()));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files), QStringList{QStringLiteral("Tavelin_20240315.mdb")});
    EXPECT_EQ(TempProgramFolder::readFile(backupFile()), "copie de ce matin");
    EXPECT_EQ(posIni().QuitterRapide, 1); // the close went on
}

TEST_F(MainCloseTest, ClosingWhileAnArchiveIsConsultedReturnsToTheLiveBaseBeforeTheCopy) {
    makeBase(dataFile(QStringLiteral("Tavelin.mdb")), 3); // the live data base
    const QString copy = tv::platform::consultationCopyPath(state.CheminData);
    makeBase(copy, 1); // the copy of the archive being consulted
    state.DossierSauvegarde = backup;
    state.Pos.QuitterRapide = 1;
    FrmTavelin &w = window();
    montreArchive(w, state, QStringLiteral("Archive_2002.bds"), copy);

    sv.expectMessage(u("Il faut d'abord revenir à l'année en cours !"));
    sv.expectMessage(u("Retour à l'année en cours réalisé."));
    w.unload();

    EXPECT_FALSE(w.mnuRevenir->isEnabled());
    EXPECT_TRUE(w.mnuArchive->isEnabled());
    EXPECT_FALSE(TempProgramFolder::exists(copy));
    EXPECT_EQ(employeesIn(dataFile(QStringLiteral("Tavelin.mdb"))), 3);
    EXPECT_EQ(employeesIn(backupFile()), 3);
}

TEST(MainCloseSteps, FadeOpacitiesAndBackupName) {
    const QList<int> by10 = fadeOpacities(10);
    EXPECT_EQ(by10.size(), 26);
    EXPECT_EQ(by10.first(), 255);
    EXPECT_EQ(by10.last(), 5);
    EXPECT_EQ(fadeOpacities(50), (QList<int>{255, 205, 155, 105, 55, 5}));
    EXPECT_EQ(fadeOpacities(5).size(), 52);
    EXPECT_EQ(fadeOpacities(5).last(), 0);
    EXPECT_EQ(fadeOpacities(0), by10); // a damaged step still ends
    EXPECT_EQ(fadeOpacities(-3), by10);
    EXPECT_EQ(backupFileName(QDate(2025, 3, 5)), QStringLiteral("Tavelin_20250305.mdb"));
}
