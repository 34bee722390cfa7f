// The boxes of the main window on the real commands of a modification, with the boxes of the services
// and the program's dialogs shown as windows: what is half typed survives a message box, another
// program's window and a program dialog; no key reaches a box the rates sheet covers; Alt with a letter
// nothing carries types nothing, and Alt alone leaves the box as it is; a rate emptied and never left
// is stored as 0.
#include "RatesFixture.h"
#include "support/ModalDriver.h"

#include "tavelin/main/options/FrmAide.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <tuple>

using namespace tv::tavelin;

namespace {

const QString kNonNumerique = QString::fromUtf8("Vous avez entré une valeur non numérique !");

// What comes between the half value and the next key.
enum class Between {
    MessageBox,    // "Quitter" refused while a payslip is modified
    OtherProgram,  // another program's window takes the activation, then gives it back
    ProgramDialog, // "? > A propos ...", a dialog of the program
};

class FocusTyping : public tv::test::RatesFixture {
protected:
    void SetUp() override {
        RatesFixture::SetUp();
        sv.showBoxesAsWindows();
        frm->show();
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        frm->CmdModifie->click();
        ASSERT_TRUE(state.ModifEnCours);
        sv.clearRecords();
    }

    QLineEdit *box(const char *name) const { return frm->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    // A click into the box, its text erased, then `text` typed.
    void clickAndType(QLineEdit *b, const QString &text) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        QTest::qWait(5);
        ASSERT_TRUE(b->hasFocus()) << b->objectName().toStdString();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, text);
    }

    // The main window given the activation back, as the window manager does once the window that
    // held it has gone.
    void backToTheMainWindow() {
        QTest::qWait(5);
        frm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        QTest::qWait(5);
    }

    void between(Between what) {
        switch (what) {
        case Between::MessageBox:
            sv.expectMessageContaining(QStringLiteral("Vous devez enregistrer votre travail."));
            frm->mnuQuitter->trigger();
            sv.verifyAllShown();
            sv.clearRecords();
            break;
        case Between::OtherProgram: {
            QWindow other;
            other.resize(200, 100);
            other.show();
            other.requestActivate();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            other.hide();
            break;
        }
        case Between::ProgramDialog: {
            tv::test::ModalDriver driver;
            driver.on(QStringLiteral("FrmAPROPOS"), [](QWidget *w) { w->close(); });
            frm->mnuAPropos->trigger();
            break;
        }
        }
        backToTheMainWindow();
    }

    // Alt with a key, as the keyboard sends it to the window: the access keys and menus first.
    void altKey(Qt::Key key) { QTest::keyClick(frm->windowHandle(), key, Qt::AltModifier); }

    // The key typed where the focus is.
    void typeWhereTheFocusIs(const QString &key) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, key);
    }
};

// A box of the main window holding half a value, "12,".
struct HalfValue {
    const char *name;
    const char *box;
    const char *afterDialog; // its text after a program dialog (the activation formats the money and rates)
};
const HalfValue kBoxes[] = {
    {"Wage", "TxtPrix", "12,00"},
    {"Hours", "TxtHeure", "12,"},
    {"Rate", "TxtS(3)", "12,00"},
    {"Leave", "TxtHCP", "12,"},
};

using HalfValueCase = std::tuple<HalfValue, Between>;

std::string caseName(const ::testing::TestParamInfo<HalfValueCase> &info) {
    static const char *const between[] = {"MessageBox", "OtherProgram", "ProgramDialog"};
    return std::string(std::get<0>(info.param).name) + between[int(std::get<1>(info.param))];
}

class HalfValueKept : public FocusTyping, public ::testing::WithParamInterface<HalfValueCase> {};

} // namespace

