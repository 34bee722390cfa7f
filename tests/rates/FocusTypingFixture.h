#pragma once
// The main window in the modification of its last payslip, shown and active, with the boxes of the
// services and the program's dialogs shown as windows: for the tests of what the keys and the focus
// do to the boxes, as a user at the desktop lives them.
#include "RatesFixture.h"
#include "support/ModalDriver.h"

#include "tavelin/main/options/FrmAide.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace tv::test {

// What comes between the half value and the next key.
enum class Between {
    MessageBox,    // "Quitter" refused while a payslip is modified
    OtherProgram,  // another program's window takes the activation, then gives it back
    ProgramDialog, // "? > A propos ...", a dialog of the program
    HelpWindow,    // "? > Aide": the help window, which stands in for the system's viewer, then back
    HelpClosed,    // "? > Aide", the help window closed with its own key ("&Fermer")
};

class FocusTyping : public RatesFixture {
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
        case Between::HelpWindow:
        case Between::HelpClosed: {
            frm->mnuAide->trigger();
            auto *aide = frm->findChild<tv::tavelin::options::FrmAide *>(QStringLiteral("FrmAide"));
            ASSERT_NE(aide, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(aide));
            if (what == Between::HelpClosed) {
                QTest::keyClick(aide->windowHandle(), Qt::Key_F, Qt::AltModifier);
                ASSERT_TRUE(QTest::qWaitFor([aide] { return !aide->isVisible(); }, 1000));
            }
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

} // namespace tv::test
