// The new-payslip command over a real base: the first payslip's built-in rates, the template's
// values carried over, and every cancel leaving the base and the window as they were.
#include "RoadFixture.h"

#include "tavelin/main/road/NewPayslipRules.h"
#include "tavelin/main/road/SaveRules.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace tv::tavelin;
namespace b = tv::bulletin;
using tv::platform::FieldValue;

namespace {

class NewPayslip : public tv::test::RoadFixture {
protected:
    // The new payslip's record as stored (by the Index Data1 holds after the save).
    QStringList stored(qint64 index) { return allPayslips().value(index); }
    qint64 newestIndex() { return allPayslips().lastKey(); }
    // The new payslip saved: its record, the one added to `before`, whose records stay as they were.
    QStringList savedAsTheOneRecordAdded(const QMap<qint64, QStringList> &before)
    {
        frm->CmdEnrBul->click();
        EXPECT_FALSE(state.NouveauEnCours);
        auto after = allPayslips();
        EXPECT_EQ(after.size(), before.size() + 1);
        const QStringList added = after.take(newestIndex());
        EXPECT_EQ(after, before);
        return added;
    }
};

} // namespace

TEST_F(NewPayslip, TheFirstPayslipOfAnEmptyBaseGetsTheBuiltInRates)
{
    execSql("DELETE FROM \"Bulletin\"");
    fillWholeList();
    ASSERT_EQ(frm->LstDate->count(), 0);
    listPick = {"MARTIN", "Paul", "Nice", "1 70 07 06 555 666", "150", "Cuisine", "", "01/01/2010"};
    QSignalSpy sheet(frm->CmdFrame, &QPushButton::clicked);
    QSignalSpy note(frm->Img, &QPushButton::clicked);

    chooseEmployee("Opt2"); // employees but no payslip: nothing proposed
    chooseMonth("2024", 2);
    frm->CmdNouveau->click();

    EXPECT_TRUE(state.NouveauEnCours);
    EXPECT_EQ(frm->Data1->recordset().editMode(), tv::platform::Recordset::EditMode::Adding);
    EXPECT_EQ(sheet.count(), 1);
    EXPECT_EQ(note.count(), 1);
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE MARS 2024  ");
    EXPECT_EQ(frm->TxtP[0]->text(), "12,80");
    EXPECT_EQ(frm->TxtS[1]->text(), "6,55");
    EXPECT_EQ(frm->TxtP[13]->text(), "0");
    EXPECT_EQ(frm->TxtRDS->text(), "0,50");
    EXPECT_EQ(frm->TxtCSGD->text(), "5,10");
    EXPECT_EQ(frm->LblTauxCSG->text(), "97");
    EXPECT_EQ(frm->LblTauxHS->text(), "10");
    EXPECT_EQ(frm->LblBasePrel->text(), "100");
    EXPECT_EQ(frm->LBlSmicH->text(), "8,7");
    EXPECT_EQ(frm->TxtHeure->text(), "0");
    EXPECT_EQ(frm->TxtHeureS->text(), "0");
    EXPECT_EQ(frm->TxtAnciennete->text(), "14"); // 01/01/2010 to 28/03/2024
    EXPECT_EQ(frm->LblNom->text(), "MARTIN");
    EXPECT_TRUE(frm->CmdEnrBul->isEnabled());
    EXPECT_FALSE(frm->CmdNouveau->isEnabled());
    EXPECT_FALSE(frm->CmdModifie->isEnabled());
    EXPECT_TRUE(frm->mnuRBS->isEnabled());
    EXPECT_FALSE(frm->mnuEmployeur->isEnabled());
    EXPECT_FALSE(frm->TxtHeure->isReadOnly());

    frm->TxtHeure->setText("20");
    frm->TxtPrix->setText("10");
    frm->CmdEnrBul->click();

    ASSERT_EQ(frm->LstDate->count(), 1);
    const qint64 index = newestIndex();
    const QStringList r = stored(index);
    EXPECT_EQ(r.at(b::Nom), "MARTIN");
    EXPECT_EQ(r.at(b::Prenom), "Paul");
    EXPECT_EQ(r.at(b::AdresseSal), "Nice");
    EXPECT_EQ(r.at(b::MatriculeSal), "1 70 07 06 555 666");
    EXPECT_EQ(r.at(b::CoefficientSal), "150");
    EXPECT_EQ(r.at(b::Annee), "2024");
    EXPECT_EQ(r.at(b::Mois), "MARS");
    EXPECT_EQ(r.at(b::Heure), "20");
    EXPECT_EQ(r.at(b::PrixHeure), "10");
    EXPECT_EQ(r.at(b::Anciennete), "14");
    EXPECT_EQ(r.at(b::tauxP(0)), "12,8");
    EXPECT_EQ(r.at(b::tauxS(9)), "2,4");
    EXPECT_EQ(r.at(b::TauxCSGd), "5,1");
    EXPECT_EQ(r.at(b::PourcentHS), "10");
    EXPECT_EQ(r.at(b::Smic), "8,7");
    EXPECT_EQ(r.at(b::Libelle0), QString::fromUtf8("Malad. Matern. Invalid. Décès"));
    EXPECT_EQ(r.at(b::Libelle11), "Votre choix");
    EXPECT_EQ(r.at(b::LibellePlvtFixe), QString::fromUtf8("Prélèvement fixe (à nommer)"));
    EXPECT_EQ(r.at(b::TxFixeS), "0");
    EXPECT_EQ(r.at(b::ListeBaseCSG), "");
    EXPECT_EQ(r.at(b::RemiseBS), "0");

    // Listed, selected, computed, told.
    EXPECT_EQ(frm->LstDate->currentRow(), 0);
    EXPECT_EQ(currentIndex(), index);
    EXPECT_TRUE(computed.contains(index));
    EXPECT_EQ(notices, QStringList{QString::fromUtf8("Bulletin enregistré")});
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_FALSE(frm->CmdEnrBul->isEnabled());
    EXPECT_TRUE(frm->CmdModifie->isEnabled());
    EXPECT_TRUE(frm->CmdNouveau->isEnabled());
    EXPECT_TRUE(frm->mnuEmployeur->isEnabled());
    EXPECT_FALSE(frm->CmdDebut->isEnabled()); // one line: no navigation
    EXPECT_FALSE(frm->CmdFin->isEnabled());
    EXPECT_TRUE(frm->TxtHeure->isReadOnly());
}

