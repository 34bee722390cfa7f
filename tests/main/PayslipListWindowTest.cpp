// The payslip list of the main window on a base: refill, order, navigation, guard and filters.
#include "PayslipListFixture.h"

#include "tavelin/main/PayslipList.h"
#include "tavelin/main/PayslipListWindow.h"

#include "platform/Selections.h"
#include "platform/XpButton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>

using namespace tv::tavelin;
using tv::test::LongName;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
// Cuts to 30 characters, then pads to 30. LongName (35) gives its first 30 with no blank; "Sean"
// gives Sean plus 26 blanks.
QString pad30(const QString &s) { return s.left(30) + blanks(30 - int(std::min<qsizetype>(30, s.size()))); }
// The same layout as a displayed list line: month/year, four blanks, the three-character tag,
// twenty blanks, then the two names of 30 characters each.
QString line(const char *monthYear, const char *tag, const QString &nom, const QString &prenom)
{
    return QString::fromLatin1(monthYear) + blanks(4) + QString::fromLatin1(tag) + blanks(20) + pad30(nom) +
           pad30(prenom);
}

class PayslipListWindow : public tv::test::PayslipListFixture {
protected:
    // The press is sent straight to the viewport near its top-left corner. sendEvent delivers it
    // at once, so the list's answer can be checked right after.
    void pressOnList()
    {
        QWidget *viewport = frm->LstDate->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &press);
    }
    void keyOnList(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(frm->LstDate, &press);
    }
    // The order is the four backward buttons (two to the first line, two to the previous one),
    // then the four forward ones, matching BackOnly and ForwardOnly below.
    QList<bool> navigationState()
    {
        QList<bool> s;
        for (auto *b : {frm->CmdDebut, frm->CmdAvant, frm->CMdD, frm->CmdAv, frm->CmdFin, frm->CmdApres, frm->CmdF,
                        frm->CmdAp})
            s << b->isEnabled();
        return s;
    }
    QSet<qint64> listedIndexes()
    {
        QSet<qint64> s;
        for (int row = 0; row < frm->LstDate->count(); ++row)
            s << indexOfLine(*frm, row);
        return s;
    }
    // A name missing from the fixture's map would add 0, which no payslip Index matches.
    QSet<qint64> indexesOf(std::initializer_list<const char *> names)
    {
        QSet<qint64> s;
        for (const char *n : names)
            s << indexes.value(n);
        return s;
    }
};

const QList<bool> BackOnly{true, true, true, true, false, false, false, false};
const QList<bool> ForwardOnly{false, false, false, false, true, true, true, true};
const QList<bool> AllEnabled(8, true);
const QList<bool> NoneEnabled(8, false);

} // namespace

