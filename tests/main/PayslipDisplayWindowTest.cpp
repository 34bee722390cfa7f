// The display of the selected payslip in the main window, on a base: bound boxes, unbound controls,
// employee, headings, currency and the year-to-date total through the computation hook.
#include "PayslipListFixture.h"

#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipListWindow.h"

#include "platform/Selections.h"
#include "platform/Twips.h"
#include "platform/XpButton.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace tv::tavelin;
using tv::test::LongName;

namespace {

QColor textColour(QWidget *w) { return w->palette().color(QPalette::WindowText); }
const QColor LightGrey(192, 192, 192);

class PayslipDisplayWindow : public tv::test::PayslipListFixture {
protected:
    void show(const char *payslip)
    {
        const int row = rowOf(payslip);
        ASSERT_GE(row, 0) << payslip;
        frm->LstDate->setCurrentRow(row);
        ASSERT_EQ(currentIndex(), indexes.value(payslip)) << payslip;
    }
    QList<int> tickedLines()
    {
        QList<int> ticked;
        for (int i = 0; i < 15; ++i)
            if (frm->ChkBaseCSG[std::size_t(i)]->isChecked())
                ticked << i;
        return ticked;
    }

    // A stand-in computation: the net taxable pay of a payslip is its hours; records what it computed.
    void plugComputation(qint64 failingIndex = -1)
    {
        state.computeShownPayslip = [this, failingIndex](FrmTavelin &f, bool francs) -> std::optional<tv::Decimal> {
            const qint64 index = f.Data1->recordset().value(tv::bulletin::Index).toInteger();
            computed << index;
            francsAsked << francs;
            if (index == failingIndex)
                return std::nullopt;
            return f.Data1->recordset().value(tv::bulletin::Heure).toNumber();
        };
    }

    QList<qint64> computed;
    QList<bool> francsAsked;
};

} // namespace

