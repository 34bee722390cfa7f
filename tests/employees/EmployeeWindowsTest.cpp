// The employee commands of the "&Salariés" menu and the employer command, driven as a user does:
// adding, modifying (rename included), viewing and deleting employees, names with an apostrophe or a
// double quote, duplicates refused, the start-date rule, and the employer record saved and shown.
#include "EmployeeFixture.h"

#include "platform/XpButton.h"
#include "tavelin/main/employees/EmployeeCommands.h"
#include "tavelin/main/employees/FrmListe.h"
#include "tavelin/main/employees/FrmSalarie.h"
#include "support/CaptionChecks.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>

using namespace tv::tavelin;
using tv::test::Answer;
using tv::test::whenModal;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

const char *kPasDeNouvel = "Pas de nouvel enregistrement,\nles champs 'Nom' et 'Prénom' n'ont pas été renseignés !";

class EmployeeWindowsTest : public tv::test::EmployeeFixture {
protected:
    void SetUp() override {
        EmployeeFixture::SetUp();
        addEmployee(u("DUPONT"), u("Marie"), u("3 rue des Lilas"), u("2 75 03"));
        addEmployee(u("O'BRIEN"), u("Sean"), u("Dublin"), u("1 60 01"));
        addEmployee(u("MARTIN"), u("Paul"), u("Nice"), u("1 70 07"));
        addPayslip(u("DUPONT"), u("Marie"));
        addPayslip(u("O'BRIEN"), u("Sean"), "2004", "JANVIER");
        addPayslip(u("O'BRIEN"), u("Sean"), "2004", "FEVRIER");
        load();
    }

    // In the dialog opened by "&Nouveau ...": presses "&Nouveau", types the names and the date, then
    // runs `then` (e.g. presses "&OK").
    static void typeNew(const QString &nom, const QString &prenom, const QString &date,
                        std::function<void(FrmSalarie *)> then) {
        whenModal(QStringLiteral("FrmSalarie"), [=](QWidget *w) {
            auto *d = static_cast<FrmSalarie *>(w);
            QTest::mouseClick(d->CmdNouveau, Qt::LeftButton);
            QTest::keyClicks(d->TxtN, nom);
            d->TxtP->setFocus();
            QTest::keyClicks(d->TxtP, prenom);
            d->TxtM->setFocus();
            d->TxtDA->setText(date);
            then(d);
        });
    }
    static void ok(FrmSalarie *d) { QTest::mouseClick(d->CmdExit, Qt::LeftButton); }

    // "&Modifier les données d'un salarié" on the line `line`; `edit` changes the dialog and presses OK.
    void modify(int line, std::function<void(FrmSalarie *)> edit) {
        whenModal(QStringLiteral("FrmListe"), [=](QWidget *w) {
            auto *liste = static_cast<FrmListe *>(w);
            EXPECT_FALSE(liste->CmdSupprime->isEnabled());
            liste->CboSalarie->setCurrentIndex(line);
            emit liste->CboSalarie->activated(line);
            whenModal(QStringLiteral("FrmSalarie"), [=](QWidget *d) { edit(static_cast<FrmSalarie *>(d)); });
            QTest::mouseClick(liste->CmdFerme, Qt::LeftButton);
        });
        frm->mnuModifDonnees->trigger();
        EXPECT_FALSE(state.ModifEnCours);
    }

    QStringList lines() const {
        QStringList texts;
        QComboBox *c = employeeList(*frm).CboSalarie;
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        return texts;
    }
};

TEST_F(EmployeeWindowsTest, NouveauThenOkAtOnceWritesNothing) {
    sv.expectMessage(u(kPasDeNouvel));
    whenModal(QStringLiteral("FrmSalarie"), [](QWidget *w) {
        auto *d = static_cast<FrmSalarie *>(w);
        // Nothing can be typed before "&Nouveau": the boxes are read-only and the surname box says so.
        EXPECT_TRUE(d->TxtN->isReadOnly());
        EXPECT_TRUE(d->TxtP->isReadOnly());
        EXPECT_TRUE(d->TxtA->isReadOnly());
        ok(d);
    });
    frm->mnuNouveau->trigger();
    EXPECT_EQ(employees().size(), 3);
}