TEST_F(NewPayslip, TheNextPayslipCopiesItsTemplateAndKeepsTheFixedAmountTyped)
{
    indexes["DUPONT 05/2004"] = addPayslip(
        "DUPONT", "Marie", "2004", "MAI", 45, false, true,
        {{b::PrixHeure, FieldValue(tv::Decimal(11))},
         {b::tauxP(0), FieldValue(tv::Decimal::of("12.8"))},
         {b::tauxS(0), FieldValue(tv::Decimal::of("0.74"))},
         {b::TauxRDS, FieldValue(tv::Decimal::of("0.5"))},
         {b::PourcentHS, FieldValue(tv::Decimal(25))},
         {b::BaseCSG, FieldValue(tv::Decimal(98))},
         {b::PrelBase, FieldValue(tv::Decimal(100))},
         {b::Smic, FieldValue(tv::Decimal(9))},
         {b::LibellePlvtFixe, "Plvt fixe : Mutuelle"},
         {b::TxFixeS, FieldValue(tv::Decimal(4))},
         {b::Indemnites, "5,00"},
         {b::IndImposables, FieldValue::boolean(true)},
         {b::TxtIndDiv, "Transport"},
         {b::IndemnitesDiv, "12,00"}});
    fillWholeList();
    show("O'BRIEN 03/2004");
    frm->mnuIndDiv->setChecked(true);
    frm->mnuIndExo->setChecked(true);

    QString templateHours;
    chooseEmployee("Opt2"); // DUPONT picked in the list
    sv.expectInput(QStringLiteral("Tavelin de l'année :"), "2024");
    driver.on(
        "FrmNouveau",
        [&](QWidget *w) {
            templateHours = frm->TxtHeure->text(); // the template is shown before the month is asked
            static_cast<FrmNouveau *>(w)->CmdExit->click();
        },
        [](QWidget *w) { return static_cast<FrmNouveau *>(w)->LblAnnee->isVisible(); });
    frm->CmdNouveau->click();

    EXPECT_EQ(templateHours, "45");
    EXPECT_EQ(frm->LstDate->currentRow(), rowOf("DUPONT 05/2004"));
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE FEVRIER 2024  ");
    EXPECT_EQ(frm->TxtP[0]->text(), "12,8");
    EXPECT_EQ(frm->TxtS[0]->text(), "0,74");
    EXPECT_EQ(frm->TxtRDS->text(), "0,5");
    EXPECT_EQ(frm->LblTauxHS->text(), "25");
    EXPECT_EQ(frm->LblTauxCSG->text(), "98");
    EXPECT_EQ(frm->LBlSmicH->text(), "9");
    EXPECT_EQ(frm->TxtHeure->text(), "45");
    EXPECT_EQ(frm->TxtPrix->text(), "11");
    EXPECT_EQ(frm->TxtAnciennete->text(), "20"); // since 01/02/1998: 26 years, capped
    EXPECT_TRUE(frm->ChkCPM->isChecked());
    EXPECT_FALSE(frm->ChkCP->isChecked());
    EXPECT_EQ(frm->LblInd->text(), "5,00");
    EXPECT_EQ(frm->LblIndImp->text(), " (imposables)");
    EXPECT_EQ(frm->LblDiv->text(), "Transport");
    EXPECT_EQ(frm->LblIndDiv->text(), "12,00");
    EXPECT_EQ(frm->TxtRetSalF->text(), "4");
    EXPECT_EQ(frm->LblNom->text(), "DUPONT");

    frm->TxtRetSalF->setText("9"); // typed during the creation: stored, not the template's 4
    frm->TxtHeure->setText("50");
    frm->CmdEnrBul->click();

    const qint64 index = newestIndex();
    const QStringList r = stored(index);
    EXPECT_EQ(r.at(b::Nom), "DUPONT");
    EXPECT_EQ(r.at(b::Mois), "FEVRIER");
    EXPECT_EQ(r.at(b::Annee), "2024");
    EXPECT_EQ(r.at(b::Heure), "50");
    EXPECT_EQ(r.at(b::TxFixeS), "9");
    EXPECT_EQ(r.at(b::tauxP(0)), "12,8");
    EXPECT_EQ(r.at(b::PourcentHS), "25");
    EXPECT_EQ(r.at(b::BaseCSG), "98");
    EXPECT_EQ(r.at(b::LibellePlvtFixe), "Plvt fixe : Mutuelle");
    EXPECT_EQ(r.at(b::CongesMensuels), "Vrai");
    EXPECT_EQ(r.at(b::IndImposables), "Vrai");
    EXPECT_EQ(r.at(b::Indemnites), "5,00");
    EXPECT_EQ(r.at(b::CoefficientSal), "120");
    // The new payslip sorts last (2024): it is selected and shown.
    EXPECT_EQ(frm->LstDate->currentRow(), frm->LstDate->count() - 1);
    EXPECT_EQ(currentIndex(), index);
}

