// The focus events of a window translated once: what its boxes are told (entered, left) for each way
// the focus moves or comes back; a control the user cannot see is passed over; an access key leaves
// the box before it presses its button, as a click does, and neither presses when the box's rule
// refused, whatever box came up; Alt with a letter nothing carries types nothing, Ctrl+Alt (AltGr)
// still writes.
#include "platform/FocusTranslation.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using tv::platform::Leaving;
using tv::platform::WindowFocus;

namespace {

class FocusTranslationTest : public ::testing::Test {
public:
    void SetUp() override {
        auto *central = new QWidget(&window);
        auto *layout = new QVBoxLayout(central);
        for (const char *name : {"A", "C", "B"}) { // C, between A and B, is covered
            auto *box = new QLineEdit(central);
            box->setObjectName(QString::fromLatin1(name));
            layout->addWidget(box);
        }
        a = central->findChild<QLineEdit *>(QStringLiteral("A"));
        b = central->findChild<QLineEdit *>(QStringLiteral("B"));
        c = central->findChild<QLineEdit *>(QStringLiteral("C"));
        valider = new QPushButton(QStringLiteral("&Valider"), central);
        layout->addWidget(valider);
        dessous = new QPushButton(QStringLiteral("&Dessous"), central); // covered, as C is
        layout->addWidget(dessous);
        resting = new QPushButton(central);
        resting->setGeometry(5000, 0, 10, 10); // out of the user's way
        QMenu *fichier = window.menuBar()->addMenu(QStringLiteral("&Fichier"));
        fichier->addAction(QStringLiteral("&Ouvrir"));
        window.setCentralWidget(central);
        window.resize(300, 250);

        focus = &WindowFocus::of(window);
        for (QLineEdit *box : {a, b, c})
            focus->follow(box, {[this, box](Qt::FocusReason) { log << QStringLiteral("entered ") + box->objectName(); },
                                [this, box] {
                                    log << QStringLiteral("left ") + box->objectName();
                                    return leaving ? leaving(box) : Leaving::Passed;
                                }});
        focus->passOver([this](const QWidget *w) { return w == c || w == dessous; }, resting);

        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        a->setFocus(Qt::TabFocusReason);
        a->setText(QStringLiteral("12,"));
        a->setCursorPosition(1);
        log.clear();
    }

    void backToTheWindow() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::qWait(5);
    }

    // Another program's window takes the activation.
    void anotherProgram(const std::function<void()> &meanwhile = {}) {
        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        if (meanwhile)
            meanwhile();
        other.hide();
    }

    // A box of the program, shown over the window and closed.
    static void aBoxComesUp(QWidget *owner) {
        QDialog box(owner);
        box.resize(100, 60);
        QTimer::singleShot(20, &box, &QDialog::accept);
        box.exec();
    }

    QMainWindow window;
    QLineEdit *a = nullptr;
    QLineEdit *b = nullptr;
    QLineEdit *c = nullptr;
    QPushButton *valider = nullptr;
    QPushButton *dessous = nullptr;
    QPushButton *resting = nullptr;
    WindowFocus *focus = nullptr;
    QStringList log;
    std::function<Leaving(QLineEdit *)> leaving; // what the rule of a box left does besides telling it
};

struct Move {
    const char *name;
    std::function<void(FocusTranslationTest &)> act;
    QStringList told; // what the boxes are told, in order
};

class FocusMoves : public FocusTranslationTest, public ::testing::WithParamInterface<Move> {};