TEST_F(PayslipDisplayWindow, ShowsThePayslipItsFieldsAndItsEmployee)
{
    frm->mnuFrancsPrg->setChecked(true);
    state.TexteDevise = QStringLiteral("€");
    fillWholeList();
    frm->LblSalBrut->setText("999,99");
    frm->LblP[0]->setText("1,00");
    frm->TxtPrixS->setText("11,00");

    show("DUPONT 03/2004");

    // Bound boxes and the variables of the payslip.
    EXPECT_EQ(frm->LblNom->text(), "DUPONT");
    EXPECT_EQ(frm->LblPrenom->text(), "Marie");
    EXPECT_EQ(frm->TxtHeure->text(), "30");
    EXPECT_EQ(frm->TxtPrix->text(), "10,00");
    EXPECT_EQ(state.MoisBulletin, "MARS");
    EXPECT_EQ(state.AnneeBulletin, "2004");
    EXPECT_EQ(state.NomSalarie, "DUPONT");
    EXPECT_EQ(state.PrenomSalarie, "Marie");
    EXPECT_FALSE(state.BulletinConges);
    EXPECT_EQ(state.IndexBulletin, rowOf("DUPONT 03/2004"));
    EXPECT_EQ(frm->Lst->currentRow(), rowOf("DUPONT 03/2004"));

    // Leave catch-up, edit date, comment, options.
    EXPECT_EQ(frm->TxtHCP->text(), "16");
    EXPECT_EQ(frm->TxtHCP->palette().color(QPalette::Text), QColor(192, 0, 0));
    EXPECT_TRUE(frm->mnuCPnepas->isChecked());
    EXPECT_EQ(frm->LblEdite->text(), "Edité le 01/04/2004");
    EXPECT_EQ(state.DateEdition, "01/04/2004");
    EXPECT_EQ(state.TexteCommentaire, "Prime de fin de trimestre");
    EXPECT_TRUE(frm->mnuMess->isChecked());
    EXPECT_TRUE(frm->mnuIntBaseCSG->isChecked());
    EXPECT_FALSE(frm->mnuRBS->isChecked());
    EXPECT_TRUE(frm->mnuSR->isChecked());
    EXPECT_FALSE(frm->mnuBF->isChecked());
    EXPECT_EQ(state.IndemnitesImposables, 1);

    // Allowances, line names and their colours, CSG lines.
    EXPECT_EQ(frm->LblIndImp->text(), " (imposables)");
    EXPECT_EQ(frm->LblInd->text(), "12,50");
    EXPECT_EQ(frm->LblIndAP->text(), "12,50");
    EXPECT_EQ(frm->LblIndDiv->text(), "3,00");
    EXPECT_EQ(frm->Lbl[0]->text(), "Malad. Matern. Invalid. Décès");
    EXPECT_EQ(frm->Lbl[1]->text(), "Vieillesse");
    EXPECT_EQ(frm->Lbl[11]->text(), "Mutuelle");
    EXPECT_NE(textColour(frm->Lbl[11]), LightGrey);
    EXPECT_EQ(frm->Lbl[12]->text(), "Votre choix");
    EXPECT_EQ(textColour(frm->Lbl[12]), LightGrey);
    EXPECT_EQ(frm->Lbl[14]->text(), "Prélèvement fixe (à nommer)");
    EXPECT_EQ(textColour(frm->Lbl[14]), LightGrey);
    EXPECT_EQ(tickedLines(), (QList<int>{0, 3, 14}));
    EXPECT_EQ(state.Calcul.LignesBaseCSG, (QStringList{"0", "3", "14"}));

    // The employee.
    EXPECT_EQ(frm->LblSecu->text(), "2 75 03 75 001 002");
    EXPECT_EQ(state.AdresseSalarie, "3 rue des Lilas\n75000 Paris");
    EXPECT_EQ(state.NumSecu, "2 75 03 75 001 002");
    EXPECT_EQ(state.CoefSalarie, "120");
    EXPECT_EQ(state.SecteurActivite, "Ménage");
    EXPECT_EQ(state.DateDebutSalarie, "01/02/1998");
    EXPECT_EQ(frm->Data2->recordset().value(tv::salarie::Nom).toText(), "DUPONT");

    // Headings, currency, year to date: captions written, no amount made up.
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE MARS 2004  ");
    EXPECT_EQ(frm->LblDate->text(), "  MOIS DE MARS 2004  ");
    EXPECT_EQ(frm->LblPrix->text(), "€");
    EXPECT_EQ(frm->LblD->text(), "Devise : Euros");
    EXPECT_EQ(frm->LblPrixConv->text(), "(65,60 Francs)");
    EXPECT_EQ(frm->LblDevise->text(), "Euro");
    EXPECT_FALSE(frm->LblFR[0]->isHidden());
    EXPECT_FALSE(frm->LblImpotFr->isHidden());
    EXPECT_EQ(frm->LblImpotAnnee->text(), "Montant imposable pour l'année   2004");
    EXPECT_EQ(frm->LblDateImpot->text(), "à la fin de 03/2004");
    EXPECT_EQ(frm->LblImpot->text(), "");
    EXPECT_EQ(frm->LblImpotFr->text(), "");
    EXPECT_EQ(frm->LblSalBrut->text(), "");
    EXPECT_EQ(frm->LblP[0]->text(), "");
    EXPECT_EQ(frm->TxtPrixS->text(), "");

    // Data1 is left on the payslip's month selection with the payslip current.
    EXPECT_EQ(frm->Data1->recordSource(),
              tv::platform::selections::shownPayslipAgain("DUPONT", "Marie", "2004", "MARS", false));
    EXPECT_EQ(currentIndex(), indexes.value("DUPONT 03/2004"));
}