TEST_F(NewPayslip, AnEmployeeWithoutPayslipTakesThePayslipShownAsTemplate)
{
    fillWholeList();
    show("DUPONT 03/2004");
    listPick = {"MARTIN", "Paul", "Nice", "1 70 07 06 555 666", "150", "Cuisine", "", "01/01/2010"};
    QSignalSpy sheet(frm->CmdFrame, &QPushButton::clicked);
    chooseEmployee("Opt2");
    chooseMonth("2024");
    sv.expectMessage(QString::fromUtf8("Vérifiez les taux de cotisation pour ce nouveau salarié."));
    frm->CmdNouveau->click();

    EXPECT_EQ(sheet.count(), 1);
    EXPECT_EQ(frm->LstDate->currentRow(), frm->LstDate->count() - 1); // selected, not shown
    EXPECT_EQ(frm->TxtHeure->text(), "30");                          // the hours of DUPONT 03/2004
    EXPECT_EQ(frm->TxtPrix->text(), "10");
    EXPECT_EQ(frm->LblNom->text(), "MARTIN");
    EXPECT_EQ(frm->TxtAnciennete->text(), "14");
}

TEST_F(NewPayslip, AnEmployeeWithALongNameFindsHisOwnLatestPayslip)
{
    fillWholeList();
    show("DUPONT 03/2004");
    listPick = {tv::test::LongName, "Jean", "Lyon", "1 55 05 69 777 888", "140", "Garde", "", "jj/mm/aaaa"};
    chooseEmployee("Opt2");
    chooseMonth("2024");
    frm->CmdNouveau->click(); // no "Vérifiez les taux" box: his own payslip is the template
    EXPECT_EQ(frm->LstDate->currentRow(), rowOf("LONG 01/2005"));
    EXPECT_EQ(frm->TxtHeure->text(), "80");
}

