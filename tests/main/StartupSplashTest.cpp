// The splash window: its load finds the data folder, its timer shows the main window once.
#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "platform/Database.h"
#include "tavelin/main/FrmDepart.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/TavelinState.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace tv::tavelin;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

TEST(StartupSplash, ShowsTheMainWindowOnceItsTimerFiresAndAsksNothingOnAKnownDataFolder) {
    TempProgramFolder tmp;
    ScriptedServices sv;
    const QString data = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
    tmp.writeFile(tmp.programFile(QStringLiteral("CheminData.cfg")), "\"" + data.toUtf8() + "\"\r\n");
    tv::platform::createEmptyBase(data + QStringLiteral("/Tavelin.mdb"));
    {
        SQLite::Database db((data + QStringLiteral("/Tavelin.mdb")).toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO \"Bulletin\" (\"Nom\", \"Prenom\", \"Annee\", \"Mois\", \"Heure\", \"Conges\", "
                "\"CongesMensuels\") VALUES ('DUPONT', 'Marie', '2004', 'MARS', 30, 0, 0)");
    }
    TavelinState state;
    state.ProgramFolder = tmp.programFolder();

    FrmDepart splash(state, tmp.homeFolder());
    ASSERT_TRUE(splash.load());
    EXPECT_EQ(state.CheminData, data);
    EXPECT_EQ(splash.Label3->text(), QStringLiteral("Version 1.11.2"));
    EXPECT_EQ(splash.Timer->interval(), 3000);
    EXPECT_FALSE(splash.Timer->isActive());

    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(tv::test::saveScreenshot(&splash, folder + QStringLiteral("/frmdepart.png")));
    }

    splash.show();
    for (int waited = 0; waited < 3000 && !(splash.mainWindow() && splash.mainWindow()->isVisible()); waited += 10)
        QTest::qWait(10);
    ASSERT_NE(splash.mainWindow(), nullptr);
    EXPECT_TRUE(splash.mainWindow()->isVisible());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.Timer->isActive());
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sv.pickers().isEmpty());
}