const Move kMoves[] = {
    {"TabPassesOverTheCoveredBox",
     [](FocusTranslationTest &t) { QTest::keyClick(t.a, Qt::Key_Tab); },
     {"left A", "entered B"}},
    {"Click", [](FocusTranslationTest &t) { QTest::mouseClick(t.b, Qt::LeftButton); }, {"left A", "entered B"}},
    {"ProgramMove", [](FocusTranslationTest &t) { t.focus->moveFocus(t.b); }, {"left A", "entered B"}},
    {"ProgramMoveWhileAnotherProgramIsActive", // told at once, not when the program is active again
     [](FocusTranslationTest &t) {
         t.anotherProgram([&t] {
             t.focus->moveFocus(t.b);
             EXPECT_EQ(t.log, QStringList({"left A", "entered B"}));
         });
     },
     {"left A", "entered B"}},
    {"ProgramMoveToACoveredBoxRestsTheFocus", [](FocusTranslationTest &t) { t.focus->moveFocus(t.c); }, {"left A"}},
    {"AnotherProgram", [](FocusTranslationTest &t) { t.anotherProgram(); }, {}},
    {"AltAlone",
     [](FocusTranslationTest &t) {
         QTest::keyClick(t.window.windowHandle(), Qt::Key_Alt);
         EXPECT_EQ(QApplication::focusWidget(), t.window.menuBar());
         QTest::keyClick(t.window.windowHandle(), Qt::Key_Escape);
     },
     {}},
    {"AltAloneThenAClick",
     [](FocusTranslationTest &t) {
         QTest::keyClick(t.window.windowHandle(), Qt::Key_Alt);
         QTest::mouseClick(t.b, Qt::LeftButton);
     },
     {"left A", "entered B"}},
    {"MenuOpenedWithTheMouse",
     [](FocusTranslationTest &t) {
         QMenuBar *bar = t.window.menuBar();
         QMenu *menu = bar->actions().first()->menu();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
         ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
         QTest::keyClick(menu, Qt::Key_Escape);
         if (QApplication::focusWidget() == bar) // Escape left the bar highlighted: once more
             QTest::keyClick(bar, Qt::Key_Escape);
         ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000));
     },
     {}},
};

} // namespace

// Each way the focus goes: what the boxes are told, and where it rests. A box the focus comes back to
// keeps its text and caret; a covered box is never entered nor left.
TEST_P(FocusMoves, TellTheBoxesOnce) {
    const Move &m = GetParam();
    ASSERT_NO_FATAL_FAILURE(m.act(*this));
    ASSERT_NO_FATAL_FAILURE(backToTheWindow());
    EXPECT_EQ(log.join(QStringLiteral(", ")).toStdString(), m.told.join(QStringLiteral(", ")).toStdString());
    QWidget *rest = QApplication::focusWidget();
    EXPECT_NE(rest, c);
    if (m.told.isEmpty()) { // resumed: as it was
        EXPECT_EQ(rest, a);
        EXPECT_EQ(a->text(), "12,");
        EXPECT_EQ(a->cursorPosition(), 1);
        EXPECT_EQ(focus->holder(), a);
    }
}

INSTANTIATE_TEST_SUITE_P(Window, FocusMoves, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<Move> &info) { return std::string(info.param.name); });

// A rule refusing its box gives the focus back to it: the box it was left for is never entered, and
// the box's text is selected, so that what is typed next replaces it.
TEST_F(FocusTranslationTest, ARefusalGivesTheFocusBackTheOtherBoxIsNeverEntered) {
    leaving = [this](QLineEdit *box) {
        if (box != a)
            return Leaving::Passed;
        aBoxComesUp(&window);
        box->setText(QStringLiteral("0"));
        focus->moveFocus(box, Qt::OtherFocusReason, true);
        return Leaving::Refused;
    };
    QTest::keyClick(a, Qt::Key_Tab);
    ASSERT_NO_FATAL_FAILURE(backToTheWindow());
    EXPECT_EQ(log, QStringList({"left A", "entered A"}));
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_EQ(a->selectedText(), "0");
    QTest::keyClicks(a, QStringLiteral("7"));
    EXPECT_EQ(a->text(), "7");
}

// The program's move to the box that holds the focus enters it again: its text selected, what is
// typed next replaces it.
TEST_F(FocusTranslationTest, AProgramMoveToTheBoxHoldingTheFocusEntersItAgain) {
    focus->moveFocus(a, Qt::OtherFocusReason, true);
    EXPECT_EQ(log, QStringList({"entered A"}));
    EXPECT_EQ(a->selectedText(), "12,");
}