// Each way of cancelling, the month dialog's Escape and close box included, leaves the base, the
// shown payslip, its selection and its variables as they were; the deletion that follows names and
// deletes that payslip.
TEST_F(NewPayslip, ACancelLeavesTheBaseAndTheWindowAsTheyWere)
{
    const struct {
        const char *name;
        std::function<void()> script;
    } cases[] = {
        {"Annuler", [this] { chooseEmployee("Annuler"); }},
        {"year cancelled after the template was shown",
         [this] {
             chooseEmployee("Opt2");
             chooseMonth("");
         }},
        {"new employee refused",
         [this] {
             newEmployee.clear();
             chooseEmployee("Opt3");
         }},
        {"no month in January",
         [this] {
             sv.setToday(QDate(2024, 1, 15));
             chooseEmployee("Opt1");
             chooseMonth("2024");
             sv.expectMessage(
                 QString::fromUtf8("Le mois et (ou) l'année n'ont pas été correctement renseignés !"));
         }},
        {"Escape in the month dialog",
         [this] {
             chooseEmployee("Opt1");
             inMonthDialog("2024", [](FrmNouveau *n) { QTest::keyClick(n->CboMoisList, Qt::Key_Escape); });
         }},
        {"the month dialog's close box",
         [this] {
             chooseEmployee("Opt1");
             inMonthDialog("2024", [](FrmNouveau *n) { n->close(); });
         }},
        {"a month taken, its leave payslip declined, then Escape",
         [this] {
             chooseEmployee("Opt1");
             inMonthDialog("2004", [this](FrmNouveau *n) {
                 n->CboMoisList->setCurrentRow(2); // MARS 2004: O'BRIEN has its ordinary payslip
                 sv.expectMessageContaining(QString::fromUtf8("existe déjà pour O'BRIEN Sean."),
                                            tv::test::Answer::No);
                 n->CmdExit->click();
                 EXPECT_TRUE(n->isVisible());
                 QTest::keyClick(n->CboMoisList, Qt::Key_Escape);
             });
         }},
        {"year not four digits, then cancelled",
         [this] {
             chooseEmployee("Opt1");
             sv.expectInput(QStringLiteral("Tavelin de l'année :"), "04");
             sv.expectMessage(QStringLiteral("Année sous forme 'aaaa'"));
             sv.expectInput(QStringLiteral("Tavelin de l'année :"), "abcd");
             sv.expectMessage(QStringLiteral("Année sous forme 'aaaa'"));
             sv.expectInput(QStringLiteral("Tavelin de l'année :"), "");
         }},
    };
    fillWholeList();
    show("O'BRIEN 03/2004");
    const auto before = allPayslips();
    const int row = frm->LstDate->currentRow();
    const QString heading = frm->FrameDate->text();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        frm->CmdNouveau->click();
        sv.verifyAllShown();
        EXPECT_EQ(allPayslips(), before);
        EXPECT_FALSE(state.NouveauEnCours);
        EXPECT_EQ(frm->Data1->recordset().editMode(), tv::platform::Recordset::EditMode::None);
        EXPECT_EQ(frm->LstDate->currentRow(), row);
        EXPECT_EQ(currentIndex(), indexes.value("O'BRIEN 03/2004"));
        EXPECT_EQ(frm->TxtHeure->text(), "60");
        EXPECT_EQ(frm->FrameDate->text(), heading);
        EXPECT_EQ(state.NomSalarie, "O'BRIEN");
        EXPECT_EQ(state.AnneeBulletin, "2004");
        EXPECT_EQ(state.MoisBulletin, "MARS");
        for (QWidget *w : {frm->CmdNouveau, frm->CmdModifie, frm->CmdSupprime, frm->CmdImprime})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        sv.setToday(QDate(2024, 3, 15));
    }
    sv.expectMessage("Supprimer le bulletin de MARS 2004 ?", tv::test::Answer::Yes);
    frm->CmdSupprime->click();
    EXPECT_FALSE(allPayslips().contains(indexes.value("O'BRIEN 03/2004")));
    EXPECT_EQ(allPayslips().size(), before.size() - 1);
}

