// A disabled or hidden entry of a menu bar claims no access key: the one live control or entry that
// carries the letter acts at each press, whichever of the two took its key first; a letter that two
// live ones carry stays shared.
#include "platform/MenuAccessKeys.h"
#include "platform/XpButton.h"

#include <QAction>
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
