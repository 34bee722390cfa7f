// A disabled or hidden entry of a menu bar claims no access key: the one live control or entry that
// carries the letter acts at each press, whichever of the two took its key first; a letter that two
// live ones carry stays shared; a letter that only dead ones carry does nothing, the focus stays put.
#include "platform/MenuAccessKeys.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using tv::platform::XpButton;

namespace {

class MenuAccessKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto *central = new QWidget(&window);
        auto *layout = new QVBoxLayout(central);
        button = new XpButton(central);
        layout->addWidget(button);
        window.setCentralWidget(central);
        bar = window.menuBar();
        tv::platform::ignoreDisabledMenuAccessKeys(*bar);
        tv::platform::ignoreDisabledMenuAccessKeys(*bar); // once is enough
        window.resize(400, 200);
    }

    void showAndActivate() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        bar->sizeHint(); // the bar lays out its entries: it takes their keys now
    }

    void altKey(Qt::Key key) { QTest::keyClick(window.windowHandle(), key, Qt::AltModifier); }

    // Each of two presses clicks the button at once.
    void expectEachPressClicks(Qt::Key key) {
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        for (int press = 1; press <= 2; ++press) {
            altKey(key);
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == press; }, 1000)) << "press " << press;
        }
    }

    QMainWindow window;
    QMenuBar *bar = nullptr;
    XpButton *button = nullptr;
};

} // namespace

TEST_F(MenuAccessKeysTest, ADisabledEntryLeavesItsKeyToTheButtonWhicheverTookItFirst) {
    for (const bool buttonFirst : {true, false}) {
        SCOPED_TRACE(buttonFirst ? "button first" : "bar first");
        bar->clear();
        if (buttonFirst)
            button->setCaption(QStringLiteral("&Enregistrer"));
        bar->addAction(QStringLiteral("&Employeur"))->setEnabled(false);
        ASSERT_NO_FATAL_FAILURE(showAndActivate());
        if (!buttonFirst)
            button->setCaption(QStringLiteral("&Enregistrer"));
        expectEachPressClicks(Qt::Key_E);
        button->setCaption(QString());
    }
}

TEST_F(MenuAccessKeysTest, AHiddenEntryLeavesItsKeyToo) {
    button->setCaption(QStringLiteral("&Supprimer"));
    bar->addAction(QStringLiteral("&Sauvegarde"))->setVisible(false);
    ASSERT_NO_FATAL_FAILURE(showAndActivate());
    expectEachPressClicks(Qt::Key_S);
}

// A live entry sharing its letter with a disabled entry of the bar: opened, or run, at each press.
TEST_F(MenuAccessKeysTest, ALiveEntryActsAtEachPressBesideADisabledOne) {
    bar->addMenu(QStringLiteral("&Consulter"))->menuAction()->setEnabled(false);
    QAction *calculatrice = bar->addAction(QStringLiteral("&Calculatrice"));
    QMenu *options = bar->addMenu(QStringLiteral("&Options de bulletins"));
    options->addAction(QStringLiteral("Première"));
    bar->addMenu(QStringLiteral("&Options"))->menuAction()->setEnabled(false);
    ASSERT_NO_FATAL_FAILURE(showAndActivate());

    QSignalSpy triggered(calculatrice, &QAction::triggered);
    for (int press = 1; press <= 2; ++press) {
        altKey(Qt::Key_C);
        EXPECT_EQ(triggered.count(), press) << "press " << press;
    }
    for (int press = 1; press <= 2; ++press) {
        altKey(Qt::Key_O);
        ASSERT_TRUE(QTest::qWaitFor([options] { return options->isVisible(); }, 1000)) << "press " << press;
        EXPECT_EQ(options->activeAction(), options->actions().first());
        options->close();
        ASSERT_TRUE(QTest::qWaitFor([options] { return !options->isVisible(); }, 1000));
    }
}

// Two live ones carry the letter: it stays shared, the button only takes the focus when the key
// comes to it.
TEST_F(MenuAccessKeysTest, ALetterTwoLiveOnesCarryStaysShared) {
    button->setCaption(QStringLiteral("&Nouveau"));
    bar->addAction(QStringLiteral("&Notes"));
    bar->addAction(QStringLiteral("&Nom"))->setEnabled(false);
    ASSERT_NO_FATAL_FAILURE(showAndActivate());
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    for (int press = 1; press <= 3; ++press)
        altKey(Qt::Key_N);
    QTest::qWait(200);
    EXPECT_EQ(clicked.count(), 0);
}

namespace {

// The dead ones that carry the letter S, in a modification ("Supprimer", "Salariés", "Sauvegarde").
struct DeadOnes {
    const char *name;
    bool button;     // a disabled button "&Supprimer"
    int menus;       // disabled menus "&Salariés", "&Sauvegarde"
    bool hiddenMenu; // a hidden menu "&Sauvegarde" instead
};

const DeadOnes kDeadOnes[] = {
    {"ButtonAndTwoMenus", true, 2, false},
    {"TwoMenus", false, 2, false},
    {"OneMenu", false, 1, false},
    {"ButtonAndOneMenu", true, 1, false},
    {"AHiddenMenu", false, 0, true},
};

class OnlyDeadOnes : public MenuAccessKeysTest, public ::testing::WithParamInterface<DeadOnes> {};

} // namespace

// Alt with a letter that no live control or entry carries: nothing happens, the keyboard stays in the
// box, and what is typed next goes into it.
TEST_P(OnlyDeadOnes, LeaveTheKeyboardInTheBox) {
    const DeadOnes &d = GetParam();
    auto *box = new QLineEdit(window.centralWidget());
    window.centralWidget()->layout()->addWidget(box);
    if (d.button) {
        button->setCaption(QStringLiteral("&Supprimer"));
        button->setEnabled(false);
    }
    const char *menus[] = {"&Salariés", "&Sauvegarde"};
    for (int i = 0; i < d.menus; ++i)
        bar->addMenu(QString::fromUtf8(menus[i]))->menuAction()->setEnabled(false);
    if (d.hiddenMenu)
        bar->addMenu(QStringLiteral("&Sauvegarde"))->menuAction()->setVisible(false);
    bar->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Ouvrir"));
    ASSERT_NO_FATAL_FAILURE(showAndActivate());
    box->setFocus();
    altKey(Qt::Key_S);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    EXPECT_EQ(box->text(), "7");
}

INSTANTIATE_TEST_SUITE_P(Window, OnlyDeadOnes, ::testing::ValuesIn(kDeadOnes),
                         [](const ::testing::TestParamInfo<DeadOnes> &info) { return std::string(info.param.name); });