TEST_F(NewPayslip, WithoutAChoiceNothingIsCreated)
{
    execSql("DELETE FROM \"Bulletin\"");
    fillWholeList();
    chooseEmployee(""); // employees, no payslip: no option proposed
    sv.expectMessage(QString::fromUtf8("Aucun choix n'a été fait."));
    frm->CmdNouveau->click();
    EXPECT_FALSE(state.NouveauEnCours);
    EXPECT_TRUE(allPayslips().isEmpty());
    EXPECT_TRUE(frm->CmdNouveau->isEnabled());
}

// The options that can be chosen, their words greyed with them; the option chosen by the dialog
// itself puts the focus on "OK ..." as a click on it does; the first option names the current
// employee only while a payslip is listed (with none, as on an empty base, it names no one).
namespace {

// The lightness of the darkest pixel a widget draws.
int darkestInk(QWidget *w)
{
    const QImage image = w->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

} // namespace

TEST_F(NewPayslip, TheChoiceDialogProposesWhatExists)
{
    const struct {
        bool payslips;
        int employees;
        bool opt1Enabled, opt2Enabled;
        const char *checked; // "" none
        const char *sameEmployee;
    } cases[] = {
        {false, 0, false, false, "Opt3", "le même salarié"},
        {true, 0, true, false, "Opt3", "le même salarié"},
        {false, 2, false, true, "", "le même salarié"},
        {true, 2, true, true, "Opt1", "DUPONT Marie"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.payslips << c.employees);
        if (c.payslips)
            fillWholeList();
        else
            frm->LstDate->clear();
        employees = c.employees;
        // The current employee: the one of the payslip shown last, whether still listed or not.
        state.NomSalarie = QStringLiteral("DUPONT");
        state.PrenomSalarie = QStringLiteral("Marie");
        FrmChoix choix(*frm, state);
        EXPECT_TRUE(state.NouveauEnCours);
        choix.show();
        EXPECT_EQ(choix.Opt1->isEnabled(), c.opt1Enabled);
        EXPECT_EQ(choix.LblSal1->isEnabled(), c.opt1Enabled);
        EXPECT_EQ(choix.Opt2->isEnabled(), c.opt2Enabled);
        EXPECT_EQ(choix.LblSal2->isEnabled(), c.opt2Enabled);
        EXPECT_EQ(choix.LblSal1->text(), QString::fromUtf8(c.sameEmployee));
        // The words of an option that cannot be chosen are drawn greyed, not in the black of the others.
        for (QLabel *words : {choix.LblSal1, choix.LblSal2})
            if (!words->isEnabled())
                EXPECT_GT(darkestInk(words), darkestInk(choix.LblSal3) + 60) << words->objectName().toStdString();
        const QString checked = choix.Opt1->isChecked() ? "Opt1" : choix.Opt2->isChecked() ? "Opt2"
                                : choix.Opt3->isChecked()                              ? "Opt3"
                                                                                       : "";
        EXPECT_EQ(checked, c.checked);
        if (!checked.isEmpty())
            EXPECT_EQ(choix.focusWidget(), choix.cmdChoix); // the dialog's own focus, once it is active
        // A click of the mouse on an option selects it.
        QTest::mouseClick(choix.Opt3, Qt::LeftButton, {}, choix.Opt3->rect().center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(choix.Opt3->isChecked());
        choix.CmdStop->click();
        EXPECT_FALSE(state.NouveauEnCours);
    }
}

// The month the employee already has is told in the month dialog, with the month and the employee;
// the dialog stays open, and the month chosen instead is the new payslip's.
TEST_F(NewPayslip, AMonthTakenIsToldInTheMonthDialogWhichStaysOpenForAnother)
{
    fillWholeList();
    show("DUPONT 03/2004");
    const auto before = allPayslips();
    chooseEmployee("Opt1");
    inMonthDialog("2004", [this](FrmNouveau *n) {
        n->CboMoisList->setCurrentRow(1); // FEVRIER 2004: both payslips of DUPONT's month exist
        sv.expectMessage(road::monthTaken("DUPONT", "Marie", "FEVRIER", "2004", true, true)->text);
        QTest::mouseClick(n->CmdExit, Qt::LeftButton);
        sv.verifyAllShown();
        EXPECT_TRUE(n->isVisible());
        EXPECT_EQ(n->focusWidget(), n->CboMoisList);
        EXPECT_TRUE(state.NouveauEnCours);
        n->CboMoisList->setCurrentRow(4); // MAI
        QTest::mouseClick(n->CmdExit, Qt::LeftButton);
    });
    frm->CmdNouveau->click();
    ASSERT_TRUE(state.NouveauEnCours);
    EXPECT_EQ(state.MoisBulletin, "MAI");
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE MAI 2004  ");
    EXPECT_FALSE(frm->ChkCP->isChecked());
    EXPECT_EQ(allPayslips(), before);

    const QStringList added = savedAsTheOneRecordAdded(before);
    EXPECT_EQ(added.value(b::Mois), "MAI");
    EXPECT_EQ(added.value(b::Annee), "2004");
}

// A Ctrl+click on the month picked leaves it picked: the list, the box above it and "OK" name one
// month, and "OK" checks that one (here taken: told, the dialog stays open).
TEST_F(NewPayslip, TheMonthPickedStaysPickedAndIsTheOneOkChecks)
{
    fillWholeList();
    show("DUPONT 03/2004");
    const auto before = allPayslips();
    chooseEmployee("Opt1");
    inMonthDialog("2004", [this](FrmNouveau *n) {
        QListWidget *list = n->CboMoisList;
        const QPoint fevrier = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, fevrier);
        ASSERT_EQ(n->CboMois->text(), "FEVRIER"); // both payslips of DUPONT's month exist
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, fevrier);
        EXPECT_EQ(n->CboMois->text(), "FEVRIER");
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(1)});

