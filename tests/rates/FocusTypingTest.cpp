// The boxes of the main window on the real commands of a modification, with the boxes of the services
// and the program's dialogs shown as windows: what is half typed survives a message box, another
// program's window, the help window and a program dialog; no key reaches a box the rates sheet covers
// and Tab passes over them unchecked; Alt with a letter nothing carries types nothing, AltGr writes,
// and Alt alone or a menu leaves the box as it is; a rate emptied and never left is stored as 0.
#include "FocusTypingFixture.h"

#include "tavelin/main/rates/EntryBoxes.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <tuple>

using namespace tv::tavelin;
using tv::test::Between;
using tv::test::FocusTyping;

namespace {

const QString kNonNumerique = QString::fromUtf8("Vous avez entré une valeur non numérique !");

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
    static const char *const between[] = {"MessageBox", "OtherProgram", "ProgramDialog", "HelpWindow", "HelpClosed"};
    return std::string(std::get<0>(info.param).name) + between[int(std::get<1>(info.param))];
}

class HalfValueKept : public FocusTyping, public ::testing::WithParamInterface<HalfValueCase> {};

} // namespace

// After a message box, another program's window or the help window (which stands in for the system's
// help viewer, so its return is another program's) the key completes the value. After a program dialog
// the window's activation gives the focus to the focus button: the value is kept (as the activation
// formats it), and the key reaches no box.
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
                                                              Between::ProgramDialog, Between::HelpWindow,
                                                              Between::HelpClosed)),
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

// The hours emptied, the rates sheet opened over them by the program (as the road does for a new
// employee: the hours box is left with the sheet open, unchecked), then "Enregistrer": the warning
// names the hours, so the sheet closes and what is typed lands in the hours box the user sees.
TEST_F(FocusTyping, AWarningNamingABoxTheSheetCoversClosesTheSheet) {
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtHeure, QString()));
    rates::CmdFrame_Click(*frm, state);
    ASSERT_TRUE(rates::feuilleOuverte(*frm));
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

// A rate emptied on the sheet, then a dialog of the program opened and closed: the activation that
// follows moves the focus away from the box, which writes its 0; and a save never stores an empty
// rate or fixed amount as nothing.
TEST_F(FocusTyping, AnEmptiedRateIsStoredAsNought) {
    frm->CmdFrame->click();
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtS[0], QString()));
    ASSERT_NO_FATAL_FAILURE(between(Between::ProgramDialog));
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

// Tab and Backtab over the boxes the open sheet covers, some holding what their checks refuse: the
// focus lands each time on a control the user sees (not the focus button out of sight), and no check
// of a covered box runs.
TEST_F(FocusTyping, TabPassesOverTheCoveredBoxesWithoutCheckingThem) {
    frm->CmdFrame->click();
    frm->TxtPrix->setText(QStringLiteral("dix"));
    frm->TxtHeure->setText(QStringLiteral("cent"));
    frm->TxtHeureS->setText(QStringLiteral("2h"));
    frm->TxtRetSalF->setFocus(Qt::MouseFocusReason);
    const QRect inside = frm->rect();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i < 80; ++i) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            SCOPED_TRACE(focus->objectName().toStdString());
            ASSERT_NE(focus, frm->CmdFocus);
            ASSERT_TRUE(focus->isVisible());
            ASSERT_TRUE(inside.intersects(QRect(focus->mapTo(frm.get(), QPoint(0, 0)), focus->size())));
            ASSERT_FALSE(rates::couverteParLaFeuille(*frm, focus));
        }
    }
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm->TxtPrix->text(), "dix");
}

// A menu of the bar opened with the mouse and closed: the box keeps its text and caret, and its check
// does not run; it runs when the focus really leaves the box.
TEST_F(FocusTyping, AMenuOpenedWithTheMouseLeavesTheBoxAsItWas) {
    frm->CmdFrame->click();
    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtP[3], QStringLiteral("abc")));
    frm->TxtP[3]->setCursorPosition(1);
    QMenuBar *bar = frm->menuBar();
    QMenu *menu = frm->mnuOPT ? frm->mnuOPT->menu() : nullptr;
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(frm->mnuOPT).center());
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
    QTest::keyClick(menu, Qt::Key_Escape);
    if (QApplication::focusWidget() == bar) // Escape left the bar highlighted: once more
        QTest::keyClick(bar, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000));
    ASSERT_NO_FATAL_FAILURE(backToTheMainWindow());
    EXPECT_EQ(QApplication::focusWidget(), frm->TxtP[3]);
    EXPECT_EQ(frm->TxtP[3]->text(), "abc");
    EXPECT_EQ(frm->TxtP[3]->cursorPosition(), 1);
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();

    sv.expectMessage(kNonNumerique);
    QTest::mouseClick(frm->TxtS[3], Qt::LeftButton);
    sv.verifyAllShown();
}

// Alt with a letter no control carries types nothing in the comment box either; Ctrl+Alt, which AltGr
// is on some systems, still writes its character there and in a number box.
TEST_F(FocusTyping, AltWithALetterTypesNothingInTheCommentBoxAltGrWrites) {
    frm->mnuMess->trigger(); // the comment unlocked
    frm->CmdComment->click();
    ASSERT_TRUE(frm->TxtComment->isVisible());
    frm->TxtComment->setFocus(Qt::MouseFocusReason);
    frm->TxtComment->clear();
    QTest::keyClicks(frm->TxtComment, QStringLiteral("Bon"));
    altKey(Qt::Key_K);
    altKey(Qt::Key_J);
    QTest::keyClick(frm->TxtComment, '@', Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(frm->TxtComment->toPlainText(), "Bon@");

    ASSERT_NO_FATAL_FAILURE(clickAndType(frm->TxtHeure, QStringLiteral("3")));
    QTest::keyClick(frm->TxtHeure, '5', Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(frm->TxtHeure->text(), "35");
}

// The focus given back to a box of the closed sheet opens the sheet as a click on its button would:
// not while the button is disabled (the focus then rests out of sight, on no hidden box), and without
// letting a pending event run meanwhile.
TEST_F(FocusTyping, TheSheetsFocusStepNeitherClicksItsDisabledButtonNorRunsPendingEvents) {
    bool ran = false;
    QTimer::singleShot(0, frm.get(), [&ran] { ran = true; });
    frm->CmdFrame->setEnabled(false);
    rates::rendLeFocus(*frm, frm->TxtS[0]);
    EXPECT_FALSE(rates::feuilleOuverte(*frm));
    EXPECT_NE(frm->focusWidget(), frm->TxtS[0]);
    EXPECT_FALSE(ran);

    frm->CmdFrame->setEnabled(true);
    rates::rendLeFocus(*frm, frm->TxtS[0]);
    EXPECT_TRUE(rates::feuilleOuverte(*frm));
    EXPECT_EQ(frm->focusWidget(), frm->TxtS[0]);
    EXPECT_EQ(frm->TxtS[0]->selectedText(), frm->TxtS[0]->text());
    EXPECT_FALSE(ran);
}
