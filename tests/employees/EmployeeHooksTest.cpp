// The hooks through which the new-payslip road and the filters reach the employee windows: the
// picker, the count of employees, the list that makes the picked employee current, and the dialog of
// a new employee.
#include "EmployeeFixture.h"

#include "platform/XpButton.h"
#include "tavelin/main/employees/EmployeeCommands.h"
#include "tavelin/main/employees/FrmListe.h"
#include "tavelin/main/employees/FrmSalarie.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace tv::tavelin;
using tv::test::whenModal;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

class EmployeeHooksTest : public tv::test::EmployeeFixture {
protected:
    // Three employees with awkward names (an apostrophe, a double quote, doubled inner spaces);
    // only DUPONT has a payslip, so after load() DUPONT is the current employee and the base holds
    // three records.
    void SetUp() override {
        EmployeeFixture::SetUp();
        addEmployee(u("DUPONT"), u("Marie"), u("3 rue des Lilas"), u("2 75 03"));
        addEmployee(u("O'BRIEN"), u("Sean \"le grand\""), u("Dublin"), u("1 60 01"), u("15/06/2000"));
        addEmployee(u("VAN  DER BERG"), u("Anne  Sophie"), u("Gand"), u("2 80 02"));
        addPayslip(u("DUPONT"), u("Marie"));
        // load() comes last because the main window reads the employees and payslips when it
        // loads, so anything added afterwards would not be in its list.
        load();
    }

    // Picks the line `line` of the list shown modally, then presses "&OK / Quitter".
    static void pickLine(int line) {
        // The handler has to be registered before the hook that shows the list is called: that
        // call stays inside the modal display, and the polling in whenModal is what acts on the
        // window while it is open.
        whenModal(QStringLiteral("FrmListe"), [line](QWidget *w) {
            auto *liste = static_cast<FrmListe *>(w);
            liste->CboSalarie->setCurrentIndex(line);
            // setCurrentIndex does not emit activated, which Qt emits only for user choices, so
            // the signal is sent by hand to run the list's pick handler and fill its labels.
            emit liste->CboSalarie->activated(line);
            QTest::mouseClick(liste->CmdFerme, Qt::LeftButton);
        });
    }
};

TEST_F(EmployeeHooksTest, EveryHookIsInstalled) {
    EXPECT_TRUE(state.pickEmployee);
    EXPECT_TRUE(state.employeeCount);
    EXPECT_TRUE(state.showEmployeeListForNewPayslip);
    EXPECT_TRUE(state.enterNewEmployee);
    // Three, one for each employee added in SetUp.
    EXPECT_EQ(state.employeeCount(*frm), 3);
}

TEST_F(EmployeeHooksTest, PickerHandsBackTheNamesOfTheRowNotOfTheText) {
    // Starts true so that the EXPECT_FALSE after the call proves the handler really ran and found
    // the delete button disabled while picking.
    bool deleteEnabled = true;
    whenModal(QStringLiteral("FrmListe"), [&](QWidget *w) {
        auto *liste = static_cast<FrmListe *>(w);
        deleteEnabled = liste->CmdSupprime->isEnabled();
        // The current employee's line is selected on showing.
        EXPECT_EQ(liste->CboSalarie->currentText(), u("DUPONT  Marie"));
        liste->CboSalarie->setCurrentIndex(2);
        emit liste->CboSalarie->activated(2);
        EXPECT_EQ(liste->LblN->text(), u("VAN  DER BERG"));
        EXPECT_EQ(liste->LblA->text(), u("Gand"));
        QTest::mouseClick(liste->CmdFerme, Qt::LeftButton);
    });
    ASSERT_TRUE(state.pickEmployee(*frm));
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(state.SalarieChoisi, (QStringList{u("VAN  DER BERG"), u("Anne  Sophie")}));
    // Its OK enables the delete button again.
    EXPECT_TRUE(employeeList(*frm).CmdSupprime->isEnabled());

    // Queued before pickEmployee, for the same reason as in pickLine: the call does not return
    // until the list is closed.
    pickLine(1);
    ASSERT_TRUE(state.pickEmployee(*frm));
    EXPECT_EQ(state.SalarieChoisi, (QStringList{u("O'BRIEN"), u("Sean \"le grand\"")}));
    // The hidden labels stay for the readers of the picked employee.
    EXPECT_EQ(employeeList(*frm).Lblda->text(), u("15/06/2000"));
    EXPECT_EQ(employeeList(*frm).LblSA->text(), u("Ménage"));
    EXPECT_FALSE(employeeList(*frm).isVisible());
}