TEST_F(PayslipListWindow, WholeListByteForByteInOrderWithTheLastShown)
{
    fillWholeList();

    // The order follows the key: O'BRIEN's 2001 payslip comes first although it was inserted
    // seventh, and the CP payslip of February 2004 follows the untagged one of that month.
    const QStringList expected = {
        line("03/2001", "   ", "O'BRIEN", "Sean"), line("12/2003", "   ", "DUPONT", "Marie"),
        line("01/2004", "   ", "DUPONT", "Marie"), line("02/2004", "   ", "DUPONT", "Marie"),
        line("02/2004", "CP ", "DUPONT", "Marie"), line("03/2004", "   ", "DUPONT", "Marie"),
        line("03/2004", "   ", "O'BRIEN", "Sean"), line("03/2004", "   ", "O'BRIEN", "Sean"),
        line("04/2004", "   ", "DUPONT", "Marie"), line("06/2004", "   ", "ANCIEN", "Louis"),
        line("01/2005", "CPM", LongName, "Jean"),
    };
    EXPECT_EQ(listTexts(frm->LstDate), expected);
    EXPECT_EQ(listTexts(frm->Lst), expected);
    // LstS holds the sort keys rather than the displayed lines, year first and with the full-width
    // tag column.
    ASSERT_EQ(frm->LstS->count(), expected.size());
    EXPECT_EQ(frm->LstS->item(0)->text(), "2001/03   " + pad30("O'BRIEN") + pad30("Sean"));
    EXPECT_EQ(frm->LstS->item(10)->text(), "2005/01CPM" + LongName.left(30) + pad30("Jean"));

    // Item data: each line carries its payslip's Index, in the three lists.
    const char *order[] = {"O'BRIEN 03/2001", "DUPONT 12/2003", "DUPONT 01/2004", "DUPONT 02/2004",
                           "DUPONT 02/2004 CP", "DUPONT 03/2004"};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(indexOfLine(*frm, row), indexes.value(order[row])) << row;
        EXPECT_EQ(frm->Lst->item(row)->data(Qt::UserRole).toLongLong(), indexes.value(order[row]));
        EXPECT_EQ(frm->LstS->item(row)->data(Qt::UserRole).toLongLong(), indexes.value(order[row]));
    }
    // The two O'BRIEN payslips of March 2004 have identical lines, so rows 6 and 7 are accepted in
    // either order.
    EXPECT_EQ(QSet<qint64>({indexOfLine(*frm, 6), indexOfLine(*frm, 7)}),
              indexesOf({"O'BRIEN 03/2004", "O'BRIEN 03/2004 bis"}));

    // The last line is selected and shown; the record keeps the whole 35-character surname.
    EXPECT_EQ(frm->LstDate->currentRow(), 10);
    EXPECT_EQ(frm->Lst->currentRow(), 10);
    // IndexBulletin holds the selected row (10), not the payslip's Index.
    EXPECT_EQ(state.IndexBulletin, 10);
    EXPECT_EQ(currentIndex(), indexes.value("LONG 01/2005"));
    EXPECT_EQ(frm->LblNom->text(), LongName);
    EXPECT_EQ(navigationState(), BackOnly);
    EXPECT_EQ(state.SourceListe, "Bulletin");

    // A refill asked for a given line selects that line.
    state.IndexBulletin = 5;
    Remplit_Liste(*frm, state);
    EXPECT_EQ(frm->LstDate->currentRow(), 5);
    EXPECT_EQ(currentIndex(), indexes.value("DUPONT 03/2004"));
    EXPECT_EQ(navigationState(), AllEnabled);

    // A line beyond the list selects nothing.
    state.IndexBulletin = 40;
    Remplit_Liste(*frm, state);
    EXPECT_EQ(frm->LstDate->count(), 11);
    EXPECT_EQ(frm->LstDate->currentRow(), -1);
}

TEST_F(PayslipListWindow, EightButtonsMoveThroughTheListAndShowEachPayslip)
{
    fillWholeList();
    struct Step {
        tv::platform::XpButton *button;
        int row;
        QList<bool> enabled;
    } steps[] = {
        {frm->CmdDebut, 0, ForwardOnly}, {frm->CmdApres, 1, AllEnabled}, {frm->CmdApres, 2, AllEnabled},
        {frm->CmdAvant, 1, AllEnabled},  {frm->CmdFin, 10, BackOnly},    {frm->CMdD, 0, ForwardOnly},
        {frm->CmdAp, 1, AllEnabled},     {frm->CmdAv, 0, ForwardOnly},   {frm->CmdF, 10, BackOnly},
    };
    // After each click the row, IndexBulletin and the payslip current in Data1 must agree.
    // CmdDebut and CMdD go to row 0, CmdFin and CmdF to row 10, and the others move one row.
    for (const Step &s : steps) {
        s.button->click();
        EXPECT_EQ(frm->LstDate->currentRow(), s.row) << s.button->objectName().toStdString();
        EXPECT_EQ(state.IndexBulletin, s.row);
        EXPECT_EQ(currentIndex(), indexOfLine(*frm, s.row));
        EXPECT_EQ(navigationState(), s.enabled) << s.button->objectName().toStdString();
    }
    EXPECT_EQ(frm->LblNom->text(), LongName);
}

TEST_F(PayslipListWindow, EmptyAndSingleLineListsDisableTheButtons)
{
    fillWholeList();

    // No payslip of 1999 exists, so the selection is empty. Nothing can be selected, every button
    // is off, and the window drops the payslip it showed before.
    setListSource(state, tv::platform::selections::payslipsOfYear("1999"));
    state.IndexBulletin = -1;
    Remplit_Liste(*frm, state);
    EXPECT_EQ(frm->LstDate->count(), 0);
    EXPECT_EQ(frm->Lst->count(), 0);
    EXPECT_EQ(frm->LstS->count(), 0);
    EXPECT_EQ(frm->LstDate->currentRow(), -1);
    EXPECT_EQ(navigationState(), NoneEnabled);
    EXPECT_EQ(frm->Data1->recordset().recordCount(), 0);
    EXPECT_EQ(frm->LblNom->text(), "") << "Data1 holds the empty selection";
    // Nothing is left of the payslip shown before: the window says its list is empty.
    EXPECT_EQ(frm->FrameDate->text(), "  FICHIER VIDE  ");
    EXPECT_FALSE(frm->CmdModifie->isEnabled());

    // A single line is selected and shown, yet no navigation button is enabled because there is no
    // line above or below it.
    setListSource(state, tv::platform::selections::payslipsOfYear("2001"));
    Remplit_Liste(*frm, state);
    ASSERT_EQ(frm->LstDate->count(), 1);
    EXPECT_EQ(frm->LstDate->currentRow(), 0);
    EXPECT_EQ(currentIndex(), indexes.value("O'BRIEN 03/2001"));
    EXPECT_EQ(frm->LblNom->text(), "O'BRIEN");
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE MARS 2001  ");
    EXPECT_TRUE(frm->CmdModifie->isEnabled());
    EXPECT_EQ(navigationState(), NoneEnabled);
}

