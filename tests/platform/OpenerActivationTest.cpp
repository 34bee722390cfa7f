// The window that opened a window of the program is made active again when that window closes: also
// when a box shown by it closes just before it, when a tooltip shows meanwhile, when the window closed
// before it got the activation, and through an opener that hid itself; never when another window is
// shown meanwhile.
#include "platform/OpenerActivation.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using tv::platform::keepOpenersActive;

namespace {

// Runs `step` on the modal dialog named `name` once it is the active window; a dialog that never
// becomes active fails the test and is closed.
void whenActive(const QString &name, std::function<void(QDialog *)> step, int tries = 2000) {
    QTimer::singleShot(1, [name, step, tries] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (d && d->objectName() == name && d->isActiveWindow()) {
            step(d);
        } else if (tries > 0) {
            whenActive(name, step, tries - 1);
        } else {
            ADD_FAILURE() << name.toStdString() << " never became the active window";
            if (d)
                d->reject();
        }
    });
}

// A modal dialog of `owner`, named `name`, shown until `step` closes it.
void runDialog(QWidget *owner, const QString &name, std::function<void(QDialog *)> step) {
    QDialog d(owner);
    d.setObjectName(name);
    d.resize(200, 100);
    whenActive(name, step);
    d.exec();
}

class OpenerActivationTest : public ::testing::Test {
protected:
    void SetUp() override {
        keepOpenersActive();
        keepOpenersActive(); // once is enough
        main.setObjectName(QStringLiteral("main"));
        main.resize(400, 300);
        box = new QLineEdit(&main);
        main.show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        box->setFocus();
    }
    // The main window is the active window again, with the focus where it was, and stays so.
    void expectMainActiveAgain() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return main.isActiveWindow(); }, 2000));
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), &main);
        EXPECT_EQ(QApplication::focusWidget(), box);
    }

    QWidget main;
    QLineEdit *box = nullptr;
};

} // namespace

TEST_F(OpenerActivationTest, TheOpenerIsActiveAgainWhenItsDialogCloses) {
    const struct {
        const char *name;
        std::function<void(QDialog *)> close;
    } cases[] = {
        {"accepted", [](QDialog *d) { d->accept(); }},
        {"hidden", [](QDialog *d) { d->hide(); }},
        {"escape", [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }},
        // A box of the dialog, then the dialog closed at once by the box's answer.
        {"after a box of its own",
         [](QDialog *d) {
             runDialog(d, QStringLiteral("box"), [](QDialog *b) { b->accept(); });
             d->accept();
         }},
        // A dialog of the dialog, closed, then the first one closed later.
        {"after a dialog of its own",
         [](QDialog *d) {
             runDialog(d, QStringLiteral("inner"), [](QDialog *b) { b->accept(); });
             whenActive(QStringLiteral("dialog"), [](QDialog *again) { again->accept(); });
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        runDialog(&main, QStringLiteral("dialog"), c.close);
        expectMainActiveAgain();
    }
}

TEST_F(OpenerActivationTest, AWindowShownMeanwhileKeepsTheActivation) {
    runDialog(&main, QStringLiteral("dialog"), [](QDialog *d) { d->accept(); });
    // The next window comes right after the first one closed, before the event loop turned.
    QDialog second(&main);
    second.resize(200, 100);
    second.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&second));
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &second);
    second.hide();
    expectMainActiveAgain();
}

// A window shown and hidden before the activation reached it: the activation it took goes back to the
// window that showed it, which does not stay without the keys.
TEST_F(OpenerActivationTest, AWindowShownAndHiddenAtOnceLeavesItsOpenerActive) {
    QDialog passing(&main);
    passing.resize(200, 100);
    passing.show();
    passing.hide();
    expectMainActiveAgain();
}

// A tooltip that shows while a dialog closes is no window of the program: the activation stays owed
// to the dialog's opener.
TEST_F(OpenerActivationTest, ATooltipShownWhileADialogClosesLeavesTheActivationToTheOpener) {
    runDialog(&main, QStringLiteral("dialog"), [this](QDialog *d) {
        d->accept();
        QToolTip::showText(main.mapToGlobal(QPoint(10, 10)), QStringLiteral("Taux au 23/03/2004"), &main);
    });
    expectMainActiveAgain();
    QToolTip::hideText();
}

// A window that hid itself while its own dialog was open: when the dialog closes, the activation goes
// to the window that opened the hidden one.
TEST_F(OpenerActivationTest, AnOpenerThatHidItselfPassesTheActivationToItsOwnOpener) {
    QWidget report(&main, Qt::Window);
    report.setObjectName(QStringLiteral("report"));
    report.resize(250, 150);
    report.show();
    report.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&report));
    runDialog(&report, QStringLiteral("dialog"), [&report](QDialog *d) {
        report.hide();
        d->accept();
    });
    expectMainActiveAgain();
}
