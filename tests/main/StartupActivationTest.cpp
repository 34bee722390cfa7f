// The activation of the main window: number formats of the rate and money boxes, the read-me once
// after an installation or update, the CSG warning once per run.
#include "support/ScriptedServices.h"
#include "support/TempProgramFolder.h"

#include "common/FrenchText.h"
#include "platform/XpButton.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/MainActivation.h"
#include "tavelin/main/options/FrmAide.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace tv::tavelin;
using tv::test::ScriptedServices;
using tv::test::TempProgramFolder;

TEST(StartupActivation, RateFormat) {
    const struct {
        const char *typed, *shown;
    } cases[] = {
        {"0,125", "0,125"}, {"3", "3,00"},    {"12,5", "12,50"}, {"0,1234", "0,123"},
        {"0,5", "0,50"},    {"7,12", "7,12"}, {"", ""},          {"abc", "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tv::formatRateText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
}

TEST(StartupActivation, FormatsTheBoxesOpensTheReadMeOnceAndWarnsOnce) {
    TempProgramFolder tmp;
    ScriptedServices sv;
    TavelinState state;
    state.ProgramFolder = tmp.programFolder();
    state.CheminData = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
    const QString readMe = tmp.programFile(QStringLiteral("Lisez-moi.txt"));
    tmp.writeText(readMe, QStringLiteral("À lire"));
    tmp.writeText(tmp.programFile(QStringLiteral("Mivrane")), QStringLiteral("programme"));
    state.MiseAJourInstallee = 1;
    state.Calcul.AvertissementCSG = 1;

    FrmTavelin w(state);
    w.TxtP[3]->setText(QStringLiteral("0,125"));
    w.TxtP[4]->setText(QStringLiteral("3"));
    w.TxtP[5]->setText(QStringLiteral("0,1234"));
    w.TxtS[12]->setText(QString());
    w.TxtPrix->setText(QString());
    w.TxtRDS->setText(QStringLiteral("0,5"));
    w.TxtRetPatF->setText(QStringLiteral("12"));

    sv.expectMessage(
        QStringLiteral(
            "ATTENTION\n__________\n\n Les bulletins enregistrés depuis et après mars 2009, avec une version "
            "antérieure "
            "à la 1.9.3,\net intégrant la cotisation patronale PREVOYANCE au calcul de la base de la CSG, devront être "
            "recalculés (modifiés),\nen raison dela modification de procédure pour cette intégration."),
        tv::test::Answer::Ok, [&sv] {
            // The read-me comes after the notice: opened before, it would end behind the main window,
            // which gets the activation back when the notice closes.
            EXPECT_TRUE(sv.openedDocuments().isEmpty());
        });
    activateMainWindow(w, state);

    EXPECT_EQ(w.TxtP[3]->text(), QStringLiteral("0,125"));
    EXPECT_EQ(w.TxtP[4]->text(), QStringLiteral("3,00"));
    EXPECT_EQ(w.TxtP[5]->text(), QStringLiteral("0,123"));
    EXPECT_EQ(w.TxtS[12]->text(), QString());
    EXPECT_EQ(w.TxtPrix->text(), QString());
    EXPECT_EQ(w.TxtRDS->text(), QStringLiteral("0,50"));
    EXPECT_EQ(w.TxtRetPatF->text(), QStringLiteral("12,00"));
    EXPECT_EQ(sv.openedDocuments(), QStringList{readMe});
    EXPECT_FALSE(TempProgramFolder::exists(tmp.programFile(QStringLiteral("Mivrane"))));
    EXPECT_EQ(state.MiseAJourInstallee, 0);
    EXPECT_EQ(state.Calcul.AvertissementCSG, 2);
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().first().icon, tv::test::Icon::Information);
    EXPECT_EQ(w.Img->backColor(), QColor(230, 190, 160));

    // A dialog closes: the window is active again, and neither the read-me nor the warning return.
    activateMainWindow(w, state);
    EXPECT_EQ(sv.openedDocuments().size(), 1);
    EXPECT_EQ(sv.messages().size(), 1);
}

// On a desktop without a program for text files (no opener, or one that ends with an error), the
// read-me shows in the program's help window, as "Lisez moi" of the help menu shows it.
TEST(StartupActivation, ReadMeInTheHelpWindowWhenTheDesktopCannotOpenIt) {
    for (const bool failsLater : {false, true}) {
        SCOPED_TRACE(failsLater ? "opener ending with an error" : "no opener");
        TempProgramFolder tmp;
        ScriptedServices sv;
        sv.setOpenDocumentResult(false, failsLater);
        TavelinState state;
        state.ProgramFolder = tmp.programFolder();
        state.CheminData = tmp.makeFolder(QStringLiteral("Utilisateur/DataCorbane/DataTavelin"));
        tmp.writeText(tmp.programFile(QStringLiteral("Lisez-moi.txt")), QStringLiteral("Nouveautés de la version"));
        state.MiseAJourInstallee = 1;

        FrmTavelin w(state);
        activateMainWindow(w, state);

        auto *aide = w.findChild<tv::tavelin::options::FrmAide *>(QStringLiteral("FrmAide"));
        ASSERT_NE(aide, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([aide] { return aide->isVisible(); }, 2000));
        EXPECT_EQ(aide->TxtAide->toPlainText(), QStringLiteral("Nouveautés de la version"));
        EXPECT_TRUE(sv.messages().isEmpty());
        EXPECT_EQ(state.MiseAJourInstallee, 0);
    }
}