TEST_F(PayslipListWindow, PressesAndKeysAreRefusedWhileAPayslipIsEdited)
{
    fillWholeList();
    frm->LstDate->setCurrentRow(5);
    const qint64 shown = indexes.value("DUPONT 03/2004");
    ASSERT_EQ(currentIndex(), shown);

    // Modified: refused with the message, by the mouse and by the keyboard.
    state.ModifEnCours = true;
    // Two expectations, one for the press and one for the key: each refused attempt shows its own
    // message.
    sv.expectMessage(unsavedWorkMessage());
    sv.expectMessage(unsavedWorkMessage());
    pressOnList();
    keyOnList(Qt::Key_Down);
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Information);
    EXPECT_EQ(sv.messages().last().title, "Tavelin");
    EXPECT_EQ(frm->LstDate->currentRow(), 5);
    EXPECT_EQ(currentIndex(), shown);

    // Created: refused silently.
    state.ModifEnCours = false;
    state.NouveauEnCours = true;
    sv.clearRecords();
    pressOnList();
    keyOnList(Qt::Key_Up);
    keyOnList(Qt::Key_End);
    EXPECT_TRUE(sv.messages().isEmpty());
    EXPECT_EQ(frm->LstDate->currentRow(), 5);
    EXPECT_EQ(currentIndex(), shown);

    // The navigation buttons move nothing either while a payslip is edited.
    frm->CmdFin->setEnabled(true);
    frm->CmdFin->click();
    EXPECT_EQ(frm->LstDate->currentRow(), 5);

    // No edit: a key moves the selection and shows the payslip.
    state.NouveauEnCours = false;
    keyOnList(Qt::Key_Down);
    EXPECT_EQ(frm->LstDate->currentRow(), 6);
    EXPECT_EQ(currentIndex(), indexOfLine(*frm, 6));
    EXPECT_EQ(frm->LblNom->text(), "O'BRIEN");
}

TEST_F(PayslipListWindow, EachFilterListsItsSelectionAndTellsTheCount)
{
    struct Case {
        PayslipFilter filter;
        QStringList employee;
        QString year; // "" when the filter asks none
        QSet<qint64> listed;
    } cases[] = {
        {PayslipFilter::YearOfEmployee, {"O'BRIEN", "Sean"}, "2004", indexesOf({"O'BRIEN 03/2004", "O'BRIEN 03/2004 bis"})},
        {PayslipFilter::YearOfAll, {}, "2004",
         indexesOf({"DUPONT 01/2004", "DUPONT 02/2004", "DUPONT 02/2004 CP", "DUPONT 03/2004", "DUPONT 04/2004",
                    "O'BRIEN 03/2004", "O'BRIEN 03/2004 bis", "ANCIEN 06/2004"})},
        {PayslipFilter::LeaveOfEmployee, {"DUPONT", "Marie"}, "", indexesOf({"DUPONT 02/2004 CP"})},
        {PayslipFilter::LeaveOfAll, {}, "", indexesOf({"DUPONT 02/2004 CP"})},
        {PayslipFilter::AllOfEmployee, {"O'BRIEN", "Sean"}, "",
         indexesOf({"O'BRIEN 03/2001", "O'BRIEN 03/2004", "O'BRIEN 03/2004 bis"})},
        {PayslipFilter::All, {}, "", QSet<qint64>(indexes.begin(), indexes.end())},
    };
    // Each case starts again from the whole list. A year is scripted only for the year filters,
    // and the picker must be asked once only when the case names an employee.
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.filter));
        fillWholeList();
        picked = c.employee;
        pickerShown = 0;
        sv.clearRecords();
        if (!c.year.isEmpty())
            sv.expectInput(yearPrompt(), c.year);
        sv.expectMessage(filterCountMessage(int(c.listed.size())));

        filtreBulletins(*frm, state, c.filter);

        sv.verifyAllShown();
        EXPECT_EQ(pickerShown, c.employee.isEmpty() ? 0 : 1);
        if (!c.year.isEmpty()) {
            ASSERT_EQ(sv.inputs().size(), 1);
            EXPECT_EQ(sv.inputs().first().title, "Année");
            // The year prompt's title and default text are checked, not only its answer.
            EXPECT_EQ(sv.inputs().first().defaultText, "2024");
        }
        EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Information);
        EXPECT_EQ(sv.messages().last().title, "Tavelin");
        EXPECT_EQ(listedIndexes(), c.listed);
        const int last = frm->LstDate->count() - 1;
        EXPECT_EQ(frm->LstDate->currentRow(), last);
        EXPECT_EQ(currentIndex(), indexOfLine(*frm, last));
        // Only the unfiltered case leaves the source on the whole table; every filter replaces it.
        EXPECT_EQ(state.SourceListe == "Bulletin", c.filter == PayslipFilter::All);
    }
}

