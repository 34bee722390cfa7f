// After each warning of the main window the cursor is back in the box the warning names, and what
// the user types next lands there. The boxes open as real windows (the main window loses the
// activation and gets it back once the box has closed), as the program's own boxes do.
#include "RoadFixture.h"

#include "tavelin/main/road/EditStates.h"

#include <QCheckBox>
#include <QTest>

#include <functional>

using namespace tv::tavelin;

namespace {

struct Warning {
    const char *name;
    bool newPayslip = false;                   // a new payslip of DUPONT; otherwise DUPONT's March 2004 modified
    std::function<void(FrmTavelin &)> provoke; // the keys or the click that bring the warning
    QStringList messages;                      // the boxes shown, in order (each by a part of its text)
    const char *box;                           // the box the warnings name
    const char *typed;
    const char *expected; // the box's text once typed
};

// Gives `box` the focus as a click would, types `text` in place of its text, then leaves it with Tab.
void typeThenTab(QLineEdit *box, const QString &text) {
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

const QString kNotANumber = QString::fromUtf8("Vous avez entré une valeur non numérique !");

const Warning kWarnings[] = {
    {"WageNotANumber",
     false,
     [](FrmTavelin &f) { typeThenTab(f.TxtPrix, "abc"); },
     {kNotANumber},
     "TxtPrix",
     "12.5",
     "12,5"},
    {"HoursLeftEmpty",
     false,
     [](FrmTavelin &f) { typeThenTab(f.TxtHeure, ""); },
     {QString::fromUtf8("Indiquez en premier lieu le nombre d'heures travaillées.")},
     "TxtHeure",
     "20",
     "20"},
    {"HoursNotANumber",
     false,
     [](FrmTavelin &f) { typeThenTab(f.TxtHeure, "vingt"); },
     {kNotANumber, QString::fromUtf8("Indiquez en premier lieu")},
     "TxtHeure",
     "21",
     "21"},
    {"CsgRateLeftEmpty",
     false,
     [](FrmTavelin &f) {
         f.CmdFrame->click(); // the rates sheet open
         typeThenTab(f.TxtCSG, "");
     },
     {kNotANumber},
     "TxtCSG",
     "9.2",
     "9,2"},
    {"LeaveNotANumber",
     false,
     [](FrmTavelin &f) {
         f.ChkCP->click();
         typeThenTab(f.TxtHCP, "huit");
     },
     {QString::fromUtf8("Inscrivez uniquement le nombre d'heures (ou de jours) de congés payés !")},
     "TxtHCP",
     "8",
     "8"},
    {"LeaveMissingAtSave",
     false,
     [](FrmTavelin &f) {
         f.ChkCP->click();
         f.TxtHCP->clear();
         f.CmdEnrMod->click();
     },
     {QString::fromUtf8("Vous devez indiquer le nombre d'heures (ou de jours) de congés payés !")},
     "TxtHCP",
     "16",
     "16"},
    {"RateRefusedAtSave",
     false,
     [](FrmTavelin &f) {
         f.TxtS[1]->setText("6x55"); // never checked by its box: the sheet stayed closed
         f.CmdEnrMod->click();
     },
     {QString::fromUtf8("Taux salarial de la ligne « Vieillesse » : « 6x55 »")},
     "TxtS(1)",
     "6.55",
     "6,55"},
    {"WageMissingAtTheModificationSave",
     false,
     [](FrmTavelin &f) {
         f.TxtPrix->clear();
         f.CmdEnrMod->click();
     },
     {QStringLiteral("Vous devez indiquer le tarif horaire !")},
     "TxtPrix",
     "11",
     "11"},
    {"WageNoughtAtTheNewPayslipSave",
     true,
     [](FrmTavelin &f) {
         f.TxtPrix->setText("0");
         f.CmdEnrBul->click();
     },
     {QStringLiteral("Vous devez indiquer le tarif horaire !")},
     "TxtPrix",
     "11",
     "11"},
};

class WarningFocus : public tv::test::RoadFixture, public ::testing::WithParamInterface<Warning> {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        sv.showBoxesAsWindows();
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        fillWholeList();
        show("DUPONT 03/2004");
    }
};

} // namespace

TEST_P(WarningFocus, WhatIsTypedAfterTheWarningLandsInTheBoxItNames) {
    const Warning &w = GetParam();
    if (w.newPayslip) {
        chooseEmployee("Opt1");
        chooseMonth("2024");
        frm->CmdNouveau->click();
        ASSERT_TRUE(state.NouveauEnCours);
        frm->TxtHeure->setText("20");
    } else {
        frm->CmdModifie->click();
        ASSERT_TRUE(state.ModifEnCours);
    }
    frm->activateWindow(); // back from the road's dialogs, as the window manager gives it back
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    for (const QString &m : w.messages)
        sv.expectMessageContaining(m);
    w.provoke(*frm);
    sv.verifyAllShown();

    // The box has closed: the main window is the active window again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return frm->isActiveWindow(); }, 2000));
    QTest::qWait(20);
    auto *box = frm->findChild<QLineEdit *>(QString::fromLatin1(w.box));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName().toStdString(), box->objectName().toStdString());
    QTest::keyClicks(focus, QString::fromLatin1(w.typed));
    EXPECT_EQ(box->text().toStdString(), w.expected);
}

INSTANTIATE_TEST_SUITE_P(MainWindowWarnings, WarningFocus, ::testing::ValuesIn(kWarnings),
                         [](const ::testing::TestParamInfo<Warning> &info) { return std::string(info.param.name); });