TEST_F(PayslipDisplayWindow, NothingOfThePayslipShownBeforeStays)
{
    fillWholeList();
    show("DUPONT 03/2004");

    // A payslip of 2001 in francs, without leave, comment, names or CSG lines.
    show("O'BRIEN 03/2001");
    EXPECT_EQ(frm->LblNom->text(), "O'BRIEN");
    EXPECT_EQ(frm->LblSecu->text(), "1 60 01 99 123 456");
    EXPECT_EQ(frm->TxtHCP->text(), "");
    EXPECT_EQ(frm->TxtHCP->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(frm->mnuCPnepas->isChecked());
    EXPECT_EQ(frm->LblEdite->text(), "");
    EXPECT_FALSE(frm->mnuMess->isChecked());
    EXPECT_FALSE(frm->mnuSR->isChecked());
    EXPECT_EQ(state.IndemnitesImposables, 0);
    // No stored allowance: no tag.
    EXPECT_EQ(frm->LblIndImp->text(), "");
    EXPECT_EQ(frm->Lbl[11]->text(), "Votre choix");
    EXPECT_EQ(textColour(frm->Lbl[11]), LightGrey);
    EXPECT_TRUE(tickedLines().isEmpty());
    EXPECT_TRUE(state.Calcul.LignesBaseCSG.isEmpty());
    EXPECT_EQ(frm->LblPrix->text(), "Francs");
    EXPECT_EQ(frm->LblD->text(), "Devise : Franc et Euro");
    EXPECT_EQ(frm->LblPrixConv->text(), "(7,62 Euros)");
    EXPECT_EQ(frm->LblDevise->text(), "Franc et Euro");
    EXPECT_TRUE(frm->LblFR[0]->isHidden());
    EXPECT_TRUE(frm->LblFR[3]->isHidden());
    EXPECT_TRUE(frm->LblImpotFr->isHidden());
    EXPECT_EQ(frm->LblDateImpot->text(), "à la fin de 03/2001");

    // A payslip whose employee is no longer recorded: no employee data is kept from before.
    show("ANCIEN 06/2004");
    EXPECT_EQ(frm->LblSecu->text(), "");
    EXPECT_EQ(state.AdresseSalarie, "");
    EXPECT_EQ(state.NumSecu, "");
    EXPECT_EQ(state.CoefSalarie, "");
    EXPECT_EQ(state.SecteurActivite, "");
    EXPECT_EQ(state.DateDebutSalarie, "");
    EXPECT_EQ(frm->Data2->recordset().recordCount(), 0);
    EXPECT_EQ(frm->LblDevise->text(), "Euro");
    EXPECT_EQ(frm->LblPrix->text(), "");
    EXPECT_FALSE(frm->LblFR[0]->isHidden());

    // The employee is found by the payslip's own names, the 35-character surname included.
    show("LONG 01/2005");
    EXPECT_EQ(frm->LblNom->text(), LongName);
    EXPECT_EQ(frm->LblSecu->text(), "1 55 05 69 777 888");
    EXPECT_EQ(state.DateDebutSalarie, "jj/mm/aaaa");
    EXPECT_EQ(frm->FrameDate->text(), "  MOIS DE JANVIER 2005  ");
}

TEST_F(PayslipDisplayWindow, YearToDateCountsTheEarlierPayslipsAndComputesTheShownOneLast)
{
    plugComputation();
    frm->mnuFrancsPrg->setChecked(true);
    fillWholeList();
    // A refill shows its selected line once: the only payslip of 2005, counted, then computed last.
    EXPECT_EQ(computed, QList<qint64>(2, indexes.value("LONG 01/2005")));

    struct Case {
        const char *payslip;
        QList<const char *> counted; // in table order
        const char *total;
        const char *totalFr;
    } cases[] = {
        // Both February payslips count, with and without the leave flag; April does not, nor 2003.
        {"DUPONT 03/2004", {"DUPONT 01/2004", "DUPONT 02/2004", "DUPONT 02/2004 CP", "DUPONT 03/2004"}, "65,00",
         "(soit 426,37 Francs)"},
        {"DUPONT 02/2004 CP", {"DUPONT 01/2004", "DUPONT 02/2004", "DUPONT 02/2004 CP"}, "35,00",
         "(soit 229,58 Francs)"},
        {"O'BRIEN 03/2001", {"O'BRIEN 03/2001"}, "50,00 / 7,62", ""},
        // Two payslips of one month and flag: each is left current and computed last; both count.
        {"O'BRIEN 03/2004 bis", {"O'BRIEN 03/2004", "O'BRIEN 03/2004 bis"}, "121,00", "(soit 793,71 Francs)"},
        {"O'BRIEN 03/2004", {"O'BRIEN 03/2004", "O'BRIEN 03/2004 bis"}, "121,00", "(soit 793,71 Francs)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payslip);
        computed.clear();
        francsAsked.clear();
        show(c.payslip);
        QList<qint64> expected;
        for (const char *p : c.counted)
            expected << indexes.value(p);
        expected << indexes.value(c.payslip);
        EXPECT_EQ(computed, expected);
        EXPECT_EQ(francsAsked, QList<bool>(expected.size(), QString(c.payslip).endsWith("2001")));
        EXPECT_EQ(currentIndex(), indexes.value(c.payslip));
        EXPECT_EQ(frm->LblImpot->text(), c.total);
        EXPECT_EQ(frm->LblImpotFr->text(), c.totalFr);
    }
    EXPECT_EQ(state.Calcul.CumulImposable, tv::Decimal(121));

    // A payslip that could not be computed leaves the total unwritten.
    plugComputation(indexes.value("DUPONT 01/2004"));
    show("DUPONT 04/2004");
    EXPECT_EQ(frm->LblImpot->text(), "");
    EXPECT_EQ(frm->LblImpotFr->text(), "");
    EXPECT_EQ(frm->LblImpotAnnee->text(), "Montant imposable pour l'année   2004");
}

TEST_F(PayslipDisplayWindow, ShowsNothingWhileAPayslipIsEditedOrWithoutASelection)
{
    fillWholeList();
    show("DUPONT 03/2004");
    const int row = frm->LstDate->currentRow();

    frm->FrameDate->setText("MARQUE");
    for (int edit = 0; edit < 3; ++edit) {
        state.NouveauEnCours = edit == 0;
        state.ModifEnCours = edit != 0;
        // A modification never reloads the payslip, rates sheet closed or open.
        frm->CmdFrame->setCaption(edit == 2 ? QStringLiteral("Fermer la feuille des taux")
                                            : QStringLiteral("&Voir et modifier les taux"));
        frm->CmdDebut->setEnabled(false);
        LstDate_Click(*frm, state);
        frm->LstDate->setCurrentRow(0);
        EXPECT_EQ(frm->FrameDate->text(), "MARQUE") << edit;
        EXPECT_EQ(currentIndex(), indexes.value("DUPONT 03/2004")) << edit;
        EXPECT_FALSE(frm->CmdDebut->isEnabled()) << edit;
        EXPECT_EQ(state.IndexBulletin, row) << edit;
        frm->LstDate->setCurrentRow(row);
    }
    state.NouveauEnCours = false;
    state.ModifEnCours = false;

    // No line selected, or an empty list: nothing happens.
    frm->LstDate->setCurrentRow(-1);
    LstDate_Click(*frm, state);
    EXPECT_EQ(frm->FrameDate->text(), "MARQUE");
    frm->LstDate->clear();
    LstDate_Click(*frm, state);
    EXPECT_EQ(frm->FrameDate->text(), "MARQUE");
}

TEST_F(PayslipDisplayWindow, ADataBaseFailureIsReportedAndTheButtonsAreStillSet)
{
    fillWholeList();
    frm->Data1->setDatabaseName(dir.filePath("Absente.mdb"));
    sv.expectMessageContaining("Absente.mdb");
    frm->LstDate->setCurrentRow(0);
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().last().icon, tv::test::Icon::Critical);
    EXPECT_FALSE(frm->CmdDebut->isEnabled());
    EXPECT_TRUE(frm->CmdFin->isEnabled());
}

// The hourglass is the main window's own pointer while a payslip is shown: a box opened meanwhile
// (by the computation, say) shows the normal pointer; the window's pointer comes back afterwards.
TEST_F(PayslipDisplayWindow, TheHourglassBelongsToTheMainWindowOnly)
{
    fillWholeList();
    QList<Qt::CursorShape> windowPointer;
    QList<bool> applicationPointerSet;
    state.computeShownPayslip = [&](FrmTavelin &f, bool) -> std::optional<tv::Decimal> {
        windowPointer << f.cursor().shape();
        applicationPointerSet << (QGuiApplication::overrideCursor() != nullptr);
        return tv::Decimal(1);
    };
    const Qt::CursorShape before = frm->cursor().shape();
    show("DUPONT 03/2004");
    ASSERT_FALSE(windowPointer.isEmpty());
    for (Qt::CursorShape shape : windowPointer)
        EXPECT_EQ(shape, Qt::WaitCursor);
    for (bool set : applicationPointerSet)
        EXPECT_FALSE(set);
    EXPECT_EQ(frm->cursor().shape(), before); // the window's own pointer back
}