// After "Nouveau ...", Alt+O and OK on "Pas de nouvel enregistrement...": the box and the dialog close
// one after the other, and the main window is the active window again, its activation run, so that
// keys reach the program without a click.
TEST_F(EmployeeWindowsTest, TheMainWindowIsActiveAgainWhenTheEmployeeDialogCloses) {
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    sv.showBoxesAsWindows();
    for (const bool withTheBox : {true, false}) {
        SCOPED_TRACE(withTheBox ? "OK at once" : "a new employee");
        if (withTheBox)
            sv.expectMessage(u(kPasDeNouvel));
        whenModal(QStringLiteral("FrmSalarie"), [withTheBox](QWidget *w) {
            auto *d = static_cast<FrmSalarie *>(w);
            if (!withTheBox) {
                QTest::mouseClick(d->CmdNouveau, Qt::LeftButton);
                QTest::keyClicks(d->TxtN, u("LEROY"));
                d->TxtP->setFocus();
                QTest::keyClicks(d->TxtP, u("Anne"));
                d->TxtDA->setText(u("01/03/2004"));
            }
            QTest::keyClick(w->windowHandle(), Qt::Key_O, Qt::AltModifier); // "&OK"
        });
        frm->CmdNouveau->setFocus(); // the activation moves the focus from here
        frm->mnuNouveau->trigger();
        sv.verifyAllShown();
        EXPECT_TRUE(QTest::qWaitFor([this] { return frm->isActiveWindow(); }, 2000));
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), frm.get());
        EXPECT_EQ(QApplication::focusWidget(), frm->CmdFocus);
    }
    EXPECT_EQ(employees().size(), 4);
}

TEST_F(EmployeeWindowsTest, SurnameBoxSendsToNouveauUntilItIsPressed) {
    sv.expectMessage(u("Cliquez sur le bouton 'Nouveau'"));
    sv.expectMessage(u("Cliquez sur le bouton 'Nouveau'"));
    sv.expectMessage(u("Cliquez sur OK pour sortir !"));
    sv.expectMessage(u(kPasDeNouvel));
    whenModal(QStringLiteral("FrmSalarie"), [](QWidget *w) {
        auto *d = static_cast<FrmSalarie *>(w);
        QTest::mouseClick(d->TxtN, Qt::LeftButton);
        EXPECT_TRUE(d->CmdNouveau->hasFocus() || !d->isActiveWindow());
        QTest::keyClick(d->TxtN, Qt::Key_A);
        EXPECT_EQ(d->TxtN->text(), u("Clickez sur Nouveau ......"));
        d->close(); // the close box is refused
        EXPECT_TRUE(d->isVisible());
        ok(d);
    });
    frm->mnuNouveau->trigger();
}