// After a message box or another program's window the key completes the value. After a program
// dialog the window's activation gives the focus to the focus button: the value is kept (as the
// activation formats it), and the key reaches no box.
TEST_P(HalfValueKept, TheNextKeyCompletesItNeverReplacesIt) {
    const auto &[c, what] = GetParam();
    QLineEdit *b = box(c.box);
    ASSERT_NE(b, nullptr);
    if (frm->FrameTaux->isAncestorOf(b))
        frm->CmdFrame->click();
    if (b == frm->TxtHCP)
        frm->ChkCP->click();
    ASSERT_NO_FATAL_FAILURE(clickAndType(b, QStringLiteral("12,")));
    ASSERT_EQ(b->text(), "12,");

    ASSERT_NO_FATAL_FAILURE(between(what));
    ASSERT_NO_FATAL_FAILURE(typeWhereTheFocusIs(QStringLiteral("5")));

    const bool dialog = what == Between::ProgramDialog;
    EXPECT_EQ(b->text().toStdString(), dialog ? c.afterDialog : "12,5");
    EXPECT_EQ(QApplication::focusWidget(), dialog ? static_cast<QWidget *>(frm->CmdFocus) : b);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(MainWindowBoxes, HalfValueKept,
                         ::testing::Combine(::testing::ValuesIn(kBoxes),
                                            ::testing::Values(Between::MessageBox, Between::OtherProgram,
                                                              Between::ProgramDialog)),
                         caseName);

// A box entered by the user still selects its whole text, and a box refused by its check still has
// its text selected when the focus comes back, whatever way the window got the activation back.
TEST_F(FocusTyping, EnteringABoxAndItsFocusBackAfterARefusalSelectTheText) {
    frm->TxtPrix->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(frm->TxtPrix->selectedText(), frm->TxtPrix->text());

    frm->CmdFrame->click();
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtP[2], QStringLiteral("1x")));
    sv.expectMessage(kNonNumerique);
    frm->TxtS[2]->setFocus(Qt::TabFocusReason);
    sv.verifyAllShown();
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    EXPECT_EQ(QApplication::focusWidget(), frm->TxtP[2]);
    ASSERT_NO_FATAL_FAILURE(typeWhereTheFocusIs(QStringLiteral("7")));
    EXPECT_EQ(frm->TxtP[2]->text(), "7"); // "0" written by the check, replaced
}

// The hours emptied, the rates sheet opened over them with Alt+V, then "Enregistrer": the warning
// names the hours, so the sheet closes and what is typed lands in the hours box the user sees.
TEST_F(FocusTyping, AWarningNamingABoxTheSheetCoversClosesTheSheet) {
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtHeure, QString()));
    altKey(Qt::Key_V);
    ASSERT_TRUE(QTest::qWaitFor([this] { return rates::feuilleOuverte(*frm); }, 2000)); // a moment later
    EXPECT_FALSE(rates::couverteParLaFeuille(*frm, QApplication::focusWidget()));
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();

    sv.expectMessage(QString::fromUtf8("Vous devez indiquer le nombre d'heures travaillées !"));
    frm->CmdEnrMod->click();
    sv.verifyAllShown();
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    EXPECT_FALSE(rates::feuilleOuverte(*frm));
    EXPECT_EQ(QApplication::focusWidget(), frm->TxtHeure);
    ASSERT_NO_FATAL_FAILURE(typeWhereTheFocusIs(QStringLiteral("4")));
    EXPECT_EQ(frm->TxtHeure->text(), "4");
}

// With the sheet open, the focus never rests on a box it covers: Tab and Backtab pass over them, and
// a box that held the focus when the sheet opened gives it up.
TEST_F(FocusTyping, NoCoveredBoxHoldsTheFocus) {
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtPrix, QStringLiteral("11")));
    frm->CmdFrame->click();
    EXPECT_FALSE(rates::couverteParLaFeuille(*frm, QApplication::focusWidget()));
    EXPECT_EQ(frm->TxtPrix->text(), "11");

    frm->TxtRetSalF->setFocus(Qt::MouseFocusReason);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i < 80; ++i) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            auto *typed = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (typed)
                ASSERT_FALSE(rates::couverteParLaFeuille(*frm, typed)) << typed->objectName().toStdString();
        }
    }
    // A program's focus move to a covered box is skipped.
    frm->TxtHeure->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(QApplication::focusWidget(), frm->TxtHeure);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
}