TEST_F(EmployeeHooksTest, ListForNewPayslipMakesThePickedEmployeeCurrent) {
    pickLine(1);
    state.showEmployeeListForNewPayslip(*frm);
    // After the pick the flag is cleared and every field of the current employee is copied from
    // O'BRIEN's record, including the coefficient and sector stored by addEmployee.
    EXPECT_FALSE(state.SalarieAReprendre);
    EXPECT_EQ(state.NomSalarie, u("O'BRIEN"));
    EXPECT_EQ(state.PrenomSalarie, u("Sean \"le grand\""));
    EXPECT_EQ(state.AdresseSalarie, u("Dublin"));
    EXPECT_EQ(state.NumSecu, u("1 60 01"));
    EXPECT_EQ(state.CoefSalarie, u("120"));
    EXPECT_EQ(state.SecteurActivite, u("Ménage"));
    EXPECT_EQ(state.DateDebutSalarie, u("15/06/2000"));

    // Without the request, the list's OK leaves the current employee alone.
    pickLine(0);
    ASSERT_TRUE(state.pickEmployee(*frm));
    EXPECT_EQ(state.NomSalarie, u("O'BRIEN"));
}

TEST_F(EmployeeHooksTest, NewEmployeeOfTheRoadBecomesCurrent) {
    // Set as the new-payslip road sets it. The hook reads this flag both to prepare the dialog and
    // to decide whether the new employee becomes current.
    state.NouveauEnCours = true;
    whenModal(QStringLiteral("FrmSalarie"), [](QWidget *w) {
        auto *d = static_cast<FrmSalarie *>(w);
        // Prepared as the road wants it.
        EXPECT_TRUE(d->CmdNouveau->isEnabled());
        EXPECT_EQ(d->TxtN->text(), u("Clickez sur Nouveau ......"));
        EXPECT_EQ(d->TxtDA->text(), u("jj/mm/aaaa"));
        EXPECT_TRUE(d->TxtP->text().isEmpty());
        EXPECT_TRUE(d->TxtA->toPlainText().isEmpty());
        QTest::mouseClick(d->CmdNouveau, Qt::LeftButton);
        // Typed with surrounding spaces and in lower case: the surname is stored trimmed and in
        // capitals ("MARTIN"), the first name capitalised ("Paul").
        QTest::keyClicks(d->TxtN, u("  martin "));
        QTest::keyClicks(d->TxtP, u("paul"));
        QTest::keyClicks(d->TxtM, u("1 70 07"));
        d->TxtDA->setText(u("01/09/2010"));
        QTest::mouseClick(d->CmdExit, Qt::LeftButton);
    });
    state.enterNewEmployee(*frm);
    EXPECT_TRUE(state.NouveauEnCours);
    EXPECT_EQ(state.NomSalarie, u("MARTIN"));
    EXPECT_EQ(state.PrenomSalarie, u("Paul"));
    EXPECT_EQ(state.NumSecu, u("1 70 07"));
    EXPECT_EQ(state.DateDebutSalarie, u("01/09/2010"));
    EXPECT_EQ(state.employeeCount(*frm), 4);
    // Eight fields, matching the eight values addEmployee inserts. The address, coefficient,
    // sector and the seventh field are empty because the form left them blank.
    EXPECT_EQ(employees().last(), u("MARTIN|Paul||1 70 07|||" "|01/09/2010"));
}