        sv.expectMessage(road::monthTaken("DUPONT", "Marie", "FEVRIER", "2004", true, true)->text);
        QTest::mouseClick(n->CmdExit, Qt::LeftButton);
        sv.verifyAllShown();
        EXPECT_TRUE(n->isVisible());
        if (!n->isVisible())
            return; // gone on with the month taken
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        QTest::mouseClick(n->CmdExit, Qt::LeftButton);
    });
    frm->CmdNouveau->click();
    ASSERT_TRUE(state.NouveauEnCours);
    ASSERT_EQ(frm->FrameDate->text(), "  MOIS DE MAI 2004  ");
    EXPECT_EQ(savedAsTheOneRecordAdded(before).value(b::Mois), "MAI");
}

// A month whose ordinary payslip exists can still have its paid-leave payslip: asked in the month
// dialog, "Non" keeps the dialog for another month, "Oui" makes the new payslip that one.
TEST_F(NewPayslip, AMonthWithItsOrdinaryPayslipCanStillHaveItsLeavePayslip)
{
    fillWholeList();
    show("DUPONT 03/2004");
    const auto before = allPayslips();
    const QString question = road::monthTaken("DUPONT", "Marie", "JANVIER", "2004", true, false)->text;
    chooseEmployee("Opt1");
    inMonthDialog("2004", [&](FrmNouveau *n) {
        n->CboMoisList->setCurrentRow(0); // JANVIER 2004: DUPONT's ordinary payslip only
        sv.expectMessage(question, tv::test::Answer::No);
        n->CmdExit->click();
        EXPECT_TRUE(n->isVisible());
        sv.expectMessage(question, tv::test::Answer::Yes);
        n->CmdExit->click();
    });
    frm->CmdNouveau->click();
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().value(0).buttons, tv::test::Buttons::YesNo);
    EXPECT_EQ(sv.messages().value(0).defaultButton, tv::test::Answer::No);
    ASSERT_TRUE(state.NouveauEnCours);
    EXPECT_TRUE(frm->ChkCP->isChecked());
    EXPECT_FALSE(frm->TxtHCP->isReadOnly());

    frm->TxtHCP->setText("8");
    const QStringList added = savedAsTheOneRecordAdded(before);
    EXPECT_EQ(added.value(b::Mois), "JANVIER");
    EXPECT_EQ(added.value(b::Conges), FieldValue::boolean(true).toText());
    EXPECT_EQ(added.value(b::HeuresCP), "8");
}