// The names typed in the employee form, as at the desktop: Alt with a letter no control carries types
// nothing (Ctrl+Alt, which AltGr is on some systems, writes); a name's rule runs when its box is left
// for another control, not when the form loses the activation to another program or to its own
// "Cliquez sur OK pour sortir !" box, after which the caret is where it was.
TEST_F(EmployeeWindowsTest, TheNameBoxesTakeNoAltLetterAndKeepTheirCaretUntilLeft) {
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    sv.showBoxesAsWindows();
    sv.expectMessage(u("Cliquez sur OK pour sortir !"));
    whenModal(QStringLiteral("FrmSalarie"), [](QWidget *w) {
        auto *d = static_cast<FrmSalarie *>(w);
        const auto backToTheForm = [d] {
            QTest::qWait(5);
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            QTest::qWait(5);
        };
        QTest::mouseClick(d->CmdNouveau, Qt::LeftButton);
        QTest::keyClicks(d->TxtN, u("dur"));
        QTest::keyClick(d->windowHandle(), Qt::Key_K, Qt::AltModifier);
        QTest::keyClicks(d->TxtN, u("and"));
        QTest::keyClick(d->TxtN, '@', Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(d->TxtN->text(), u("durand@"));
        QTest::keyClick(d->TxtN, Qt::Key_Backspace);
        QTest::keyClick(d->TxtN, Qt::Key_Tab); // left: written in capitals
        EXPECT_EQ(d->TxtN->text(), u("DURAND"));

        QTest::keyClicks(d->TxtP, u("mrie"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d->TxtP, Qt::Key_Left);
        { // another program takes the activation, then gives it back
            QWindow other;
            other.setModality(Qt::ApplicationModal);
            other.resize(200, 100);
            other.show();
            other.requestActivate();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        ASSERT_NO_FATAL_FAILURE(backToTheForm());
        QTest::keyClicks(d->TxtP, u("a"));
        EXPECT_EQ(d->TxtP->text(), u("marie"));
        EXPECT_EQ(d->TxtP->cursorPosition(), 2);
        d->close(); // refused with its box
        ASSERT_NO_FATAL_FAILURE(backToTheForm());
        EXPECT_EQ(QApplication::focusWidget(), d->TxtP);
        EXPECT_EQ(d->TxtP->text(), u("marie"));
        EXPECT_EQ(d->TxtP->cursorPosition(), 2);
        QTest::keyClick(d->TxtP, Qt::Key_Tab); // left: capitalised
        EXPECT_EQ(d->TxtP->text(), u("Marie"));
        d->TxtDA->setText(u("01/03/2004"));
        QTest::keyClick(d->windowHandle(), Qt::Key_O, Qt::AltModifier); // "&OK"
    });
    frm->mnuNouveau->trigger();
    sv.verifyAllShown();
    ASSERT_EQ(employees().size(), 4);
    EXPECT_TRUE(employees().last().startsWith(u("DURAND|Marie|"))) << employees().last().toStdString();
}

TEST_F(EmployeeWindowsTest, NewEmployeeIsWrittenTrimmedAndWrittenAsNames) {
    typeNew(u(" o'connor  "), u("marie-CLAIRE \"mimi\" "), u("01/03/2004"), [](FrmSalarie *d) {
        QTest::keyClicks(d->TxtCoef, u("130"));
        QTest::keyClicks(d->TxtA, u("1 rue X"));
        ok(d);
    });
    frm->mnuNouveau->trigger();
    ASSERT_EQ(employees().size(), 4);
    EXPECT_EQ(employees().last(), u("O'CONNOR|Marie-Claire \"mimi\"|1 rue X||130|||01/03/2004"));
    EXPECT_EQ(lines().last(), u("O'CONNOR  Marie-Claire \"mimi\""));
    EXPECT_EQ(state.LignesSalaries.last(), lines().last());
    // Not on the new-payslip road: the current employee stays.
    EXPECT_EQ(state.NomSalarie, u("DUPONT"));

    // The line picks its record.
    FrmListe &liste = employeeList(*frm);
    liste.CboSalarie->setCurrentIndex(3);
    liste.CboSalarie_Click();
    EXPECT_EQ(liste.LblA->text(), u("1 rue X"));
    EXPECT_EQ(state.SalarieChoisi, (QStringList{u("O'CONNOR"), u("Marie-Claire \"mimi\"")}));
}

TEST_F(EmployeeWindowsTest, DuplicateIsRefusedAndTheDialogStaysOpen) {
    sv.expectMessageContaining(u("Un salarié nommé Sean O'BRIEN est déjà enregistré."));
    sv.expectMessage(u(kPasDeNouvel));
    typeNew(u("o'brien"), u("sean"), u("jj/mm/aaaa"), [](FrmSalarie *d) {
        d->TxtDA->setText(u("01/01/2001"));
        ok(d);
        EXPECT_TRUE(d->isVisible());
        d->TxtN->clear();
        ok(d);
    });
    frm->mnuNouveau->trigger();
    EXPECT_EQ(employees().size(), 3);
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(EmployeeWindowsTest, StartDateOfWrongLengthStaysOpenAndAnInvalidOneIsStoredAsThePrompt) {
    sv.expectMessage(u("Respectez le format de date demandé : jj/mm/aaaa !"));
    sv.expectMessage(u("La date de début d'activité n'est pas valide, le calcul automatique de l'ancienneté ne "
                       "pourra être réalisé."));
    typeNew(u("leroy"), u("anne"), u("1/3/2004"), [](FrmSalarie *d) {
        ok(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->TxtDA->text(), u("jj/mm/aaaa"));
        d->TxtDA->setText(u("31/02/2004"));
        ok(d);
    });
    frm->mnuNouveau->trigger();
    EXPECT_EQ(employees().last(), u("LEROY|Anne||||||jj/mm/aaaa"));
}

TEST_F(EmployeeWindowsTest, ModificationRewritesTheRowPickedAndTheShownPayslipKeepsItsEmployee) {
    // DUPONT's payslip is shown; MARTIN is modified.
    ASSERT_EQ(state.NomSalarie, u("DUPONT"));
    modify(2, [](FrmSalarie *d) {
        EXPECT_FALSE(d->CmdNouveau->isEnabled());
        EXPECT_EQ(d->TxtN->text(), u("MARTIN"));
        d->TxtA->setPlainText(u("8 quai des Etats-Unis\nNice"));
        d->TxtM->setText(u("1 70 07 06"));
        ok(d);
    });
    EXPECT_EQ(employees().at(2), u("MARTIN|Paul|8 quai des Etats-Unis\nNice|1 70 07 06|120|Ménage||01/02/2003"));
    EXPECT_EQ(state.NomSalarie, u("DUPONT"));
    EXPECT_EQ(state.AdresseSalarie, u("3 rue des Lilas"));
    EXPECT_EQ(state.NumSecu, u("2 75 03"));
    EXPECT_EQ(frm->LblSecu->text(), u("2 75 03"));
    // "&Voir les données du salarié affiché" shows the employee of the payslip shown.
    whenModal(QStringLiteral("FrmSalarie"), [](QWidget *w) {
        auto *d = static_cast<FrmSalarie *>(w);
        EXPECT_EQ(d->TxtN->text(), u("DUPONT"));
        EXPECT_EQ(d->TxtM->text(), u("2 75 03"));
        ok(d);
    });
    frm->mnuIdentité->trigger();

    // The shown payslip's own employee modified: what is shown follows.
    modify(0, [](FrmSalarie *d) {
        d->TxtA->setPlainText(u("5 rue Neuve"));
        d->TxtM->setText(u("2 75 03 99"));
        ok(d);
    });
    EXPECT_EQ(state.NomSalarie, u("DUPONT"));
    EXPECT_EQ(state.AdresseSalarie, u("5 rue Neuve"));
    EXPECT_EQ(state.NumSecu, u("2 75 03 99"));
    EXPECT_EQ(frm->LblSecu->text(), u("2 75 03 99"));
}

TEST_F(EmployeeWindowsTest, RenameWithoutPayslipsIsWrittenAndTheLineFollows) {
    modify(2, [](FrmSalarie *d) {
        d->TxtN->setText(u("MARTIN-O'HARA"));
        d->TxtP->setText(u("Pierre \"p\""));
        ok(d);
    });
    EXPECT_EQ(employees().at(2).section(QLatin1Char('|'), 0, 1), u("MARTIN-O'HARA|Pierre \"p\""));
    EXPECT_EQ(lines().at(2), u("MARTIN-O'HARA  Pierre \"p\""));
    EXPECT_EQ(state.NomSalarie, u("DUPONT")); // the employee of the payslip shown
}

TEST_F(EmployeeWindowsTest, RenameOfAnEmployeeWithPayslipsIsRefusedTheRestIsSaved) {
    sv.expectMessageContaining(u("Le nom et le prénom de Sean O'BRIEN ne peuvent pas être changés : 2 bulletins "
                                 "enregistrés à ce nom."));
    const QString before = state.NomSalarie;
    modify(1, [&](FrmSalarie *d) {
        d->TxtN->setText(u("OBRIEN"));
        d->TxtA->setPlainText(u("Cork"));
        ok(d);
        // Refused: the names are put back, nothing is written, the current employee is unchanged.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->TxtN->text(), u("O'BRIEN"));
        EXPECT_EQ(employees().at(1), u("O'BRIEN|Sean|Dublin|1 60 01|120|Ménage||01/02/2003"));
        EXPECT_EQ(state.NomSalarie, before);
        ok(d);
    });
    EXPECT_EQ(employees().at(1), u("O'BRIEN|Sean|Cork|1 60 01|120|Ménage||01/02/2003"));
    EXPECT_EQ(count("SELECT count(*) FROM \"Bulletin\" WHERE \"Nom\" = 'O''BRIEN'"), 2);
}

TEST_F(EmployeeWindowsTest, RenameOntoAnotherEmployeeIsRefused) {
    sv.expectMessageContaining(u("Un salarié nommé Marie DUPONT est déjà enregistré."));
    modify(2, [](FrmSalarie *d) {
        d->TxtN->setText(u("DUPONT"));
        d->TxtP->setText(u("Marie"));
        ok(d);
        EXPECT_TRUE(d->isVisible());
        d->TxtN->setText(u("MARTIN"));
        d->TxtP->setText(u("Paul"));
        ok(d);
    });
    EXPECT_EQ(employees().size(), 3);
    EXPECT_EQ(employees().at(2).section(QLatin1Char('|'), 0, 1), u("MARTIN|Paul"));
}

TEST_F(EmployeeWindowsTest, FailedWritesAreToldAndLoseNothing) {
    exec("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON \"Salarié\" BEGIN SELECT RAISE(ABORT, 'disque plein'); END");
    exec("CREATE TRIGGER refuseInsert BEFORE INSERT ON \"Salarié\" BEGIN SELECT RAISE(ABORT, 'disque plein'); END");
    sv.expectMessageContaining(u("Le salarié n'a pas pu être enregistré"));
    const QString before = state.NumSecu;
    modify(2, [](FrmSalarie *d) {
        d->TxtM->setText(u("9 99"));
        ok(d);
        // Still open with what was typed; the current employee unchanged.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->TxtM->text(), u("9 99"));
        d->TxtM->setText(u("1 70 07"));
        ok(d); // nothing changed: nothing to write
    });
    EXPECT_EQ(state.NumSecu, before); // the employee of the payslip shown
    EXPECT_NE(before, u("9 99"));

    sv.expectMessageContaining(u("Le salarié n'a pas pu être enregistré"));
    sv.expectMessage(u(kPasDeNouvel));
    typeNew(u("leroy"), u("anne"), u("01/01/2001"), [](FrmSalarie *d) {
        ok(d);
        EXPECT_TRUE(d->isVisible());
        d->TxtP->clear();
        ok(d);
    });
    frm->mnuNouveau->trigger();
    EXPECT_EQ(employees().size(), 3);
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(EmployeeWindowsTest, DeletionOfAnEmployeeWithPayslipsAsksTwiceAndKeepsThePayslips) {
    FrmListe &liste = employeeList(*frm);
    liste.CboSalarie->setCurrentIndex(1);
    liste.CboSalarie_Click();
    sv.expectMessage(u("Supprimer Sean O'BRIEN ?"), Answer::Yes);
    sv.expectMessageContaining(u("Sean O'BRIEN a encore 2 bulletins enregistrés."), Answer::No);
    liste.CmdSupprime_Click();
    EXPECT_EQ(employees().size(), 3);
    EXPECT_EQ(sv.messages().at(0).title, u("Confirmez la suppression"));
    EXPECT_EQ(sv.messages().at(1).defaultButton, Answer::No);

    sv.expectMessage(u("Supprimer Sean O'BRIEN ?"), Answer::Yes);
    sv.expectMessageContaining(u("ne seront pas supprimés"), Answer::Yes);
    liste.CmdSupprime_Click();
    EXPECT_EQ(employees().size(), 2);
    EXPECT_EQ(lines(), (QStringList{u("DUPONT  Marie"), u("MARTIN  Paul")}));
    EXPECT_EQ(count("SELECT count(*) FROM \"Bulletin\""), 3);
    // Line 0 is picked again.
    EXPECT_EQ(liste.LblN->text(), u("DUPONT"));
}

TEST_F(EmployeeWindowsTest, DeletingTheLastEmployeeDisablesTheMenu) {
    FrmListe &liste = employeeList(*frm);
    for (const char *name : {"Marie DUPONT", "Sean O'BRIEN", "Paul MARTIN"}) {
        liste.CboSalarie->setCurrentIndex(liste.CboSalarie->findText(u(name).section(QLatin1Char(' '), 1) +
                                                                     u("  ") + u(name).section(QLatin1Char(' '), 0, 0)));
        liste.CboSalarie_Click();
        sv.expectMessage(u("Supprimer %1 ?").arg(u(name)), Answer::Yes);
        if (QString::fromUtf8(name) != u("Paul MARTIN"))
            sv.expectMessageContaining(u("a encore"), Answer::Yes);
        liste.CmdSupprime_Click();
    }
    EXPECT_TRUE(employees().isEmpty());
    EXPECT_EQ(liste.CboSalarie->count(), 0);
    EXPECT_FALSE(liste.CmdSupprime->isEnabled());
    EXPECT_FALSE(frm->mnuListeSalaries->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM \"Bulletin\""), 3);
}

TEST_F(EmployeeWindowsTest, ViewOfTheShownEmployeeIsReadOnlyAndWritesNothing) {
    whenModal(QStringLiteral("FrmSalarie"), [](QWidget *w) {
        auto *d = static_cast<FrmSalarie *>(w);
        EXPECT_EQ(d->TxtN->text(), u("DUPONT"));
        EXPECT_EQ(d->TxtA->toPlainText(), u("3 rue des Lilas"));
        EXPECT_EQ(d->TxtDA->text(), u("01/02/2003"));
        EXPECT_FALSE(d->CmdNouveau->isEnabled());
        EXPECT_TRUE(d->TxtA->isReadOnly());
        ok(d);
    });
    frm->LstDate->setCurrentRow(frm->LstDate->count() - 1); // DUPONT MARS 2004
    frm->mnuIdentité->trigger();
    EXPECT_EQ(employees().at(0), u("DUPONT|Marie|3 rue des Lilas|2 75 03|120|Ménage||01/02/2003"));

    // Deleted meanwhile: told so.
    exec("DELETE FROM \"Salarié\" WHERE \"Nom\" = 'DUPONT'");
    sv.expectMessage(u("Ce salarié n'est plus présent dans la liste."));
    frm->mnuIdentité->trigger();
}

// The employee of the shown payslip is found by the payslip's whole names after the employer
// command, also when the surname is longer than the list's 30-character column.
TEST_F(EmployeeWindowsTest, EmployerCommandLeavesTheViewOnTheShownEmployeeWithALongSurname) {
    const QString longName = u("DE LA ROCHEFOUCAULD-MONTMORENCY-XYZ"); // 35 characters
    addEmployee(longName, u("Jean"), u("Lyon"), u("1 55 05"));
    addPayslip(longName, u("Jean"), "2005", "JANVIER");
    frm.reset();
    load(); // the 2005 payslip, last in the list, is shown
    ASSERT_EQ(state.NomSalarie, longName);

    expectEmployerEntry("Mr et Mme ", "Paris", "", "", "");
    sv.expectMessage(u("Mr et Mme   -  Paris"));
    frm->mnuEmployeur->trigger();
    QString shown;
    whenModal(QStringLiteral("FrmSalarie"), [&shown](QWidget *w) {
        auto *d = static_cast<FrmSalarie *>(w);
        shown = d->TxtN->text() + u(" ") + d->TxtA->toPlainText();
        ok(d);
    });
    frm->mnuIdentité->trigger();
    EXPECT_EQ(shown, longName + u(" Lyon"));
}

TEST_F(EmployeeWindowsTest, ViewWithoutPayslipIsRefused) {
    frm->LstDate->clear();
    sv.expectMessage(u("Pas de bulletin enregistré !"));
    frm->mnuIdentité->trigger();
    EXPECT_EQ(sv.messages().at(0).icon, tv::test::Icon::Critical);
}

TEST_F(EmployeeWindowsTest, ListBesideTheMainWindowIsLeftOnlyByItsButton) {
    frm->mnuListe->trigger();
    FrmListe &liste = employeeList(*frm);
    EXPECT_TRUE(liste.isVisible());
    EXPECT_FALSE(liste.isModal());
    EXPECT_EQ(liste.CboSalarie->currentText(), u("DUPONT  Marie"));
    liste.close();
    EXPECT_TRUE(liste.isVisible());
    QTest::keyClick(&liste, Qt::Key_Escape);
    EXPECT_TRUE(liste.isVisible());
    QTest::mouseClick(liste.CmdFerme, Qt::LeftButton);
    EXPECT_FALSE(liste.isVisible());
}

TEST_F(EmployeeWindowsTest, ListLeftOpenWhileAPayslipIsModifiedLeavesTheEditAlone) {
    frm->mnuListe->trigger(); // beside the main window
    FrmListe &liste = employeeList(*frm);
    ASSERT_TRUE(liste.isVisible());
    frm->CmdModifie->click();
    ASSERT_TRUE(state.ModifEnCours);
    frm->TxtHeure->setText(u("12"));

    // Whatever modal window its button would open is answered as a user would.
    QStringList modals;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget(); w && !modals.contains(w->objectName())) {
            modals << w->objectName();
            if (auto *d = qobject_cast<FrmSalarie *>(w))
                ok(d);
        }
    });
    poll.start(1);
    QTest::mouseClick(liste.CmdFerme, Qt::LeftButton);
    EXPECT_FALSE(liste.isVisible());
    EXPECT_TRUE(modals.isEmpty()) << modals.join(u(", ")).toStdString();
    EXPECT_TRUE(state.ModifEnCours);

    // A click on another payslip keeps the one modified; its save stores what was typed.
    frm->LstDate->setCurrentRow(0);
    EXPECT_EQ(frm->LstDate->currentRow(), frm->LstDate->count() - 1);
    frm->CmdEnrMod->click();
    poll.stop();
    EXPECT_FALSE(state.ModifEnCours);
    EXPECT_EQ(count("SELECT count(*) FROM \"Bulletin\" WHERE \"Nom\" = 'DUPONT' AND \"Heure\" = 12"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM \"Bulletin\" WHERE \"Heure\" = 10"), 2);
}

// ---- Employer ---------------------------------------------------------------------------------

TEST_F(EmployeeWindowsTest, EmployerIsSavedShownAndReadBackAfterRestart) {
    expectEmployerEntry("Famille O'Brien \"Les Pins\"", "Bât. A  -  3 rue des Lilas", "12345678900011", "", "970Z");
    sv.expectMessage(u("Famille O'Brien \"Les Pins\"  -  Bât. A  -  3 rue des Lilas\n\nNuméro SIRET : "
                       "12345678900011\n\nCode APE : 970Z"));
    frm->mnuEmployeur->trigger();
    EXPECT_EQ(sv.inputs().at(0).defaultText, u("Mr et Mme "));
    EXPECT_EQ(state.NomEmployeur, u("Famille O'Brien \"Les Pins\"  -  Bât. A  -  3 rue des Lilas"));
    EXPECT_EQ(frm->LblEmployeur->text(),
              u("Famille O'Brien \"Les Pins\"  (  SIRET : 12345678900011  Code APE : 970Z  )"));
    EXPECT_EQ(count("SELECT count(*) FROM \"Employeur\""), 1);
    // Data2 back on the shown payslip's employee.
    EXPECT_EQ(frm->Data2->recordset().value(0).toText(), u("DUPONT"));

    // Next run: read back, and the command proposes the whole address.
    const QString data = state.CheminData;
    frm.reset();
    state = tv::tavelin::TavelinState{};
    state.ProgramFolder = tmp.programFolder();
    state.CheminData = data;
    load();
    EXPECT_EQ(state.NomEmployeur, u("Famille O'Brien \"Les Pins\"  -  Bât. A  -  3 rue des Lilas"));
    EXPECT_EQ(state.Siret, u("12345678900011"));
    EXPECT_EQ(state.CodeApe, u("970Z"));
    sv.expectMessage(u("Enregistrer vos nom et adresse pour l'impression du bulletin ?"), Answer::Yes);
    sv.expectInput(u("Votre nom :"), u("Famille O'Brien \"Les Pins\""));
    sv.expectInput(u("Votre adresse :"), u(""));
    frm->mnuEmployeur->trigger();
    EXPECT_EQ(sv.inputs().at(6).defaultText, u("Bât. A  -  3 rue des Lilas"));
    EXPECT_EQ(count("SELECT count(*) FROM \"Employeur\""), 1);
}

// A number's prompt cancelled keeps the number stored; emptied and confirmed, the number is erased.
// The variables, the employer line and the record agree, and the next run reads them back.
TEST_F(EmployeeWindowsTest, EmployerNumbersAreKeptByACancelAndErasedByAnEmptyAnswer) {
    expectEmployerEntry("Famille Martin", "Paris", "12345678900012", "750 1234567", "9700Z");
    sv.expectMessageContaining(u("Famille Martin  -  Paris"));
    frm->mnuEmployeur->trigger();

    const auto stored = [this] {
        SQLite::Database db(base().toStdString(), SQLite::OPEN_READONLY);
        return QString::fromStdString(
            db.execAndGet("SELECT \"NumeroSiret\" || '|' || \"NumeroUrssaf\" || '|' || \"NumeroApe\" FROM "
                          "\"Employeur\"")
                .getString());
    };
    const struct {
        bool siretCancelled, urssafCancelled, apeCancelled;
        const char *record, *caption;
    } cases[] = {
        {true, true, true, "12345678900012|750 1234567|9700Z",
         "Famille Martin  (  SIRET : 12345678900012  URSSAF : 750 1234567  Code APE : 9700Z  )"},
        {false, true, true, "|750 1234567|9700Z", "Famille Martin  (  URSSAF : 750 1234567  Code APE : 9700Z  )"},
        {true, false, true, "||9700Z", "Famille Martin  (  Code APE : 9700Z  )"},
        {true, true, false, "||", "Famille Martin  -  Paris"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.record);
        sv.expectMessage(u("Enregistrer vos nom et adresse pour l'impression du bulletin ?"), Answer::Yes);
        sv.expectInput(u("Votre nom :"), u("Famille Martin"));
        sv.expectInput(u("Votre adresse :"), u("Paris"));
        for (const auto &[prompt, cancelled] : {std::pair{"Votre numéro SIRET :", c.siretCancelled},
                                                std::pair{"Votre numéro URSSAF :", c.urssafCancelled},
                                                std::pair{"Votre code APE :", c.apeCancelled}}) {
            if (cancelled)
                sv.expectInputCancelled(u(prompt));
            else
                sv.expectInput(u(prompt), QString());
        }
        sv.expectMessageContaining(u("Famille Martin  -  Paris"));
        frm->mnuEmployeur->trigger();
        sv.verifyAllShown();
        EXPECT_EQ(stored(), u(c.record));
        EXPECT_EQ(state.Siret + '|' + state.NumUrssaf + '|' + state.CodeApe, u(c.record));
        EXPECT_EQ(frm->LblEmployeur->text(), u(c.caption));
    }
}

TEST_F(EmployeeWindowsTest, EmployerRefusalsAndFailedWriteKeepTheOldValues) {
    sv.expectMessage(u("Enregistrer vos nom et adresse pour l'impression du bulletin ?"), Answer::No);
    frm->mnuEmployeur->trigger();
    sv.expectMessage(u("Enregistrer vos nom et adresse pour l'impression du bulletin ?"), Answer::Yes);
    sv.expectInput(u("Votre nom :"), u(""));
    frm->mnuEmployeur->trigger();
    EXPECT_TRUE(state.NomEmployeur.isEmpty());

    exec("CREATE TRIGGER refuse BEFORE INSERT ON \"Employeur\" BEGIN SELECT RAISE(ABORT, 'refus'); END");
    const QString caption = frm->LblEmployeur->text();
    expectEmployerEntry("Martin", "Paris", "1", "", "");
    sv.expectMessageContaining(u("Les coordonnées précédentes de l'employeur sont conservées."));
    frm->mnuEmployeur->trigger();
    EXPECT_TRUE(state.NomEmployeur.isEmpty());
    EXPECT_TRUE(state.Siret.isEmpty());
    EXPECT_EQ(frm->LblEmployeur->text(), caption);
}

} // namespace

