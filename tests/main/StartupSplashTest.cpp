// The splash window: its load finds the data folder, its timer shows the main window once.
#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "platform/DataControl.h"
#include "platform/Database.h"
#include "tavelin/main/FrmDepart.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/MainLoadSteps.h"
#include "tavelin/main/TavelinState.h"

#include <QDir>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace tv::tavelin;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

namespace {

// Lets the splash's timer fire until the main window shows.
FrmTavelin *waitForMainWindow(FrmDepart &splash) {
    // Polls in 10 ms steps, at most 300 of them, so it waits at least the 3000 ms timer interval;
    // it returns mainWindow() even if that never became visible, for the caller to assert on.
    for (int waited = 0; waited < 3000 && !(splash.mainWindow() && splash.mainWindow()->isVisible()); waited += 10)
        QTest::qWait(10);
    return splash.mainWindow();
}

QStringList filesIn(const QString &folder) {
    // Only plain files, sorted by name, so a one-element list compares exactly and any extra file
    // fails the test.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(StartupSplash, ShowsTheMainWindowOnceItsTimerFiresAndAsksNothingOnAKnownDataFolder) {
    TempProgramFolder tmp;
    ScriptedServices sv;
    const QString data = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
    // The path is written in quotes and followed by CRLF, the same layout the first-start test
    // expects load to write.
    tmp.writeFile(tmp.programFile(QStringLiteral("CheminData.cfg")), "\"" + data.toUtf8() + "\"\r\n");
    tv::platform::createEmptyBase(data + QStringLiteral("/Tavelin.mdb"));
    {
        // One payslip row is added so the base holds data; the block closes this connection before
        // the splash opens the same file.
        SQLite::Database db((data + QStringLiteral("/Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
                "\"CongesMensuels\") VALUES ('DUPONT', 'Marie', '2004', 'MARS', 30, 0, 0)");
    }
    TavelinState state;
    // load looks for CheminData.cfg in this program folder.
    state.ProgramFolder = tmp.programFolder();

    FrmDepart splash(state, tmp.homeFolder());
    // After load, CheminData holds the folder read from the file, and the timer is set but not yet
    // running.
    ASSERT_TRUE(splash.load());
    EXPECT_EQ(state.CheminData, data);
    EXPECT_EQ(splash.Label3->text(), QStringLiteral("Version 1.11.2"));
    EXPECT_EQ(splash.Timer->interval(), 3000);
    EXPECT_FALSE(splash.Timer->isActive());

    // A screenshot is taken only when this variable names a folder; otherwise the step is skipped.
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(tv::test::saveScreenshot(&splash, folder + QStringLiteral("/frmdepart.png")));
    }

    // Showing the splash is what leads to the timer firing and the main window appearing.
    splash.show();
    ASSERT_NE(waitForMainWindow(splash), nullptr);
    EXPECT_TRUE(splash.mainWindow()->isVisible());
    // Once the main window is up, the splash is hidden and its timer has stopped, so the main
    // window is shown only once.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer->isActive());
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sv.pickers().isEmpty());
}

// The whole first start from an empty program folder holding only the shipped empty data base: the
// folder is picked, the data folder made, the copy becomes its data base, CheminData.cfg records it;
// the window manager's close leaves through the program's close; the next start asks nothing.
TEST(StartupSplash, FirstStartFromAnEmptyProgramFolderThenASecondStartAsksNothing) {
    TempProgramFolder tmp;
    // The program folder holds only the shipped empty copy and no CheminData.cfg, so load has to
    // ask for the data folder.
    tv::platform::createEmptyBase(tmp.programFile(QStringLiteral("Copie de Tavelin.mdb")));
    const QString documents = tmp.makeFolder(QStringLiteral("Utilisateur/Documents"));
    const QString data = documents + QStringLiteral("/DataCorbane/DataTavelin");
    {
        ScriptedServices sv;
        FrmDepart *shownSplash = nullptr;
        // Expectations follow the order the dialogs appear: two notices, the folder picker
        // answered with the documents folder, then the empty-base message.
        sv.expectMessageContaining(QStringLiteral("Pour fonctionner sous Linux,"));
        sv.expectMessageContaining(QStringLiteral("Sélectionnez uniquement le répertoire où seront enregistrées"));
        sv.expectFolder(documents);
        // The splash is gone before the empty base is explained.
        sv.expectMessage(messageBaseVide(), tv::test::Answer::Ok, [&shownSplash] {
            ASSERT_NE(shownSplash, nullptr);
            EXPECT_FALSE(shownSplash->isVisible());
        });
        TavelinState state;
        state.ProgramFolder = tmp.programFolder();
        FrmDepart splash(state, tmp.homeFolder());
        shownSplash = &splash;
        ASSERT_TRUE(splash.load());
        EXPECT_EQ(state.CheminData, data);
        // After load the copy has left the program folder; only the new CheminData.cfg remains
        // there.
        EXPECT_EQ(filesIn(tmp.programFolder()), QStringList{QStringLiteral("CheminData.cfg")});
        EXPECT_EQ(TempProgramFolder::readFile(tmp.programFile(QStringLiteral("CheminData.cfg"))),
                  QByteArray("\"") + data.toUtf8() + "\"\r\n");

        splash.show();
        FrmTavelin *main = waitForMainWindow(splash);
        ASSERT_NE(main, nullptr);
        // The copy now sits in the data folder under the name Tavelin.mdb.
        EXPECT_EQ(filesIn(data), QStringList{QStringLiteral("Tavelin.mdb")});
        EXPECT_TRUE(main->Data1->isDatabaseOpen());

        // close returns true, the base is closed and Pos.ini is written in the program folder.
        EXPECT_TRUE(main->close()); // the window manager's close, nothing being edited
        EXPECT_FALSE(main->Data1->isDatabaseOpen());
        EXPECT_TRUE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Pos.ini"))));
        // Fails if any expected dialog was never shown.
        sv.verifyAllShown();
    }

    // Fresh services with no expectations: the second start must find the data folder through the
    // CheminData.cfg written above.
    ScriptedServices sv;
    TavelinState state;
    state.ProgramFolder = tmp.programFolder();
    FrmDepart splash(state, tmp.homeFolder());
    ASSERT_TRUE(splash.load());
    EXPECT_EQ(state.CheminData, data);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sv.pickers().isEmpty());
}