TEST_F(EmployeeHooksTest, RefusedNewEmployeeEndsTheRoad) {
    state.NouveauEnCours = true;
    // OK without pressing Nouveau gives this box, clears NouveauEnCours, writes nothing and leaves
    // DUPONT current.
    sv.expectMessage(u("Pas de nouvel enregistrement,\nles champs 'Nom' et 'Prénom' n'ont pas été renseignés !"));
    whenModal(QStringLiteral("FrmSalarie"),
              [](QWidget *w) { QTest::mouseClick(static_cast<FrmSalarie *>(w)->CmdExit, Qt::LeftButton); });
    state.enterNewEmployee(*frm);
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_EQ(state.NomSalarie, u("DUPONT"));
    EXPECT_EQ(employees().size(), 3);
}

TEST_F(EmployeeHooksTest, ListEmptiedOnTheNewPayslipRoadEndsTheRoadWithoutAName) {
    state.NouveauEnCours = true;
    // The boxes are expected in this order: DUPONT's confirmation, then the warning about its one
    // payslip, then a single confirmation for each of the two employees without payslips, and
    // finally the no-employee-picked message when the emptied list is closed.
    sv.expectMessage(u("Supprimer Marie DUPONT ?"), tv::test::Answer::Yes);
    sv.expectMessageContaining(u("a encore 1 bulletin"), tv::test::Answer::Yes);
    sv.expectMessageContaining(u("Supprimer Sean"), tv::test::Answer::Yes);
    sv.expectMessageContaining(u("Supprimer Anne"), tv::test::Answer::Yes);
    sv.expectMessage(employees::noEmployeePickedMessage());
    whenModal(QStringLiteral("FrmListe"), [](QWidget *w) {
        auto *liste = static_cast<FrmListe *>(w);
        while (liste->CboSalarie->count() > 0)
            QTest::mouseClick(liste->CmdSupprime, Qt::LeftButton);
        QTest::mouseClick(liste->CmdFerme, Qt::LeftButton);
    });
    state.showEmployeeListForNewPayslip(*frm);
    // Fails if any box queued above was never shown.
    sv.verifyAllShown();
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_FALSE(state.SalarieAReprendre);
    EXPECT_EQ(state.NomSalarie, u("DUPONT"));
    EXPECT_EQ(state.PrenomSalarie, u("Marie"));
}

TEST_F(EmployeeHooksTest, PickerOnAnEmptyListHandsBackNoName) {
    // The table is emptied behind the window's back, so the list has to be reloaded before it
    // reflects the empty base.
    exec("DELETE FROM \"Salarié\"");
    ASSERT_TRUE(reloadEmployeeList(*frm));
    EXPECT_EQ(state.employeeCount(*frm), 0);
    EXPECT_FALSE(frm->mnuListeSalaries->isEnabled());
    whenModal(QStringLiteral("FrmListe"), [](QWidget *w) {
        auto *liste = static_cast<FrmListe *>(w);
        EXPECT_FALSE(liste->CmdSupprime->isEnabled());
        QTest::mouseClick(liste->CmdFerme, Qt::LeftButton);
    });
    EXPECT_FALSE(state.pickEmployee(*frm));
    EXPECT_TRUE(state.SalarieChoisi.isEmpty());
}

TEST_F(EmployeeHooksTest, FiltersOfConsulterBulletinsPickThroughTheRealList) {
    // O'BRIEN gets two payslips beside DUPONT's one, so a filter on the picked O'BRIEN must list
    // exactly two.
    addPayslip(u("O'BRIEN"), u("Sean \"le grand\""), "2004", "AVRIL");
    addPayslip(u("O'BRIEN"), u("Sean \"le grand\""), "2004", "MAI");
    pickLine(1);
    sv.expectMessage(u("2  bulletin(s) enregistré(s)"));
    frm->mnuTous->trigger();
    ASSERT_EQ(frm->LstDate->count(), 2);
    EXPECT_TRUE(frm->LstDate->item(0)->text().contains(u("O'BRIEN")));
}

TEST_F(EmployeeHooksTest, CloseReleasesTheListsDataBase) {
    FrmListe &liste = employeeList(*frm);
    // Picking through the click handler opens the list's Data2 base; unloading the main window
    // must close it.
    liste.CboSalarie_Click();
    ASSERT_TRUE(liste.Data2->isDatabaseOpen());
    frm->unload();
    EXPECT_FALSE(liste.Data2->isDatabaseOpen());
}

} // namespace