// The employee windows show their captions whole at their design size, over no neighbour: our faces
// are wider than the design's ("N° sécurité sociale:" ran under its box).
TEST_F(EmployeeWindowsTest, TheEmployeeWindowsShowTheirCaptionsWhole) {
    const auto whole = tv::test::expectCaptionsWhole;
    FrmListe &liste = employeeList(*frm);
    liste.show();
    liste.CboSalarie->setCurrentIndex(0);
    emit liste.CboSalarie->activated(0);
    whole(&liste);
    liste.hide();

    modify(0, [&](FrmSalarie *d) {
        whole(d);
        ok(d);
    });
}

// A name of the longest length the employee form takes (50 characters: what is typed beyond is not
// taken) shows whole in the employee list, the picker of every report: the surname and the first name
// in their boxes, over no neighbour, and the whole line in the drop-down.
TEST_F(EmployeeWindowsTest, TheListShowsANameOfTheLongestLengthTheFormTakesWhole) {
    const QString nom = u("DE LA ROCHEFOUCAULD-MONTMORENCY D'ARGENSON-VILLARS");
    const QString prenom = u("Marie-Bernadette Anne-Sophie Eleonore-Gabrielle Jo");
    ASSERT_EQ(nom.size(), 50);
    ASSERT_EQ(prenom.size(), 50);
    typeNew(nom + u("XYZ"), prenom + u("xyz"), u("01/02/2003"), ok);
    frm->mnuNouveau->trigger();
    ASSERT_EQ(lines().size(), 4);
    EXPECT_EQ(lines().last(), nom + u("  ") + prenom);

    FrmListe &liste = employeeList(*frm);
    liste.show();
    liste.CboSalarie->setCurrentIndex(3);
    emit liste.CboSalarie->activated(3);
    EXPECT_EQ(liste.LblN->text(), nom);
    EXPECT_EQ(liste.LblP->text(), prenom);
    tv::test::expectCaptionsWhole(&liste);
    // The line picked whole in the drop-down list itself.
    QStyleOptionComboBox option;
    option.initFrom(liste.CboSalarie);
    const QRect field = liste.CboSalarie->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                  QStyle::SC_ComboBoxEditField, liste.CboSalarie);
    EXPECT_GE(field.width(), liste.CboSalarie->fontMetrics().horizontalAdvance(liste.CboSalarie->currentText()));
    // The window still on the screen, its buttons below the names.
    EXPECT_LE(liste.frameGeometry().width(), liste.screen()->availableGeometry().width());
    EXPECT_LE(liste.frameGeometry().height(), liste.screen()->availableGeometry().height());
    EXPECT_GT(liste.CmdSupprime->geometry().top(), liste.LblM->geometry().bottom());

    liste.CboSalarie->showPopup();
    QAbstractItemView *view = liste.CboSalarie->view();
    ASSERT_TRUE(view->isVisible());
    const int needed = view->fontMetrics().horizontalAdvance(lines().last());
    EXPECT_GE(view->visualRect(view->model()->index(3, 0)).width(), needed);
    EXPECT_GE(view->viewport()->width(), needed);
    liste.CboSalarie->hidePopup();
    liste.hide();
}
