// The main window's activation driven as the program lives it: real dialogs of the program and the
// boxes of the services shown as windows, the main window given the activation back as the window
// manager does. The activation runs each time a dialog of the program closes, never after a message
// box; the CSG notice shows when the new-payslip dialog closes; and the rates sheet that the road
// opens for a new employee leaves no hidden box to type into.
#include "RoadFixture.h"

#include "tavelin/main/rates/RatesSheet.h"

#include "platform/Services.h"
#include "platform/Twips.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>

using namespace tv::tavelin;

namespace {

class MainActivation : public tv::test::RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        sv.showBoxesAsWindows();
        frm->FrameTaux->move(0, tv::platform::twipsToPixels(830)); // over the main panel, as the load puts it
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get())); // its first activation
        fillWholeList();
        show("DUPONT 03/2004");
    }

    void backToTheMainWindow() {
        QTest::qWait(5);
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        QTest::qWait(5);
    }

    void aboutBox() {
        driver.on(QStringLiteral("FrmAPROPOS"), [](QWidget *w) { w->close(); });
        frm->mnuAPropos->trigger();
        backToTheMainWindow();
    }
};

} // namespace

TEST_F(MainActivation, RunsEachTimeADialogOfTheProgramClosesNeverAfterAMessageBox) {
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        frm->TxtRDS->setText(QStringLiteral("0,5"));
        ASSERT_NO_FATAL_FAILURE(aboutBox());
        EXPECT_EQ(frm->TxtRDS->text(), "0,50");
    }

    frm->CmdModifie->click();
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    frm->TxtRDS->setText(QStringLiteral("0,5"));
    {
        // The program's own message box, as the desktop shows it: "Quitter" refused.
        const tv::platform::Services scripted = tv::platform::services();
        tv::platform::installQtServices(QStringLiteral("Tavelin"));
        tv::platform::Services withRealBoxes = scripted;
        withRealBoxes.messages = tv::platform::services().messages;
        tv::platform::setServices(withRealBoxes);
        bool shown = false;
        driver.on(
            QString(),
            [&shown](QWidget *w) {
                shown = true;
                static_cast<QMessageBox *>(w)->accept();
            },
            [](QWidget *w) { // answered once it is the active window
                return qobject_cast<QMessageBox *>(w) && QGuiApplication::focusWindow() == w->windowHandle();
            });
        frm->mnuQuitter->trigger();
        tv::platform::setServices(scripted);
        EXPECT_TRUE(shown);
    }
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    EXPECT_EQ(frm->TxtRDS->text(), "0,5");
}

TEST_F(MainActivation, TheCsgNoticeShowsWhenTheNewPayslipDialogCloses) {
    chooseEmployee("Opt1");
    sv.expectInput(QStringLiteral("Tavelin de l'année :"), QStringLiteral("2024"));
    driver.on(
        QStringLiteral("FrmNouveau"),
        [this](QWidget *w) {
            state.Calcul.AvertissementCSG = 1; // as a computation asks for it
            static_cast<FrmNouveau *>(w)->CmdExit->click();
        },
        [](QWidget *w) { return static_cast<FrmNouveau *>(w)->LblAnnee->isVisible(); });
    sv.expectMessageContaining(QStringLiteral("ATTENTION"));
    frm->CmdNouveau->click();
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    sv.verifyAllShown();
    EXPECT_EQ(state.Calcul.AvertissementCSG, 2);
    ASSERT_NO_FATAL_FAILURE(aboutBox()); // once per run
    EXPECT_EQ(sv.messages().size(), 1);
}

// A new employee's first payslip: "Vérifiez les taux de cotisation ..." and the road ends with the
// rates sheet over the main panel. The hours box under it does not take the focus: a key typed then
// changes no box the user cannot see.
TEST_F(MainActivation, TheSheetOpenedForANewEmployeeLeavesNoHiddenBoxToTypeInto) {
    listPick = {"MARTIN", "Paul", "Nice", "1 70 07 06 555 666", "150", "Cuisine", "", "01/01/2010"};
    chooseEmployee("Opt2");
    chooseMonth("2024");
    sv.expectMessage(QString::fromUtf8("Vérifiez les taux de cotisation pour ce nouveau salarié."));
    frm->CmdNouveau->click();
    sv.verifyAllShown();
    ASSERT_TRUE(rates::feuilleOuverte(*frm));
    ASSERT_EQ(frm->TxtHeure->text(), "30");
    // The control the window gives the focus back to.
    EXPECT_FALSE(rates::couverteParLaFeuille(*frm, frm->focusWidget()))
        << frm->focusWidget()->objectName().toStdString();
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());

    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(rates::couverteParLaFeuille(*frm, focus)) << focus->objectName().toStdString();
    QTest::keyClicks(focus, QStringLiteral("4"));
    EXPECT_EQ(frm->TxtHeure->text(), "30");

    // The sheet closed, the hours box takes the focus and what is typed shows there.
    frm->CmdFrame->click();
    EXPECT_EQ(QApplication::focusWidget(), frm->TxtHeure);
    QTest::keyClicks(frm->TxtHeure, QStringLiteral("4"));
    EXPECT_EQ(frm->TxtHeure->text(), "4");
}