TEST_F(PayslipListWindow, FilterStaysInForceAndRefusalsLeaveTheListAlone)
{
    fillWholeList();
    sv.expectInput(yearPrompt(), "2004");
    sv.expectMessage(filterCountMessage(8));
    filtreBulletins(*frm, state, PayslipFilter::YearOfAll);
    const QString filtered = state.SourceListe;

    // The filter stays through navigation and another refill.
    frm->CmdDebut->click();
    // A refill after navigation keeps the 2004 filter: 8 lines, with the requested row 2 selected.
    state.IndexBulletin = 2;
    Remplit_Liste(*frm, state);
    EXPECT_EQ(frm->LstDate->count(), 8);
    EXPECT_EQ(frm->LstDate->currentRow(), 2);

    // A year of the wrong length, then a cancel: nothing changes.
    sv.expectInput(yearPrompt(), "04");
    sv.expectMessage("Année sous forme 'aaaa'");
    sv.expectInput(yearPrompt(), "");
    filtreBulletins(*frm, state, PayslipFilter::YearOfAll);
    filtreBulletins(*frm, state, PayslipFilter::YearOfAll);
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::None);
    EXPECT_EQ(state.SourceListe, filtered);
    EXPECT_EQ(frm->LstDate->count(), 8);
    EXPECT_EQ(frm->LstDate->currentRow(), 2);
    EXPECT_EQ(state.AnneeBulletin, "2004");

    // No employee picked: nothing is asked further and nothing changes.
    picked.clear();
    filtreBulletins(*frm, state, PayslipFilter::YearOfEmployee);
    filtreBulletins(*frm, state, PayslipFilter::AllOfEmployee);
    EXPECT_EQ(pickerShown, 2);
    EXPECT_EQ(state.SourceListe, filtered);
    // With no picker set at all, the employee filter leaves the list untouched.
    state.pickEmployee = nullptr;
    filtreBulletins(*frm, state, PayslipFilter::LeaveOfEmployee);
    EXPECT_EQ(frm->LstDate->count(), 8);

    // Nothing found: the message titled "Erreur", then the whole list with its last payslip shown.
    sv.expectInput(yearPrompt(), "1999");
    sv.expectMessage("Année sans enregistrement !");
    filtreBulletins(*frm, state, PayslipFilter::YearOfAll);
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().last().title, "Erreur");
    EXPECT_EQ(state.SourceListe, "Bulletin");
    EXPECT_EQ(frm->LstDate->count(), 11);
    EXPECT_EQ(frm->LstDate->currentRow(), 10);
    EXPECT_EQ(currentIndex(), indexes.value("LONG 01/2005"));
    // The payslip shown with the commands it needs, as before the filter.
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE JANVIER 2005  ");
    for (QWidget *w : {frm->CmdModifie, frm->CmdSupprime, frm->CmdImprime, frm->CmdFrame})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // A fresh window over the same state and base. O'BRIEN has no leave payslip, so the
    // employee-specific message is shown and the whole 11-line list remains.
    openWindow();
    picked = QStringList{"O'BRIEN", "Sean"};
    fillWholeList();
    sv.expectMessage("Pas d'enregistrement pour ce salarié!");
    filtreBulletins(*frm, state, PayslipFilter::LeaveOfEmployee);
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().last().title, "Erreur");
    EXPECT_EQ(frm->LstDate->count(), 11);
}