// Alt with a letter that no enabled control or menu carries types nothing ("&Modifier bulletin" is
// disabled while a payslip is modified); Alt with the letter of an enabled control still clicks it.
TEST_F(FocusTyping, AltWithALetterNothingCarriesTypesNothing) {
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtHeure, QStringLiteral("0")));
    for (Qt::Key key : {Qt::Key_M, Qt::Key_K, Qt::Key_5}) {
        altKey(key);
        EXPECT_EQ(frm->TxtHeure->text(), "0") << key;
    }
    QTest::keyClick(frm->TxtHeure, Qt::Key_9);
    EXPECT_EQ(frm->TxtHeure->text(), "09");
    altKey(Qt::Key_V);
    EXPECT_TRUE(QTest::qWaitFor([this] { return rates::feuilleOuverte(*frm); }, 2000));
}

// Alt alone takes the focus to the menu bar: the box keeps its text and is not checked; its check runs
// when the focus really leaves it, for another box of the window.
TEST_F(FocusTyping, AltAloneChecksNothingTheCheckWaitsForTheRealLeaving) {
    frm->CmdFrame->click();
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtP[3], QStringLiteral("abc")));
    QTest::keyClick(frm->windowHandle(), Qt::Key_Alt); // the menu bar takes the focus
    ASSERT_EQ(QApplication::focusWidget(), frm->menuBar());
    EXPECT_EQ(frm->TxtP[3]->text(), "abc");
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    // Escape: the focus comes back, the text as it was.
    QTest::keyClick(frm->windowHandle(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), frm->TxtP[3]);
    EXPECT_EQ(frm->TxtP[3]->text(), "abc");
    EXPECT_TRUE(sv.messages().isEmpty());

    // Alt alone again, then a click into another box: the box is left, and checked.
    QTest::keyClick(frm->windowHandle(), Qt::Key_Alt);
    ASSERT_EQ(QApplication::focusWidget(), frm->menuBar());
    sv.expectMessage(kNonNumerique);
    frm->TxtS[5]->setFocus(Qt::MouseFocusReason);
    sv.verifyAllShown();
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    EXPECT_EQ(frm->TxtP[3]->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), frm->TxtP[3]);
}

// A rate emptied on the sheet, then the help window opened and closed: the activation that follows
// moves the focus away from the box, which writes its 0; and a save never stores an empty rate or
// fixed amount as nothing.
TEST_F(FocusTyping, AnEmptiedRateIsStoredAsNought) {
    frm->CmdFrame->click();
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtS[0], QString()));
    frm->mnuAide->trigger();
    auto *aide = frm->findChild<options::FrmAide *>(QStringLiteral("FrmAide"));
    ASSERT_NE(aide, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(aide));
    aide->CmdFermer->click();
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    EXPECT_EQ(frm->TxtS[0]->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), frm->CmdFocus);

    frm->TxtP[7]->setText(QString()); // emptied without the focus ever in it
    frm->Lbl[14]->setText(QStringLiteral("Plvt fixe : Mutuelle"));
    frm->TxtRetSalF->setText(QString());
    frm->CmdEnrMod->click();
    ASSERT_FALSE(state.ModifEnCours) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    for (int ordinal : {tv::bulletin::tauxS(0), tv::bulletin::tauxP(7), int(tv::bulletin::TxFixeS)}) {
        SCOPED_TRACE(ordinal);
        const tv::platform::FieldValue v = stored(mars, ordinal);
        ASSERT_FALSE(v.isNull());
        EXPECT_EQ(v.toNumber(), tv::Decimal());
    }
    EXPECT_EQ(frm->TxtS[0]->text(), "0,00");
    EXPECT_EQ(frm->LblS[0]->text(), "0,00");
}