namespace {

// What the rule of the box left does.
struct Leave {
    const char *name;
    bool boxComesUp;
    bool refuses; // the focus given back to the box
};

const Leave kLeaves[] = {
    {"NothingComesUp", false, false},
    {"AReminderComesUp", true, false}, // a box that refuses nothing
    {"ARefusalWithItsBox", true, true},
    {"ARefusalWithoutABox", false, true},
};

class EachLeave : public FocusTranslationTest, public ::testing::WithParamInterface<Leave> {};

} // namespace

// The access key of a button, and a click on it: the box is left first; the button acts unless the
// box's rule refused, whatever box came up on the way; once the rule lets the box go, it acts.
TEST_P(EachLeave, AnAccessKeyLeavesTheBoxThenPressesTheButtonAsAClickDoes) {
    const Leave &l = GetParam();
    QSignalSpy clicked(valider, &QPushButton::clicked);
    const std::function<void()> presses[] = {
        [this] { QTest::keyClick(window.windowHandle(), Qt::Key_V, Qt::AltModifier); },
        [this] { QTest::mouseClick(valider, Qt::LeftButton); },
    };
    for (const auto &press : presses) {
        SCOPED_TRACE(&press == presses ? "access key" : "click");
        a->setFocus(Qt::TabFocusReason);
        log.clear();
        clicked.clear();
        bool refusing = l.refuses;
        leaving = [this, &l, &refusing](QLineEdit *box) {
            if (l.boxComesUp)
                aBoxComesUp(&window);
            if (!refusing)
                return Leaving::Passed;
            focus->moveFocus(box, Qt::OtherFocusReason, true);
            return Leaving::Refused;
        };
        press();
        ASSERT_NO_FATAL_FAILURE(backToTheWindow());
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), "left A");
        EXPECT_EQ(QApplication::focusWidget(), l.refuses ? static_cast<QWidget *>(a) : valider);
        EXPECT_EQ(clicked.count(), l.refuses ? 0 : 1);
        refusing = false; // the box mended: the next press goes through
        press();
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == (l.refuses ? 1 : 2); }, 1000));
        leaving = {};
        ASSERT_NO_FATAL_FAILURE(backToTheWindow());
    }
}

INSTANTIATE_TEST_SUITE_P(Window, EachLeave, ::testing::ValuesIn(kLeaves),
                         [](const ::testing::TestParamInfo<Leave> &info) { return std::string(info.param.name); });

// The access key of a button that a panel covers: the box is left, the button is not pressed.
TEST_F(FocusTranslationTest, AnAccessKeyOfACoveredButtonPressesNothing) {
    QSignalSpy clicked(dessous, &QPushButton::clicked);
    QTest::keyClick(window.windowHandle(), Qt::Key_D, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(backToTheWindow());
    EXPECT_EQ(log, QStringList({"left A"}));
    EXPECT_EQ(QApplication::focusWidget(), resting);
    EXPECT_EQ(clicked.count(), 0);
}

// Alt with a letter that no control carries types nothing in any text box of any window, a dialog's
// included; Ctrl+Alt, which AltGr is on some systems, writes its character.
TEST_F(FocusTranslationTest, AltWithALetterTypesNothingAltGrWrites) {
    tv::platform::translateFocusAndKeys();
    auto *notes = new QPlainTextEdit(&window);
    notes->show();
    QInputDialog dialog(&window);
    dialog.setTextValue(QString());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *year = dialog.findChild<QLineEdit *>();
    ASSERT_NE(year, nullptr);
    a->clear();
    for (QWidget *box : {static_cast<QWidget *>(a), static_cast<QWidget *>(notes), static_cast<QWidget *>(year)}) {
        SCOPED_TRACE(box->metaObject()->className());
        QTest::keyClicks(box, QStringLiteral("Bon"));
        QTest::keyClick(box, Qt::Key_K, Qt::AltModifier);
        QTest::keyClick(box, Qt::Key_J, Qt::AltModifier);
        QTest::keyClick(box, '@', Qt::ControlModifier | Qt::AltModifier);
        const QString text =
            qobject_cast<QLineEdit *>(box) ? qobject_cast<QLineEdit *>(box)->text() : notes->toPlainText();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Bon@"))) << text.toStdString();
    }
}
