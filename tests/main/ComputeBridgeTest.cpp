// The payslip computation seen from the main window: a loaded window on a base of its own shows the
// amounts that the computation gives for the payslip shown, francs and euros before 2002, and tells a
// computation that cannot be made.
#include "tavelin/main/ComputeBridge.h"
#include "tavelin/main/FrmTavelin.h"
#include "tavelin/main/PayslipDisplay.h"
#include "tavelin/main/PayslipListWindow.h"
#include "tavelin/main/TavelinState.h"

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/PayslipRecord.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/Database.h"
#include "platform/Selections.h"
#include "support/BaseRecords.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

using namespace tv::tavelin;
using tv::Decimal;
using tv::platform::FieldValue;

namespace {

namespace b = tv::bulletin;
using Fields = QMap<int, FieldValue>;

FieldValue n(const char *number) { return FieldValue(Decimal::of(number)); }

// A payslip as the program saves it: every rate, factor and option filled.
Fields payslip2005(const char *mois, const char *heures)
{
    return {
        {b::Nom, "DUPONT"}, {b::Prenom, "Marie"}, {b::Annee, "2005"}, {b::Mois, mois},
        {b::Heure, n(heures)}, {b::PrixHeure, n("8.27")}, {b::Anciennete, n("3")}, {b::HeureS, n("4")},
        {b::Conges, FieldValue::boolean(false)}, {b::CongesMensuels, FieldValue::boolean(true)},
        {b::TauxRDS, n("0.5")}, {b::TauxCSG, n("2.4")}, {b::TauxCSGd, n("5.1")},
        {b::tauxP(0), n("12.8")}, {b::tauxS(0), n("0.75")}, {b::tauxP(1), n("8.3")}, {b::tauxS(1), n("6.55")},
        {b::tauxP(7), n("1.5")}, {b::tauxS(7), n("0.125")},
        {b::PourcentHS, n("25")}, {b::BaseCSG, n("97")}, {b::PrelBase, n("100")}, {b::Smic, n("8.03")},
        {b::Indemnites, "12,5"}, {b::IndemnitesDiv, "3"}, {b::IndImposables, FieldValue::boolean(false)},
        {b::TxFixeP, n("2")}, {b::TxFixeS, n("1")},
        {b::IntegreBaseCSG, FieldValue::boolean(true)}, {b::ListeBaseCSG, "0*7*14"},
        {b::SalaireReel, FieldValue::boolean(true)}, {b::Abattement, n("15")},
        {b::AvecRemiseBS, FieldValue::boolean(false)}, {b::BaseForfaitaire, FieldValue::boolean(false)},
    };
}

// A payslip in francs: 100 hours at 50 francs, line 7 in the CSG base.
Fields payslip2001()
{
    return {
        {b::Nom, "MARTIN"}, {b::Prenom, "Paul"}, {b::Annee, "2001"}, {b::Mois, "JUIN"},
        {b::Heure, n("100")}, {b::PrixHeure, n("50")}, {b::Anciennete, n("2")}, {b::HeureS, n("0")},
        {b::Conges, FieldValue::boolean(false)}, {b::CongesMensuels, FieldValue::boolean(false)},
        {b::TauxRDS, n("0.5")}, {b::TauxCSG, n("2.4")}, {b::TauxCSGd, n("5.1")},
        {b::tauxP(0), n("12.8")}, {b::tauxS(0), n("0.75")}, {b::tauxP(7), n("1")}, {b::tauxS(7), n("0.125")},
        {b::PourcentHS, n("10")}, {b::BaseCSG, n("95")}, {b::IntegreBaseCSG, FieldValue::boolean(true)},
    };
}

class ComputeBridgeTest : public tv::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        // The base file has to exist before any record is added and before the window loads it.
        tv::platform::createEmptyBase(state.cheminBase());
        addEmployee("DUPONT", "Marie");
        addEmployee("MARTIN", "Paul");
        // January's exempt allowances are taxable, March's are not.
        Fields jan = payslip2005("JANVIER", "100");
        // Only January differs here, so March's year-to-date taxable amount depends on each
        // payslip keeping its own IndImposables option.
        jan[b::IndImposables] = FieldValue::boolean(true);
        // The indexes that addRecord returns are kept, so tests can pick list lines with show()
        // and read records back with storedInput().
        janvier = addPayslip(jan);
        mars = addPayslip(payslip2005("MARS", "151.67"));
        juin2001 = addPayslip(payslip2001());

        // Called on state before the window is built and loaded on that same state.
        installerCalculBulletin(state);
        frm = std::make_unique<FrmTavelin>(state);
        // Loading must report Ready and show no message; any message texts are joined with '|'
        // into the failure output.
        ASSERT_EQ(frm->load(), FrmTavelin::LoadResult::Ready);
        ASSERT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    }

    void addEmployee(const char *nom, const char *prenom)
    {
        // Field 0 takes the name and field 1 the first name.
        tv::test::addRecord(state.cheminBase(), QString::fromUtf8(tv::tables::Salarie), {{0, nom}, {1, prenom}});
    }

    qint64 addPayslip(const Fields &fields)
    {
        // Returns the record's index, the key that show() and storedInput() use to find the
        // payslip again.
        return tv::test::addRecord(state.cheminBase(), QString::fromUtf8(tv::tables::Bulletin), fields);
    }

    // The stored record, as the data layer gives it, for the computation run without the window.
    tv::compute::PayslipInput storedInput(qint64 index, bool francsPrg = false)
    {
        // Reads through its own data control rather than the window, so the expected result comes
        // from the stored record and not from what the window displays.
        tv::platform::DataControl data;
        data.setDatabaseName(state.cheminBase());
        data.setRecordSource(tv::platform::selections::payslipByIndex(index));
        data.refresh();
        QVariantList fields;
        for (const FieldValue &v : data.recordset().currentRecord())
            fields << v.toVariant();
        // francsPrg is passed on so the expected input carries the same francs option as the
        // window's mnuFrancsPrg.
        return tv::compute::payslipFromRecord(fields, francsPrg);
    }

    // Selects the list line whose payslip index matches.
    void show(qint64 index)
    {
        for (int row = 0; row < frm->LstDate->count(); ++row)
            if (indexOfLine(*frm, row) == index) {
                // Qt emits no row change when setCurrentRow is given the current row, so in that
                // case the click handler is called directly to redisplay the payslip.
                if (frm->LstDate->currentRow() == row)
                    LstDate_Click(*frm, state);
                else
                    frm->LstDate->setCurrentRow(row);
                return;
            }
        // FAIL only returns from show(); the calling test goes on with whatever payslip was
        // displayed.
        FAIL() << "no line for payslip " << index;
    }

    QString textOf(const QString &name, int index = -1)
    {
        // Array controls are named with their index, e.g. name "LblP" and index 0 give "LblP(0)".
        const QString objectName = index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
        if (auto *label = frm->findChild<QLabel *>(objectName))
            return label->text();
        if (auto *box = frm->findChild<QLineEdit *>(objectName))
            return box->text();
        // A missing control is a non-fatal failure with empty text, so the remaining controls are
        // still compared.
        ADD_FAILURE() << "no control " << objectName.toStdString();
        return {};
    }

    // Every control the computation wrote shows the text it wrote.
    void expectWindowShows(const tv::compute::PayslipResult &expected)
    {
        const QList<tv::compute::WrittenControl> written = tv::compute::writtenControls(expected);
        // A lower bound of 60 keeps the loop below from passing on a nearly empty list of written
        // controls.
        ASSERT_GE(written.size(), 60);
        for (const tv::compute::WrittenControl &c : written)
            EXPECT_EQ(textOf(c.name, c.index).toStdString(), c.text.toStdString())
                << c.name.toStdString() << "(" << c.index << ")";
    }

    qint64 janvier = 0, mars = 0, juin2001 = 0;
};

TEST_F(ComputeBridgeTest, ThePayslipShownCarriesTheComputedAmountsWithOrWithoutFrancs)
{
    // Each pass sets the option on the window first, then builds the expected result from stored
    // records read with the same option.
    for (const bool francsPrg : {false, true}) {
        SCOPED_TRACE(francsPrg ? "with francs" : "without francs");
        frm->mnuFrancsPrg->setChecked(francsPrg);
        show(mars);

        tv::compute::ComputeState core;
        // The cumul runs on the same core that Calcul_Bulletin then takes, matching the window's
        // order; core.NetImposable is compared with the window's state below.
        const tv::compute::CumulResult cumul = tv::compute::Cumul_Imposable(
            {storedInput(janvier, francsPrg), storedInput(mars, francsPrg)}, "MARS", "2005", core);
        const tv::compute::PayslipResult expected = tv::compute::Calcul_Bulletin(storedInput(mars, francsPrg), core);
        ASSERT_TRUE(cumul.ok() && expected.ok()) << expected.error.toStdString();
        expectWindowShows(expected);

        // 151,67 h at 8,27 (the amount to the cent carries on); overtime at +25 %; 3 % seniority.
        EXPECT_EQ(frm->LblMontant->text(), "1254,31");
        EXPECT_EQ(frm->LblHS->text(), "(+25%)");
        // Overtime price: 8,27 × 1,25 = 10,3375, shown as 10,34; four overtime hours give 4 ×
        // 10,34 = 41,36.
        EXPECT_EQ(frm->TxtPrixS->text(), "10,34");
        EXPECT_EQ(frm->LblMontantHS->text(), "41,36");
        // Seniority is 3 % of the base pay plus overtime: (1254,31 + 41,36) × 0,03 = 38,87.
        EXPECT_EQ(frm->LblMontAnc->text(), "38,87");
        // The "(soit " prefix appears only when the francs option is checked.
        EXPECT_EQ(frm->LblFR[2]->text().startsWith("(soit "), francsPrg);

        // The year to date: January and March, each with its own options.
        EXPECT_EQ(frm->LblImpot->text().toStdString(), tv::formatAmount(cumul.CumulImposable).toStdString());
        EXPECT_EQ(state.Calcul.NetImposable, core.NetImposable);
    }
    // Both passes, with and without francs, must have shown no message.
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ComputeBridgeTest, APayslipBefore2002ShowsFrancsAndEurosAndLeavesTheFrancEquivalentsAlone)
{
    show(juin2001);
    // A 2001 payslip, so the expected result comes from the francs computation.
    ASSERT_EQ(state.AnneeBulletin, "2001");
    tv::compute::ComputeState core;
    const tv::compute::PayslipResult expected = tv::compute::Calcul_Bulletin_Francs(
        [&] {
            auto in = storedInput(juin2001);
            in.mnuIntBaseCSG = true; // the display ticks it from the payslip
            return in;
        }(),
        core);
    ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
    expectWindowShows(expected);
    // 100 h × 50 F = 5000 francs, and 5000 / 6,55957 = 762,25 euros; both amounts are shown in one
    // label.
    EXPECT_EQ(frm->LblMontant->text(), QString::fromUtf8("5000,00  /  762,25"));

    // The CSG base follows the check mark of mnuIntBaseCSG as it stands; LblFR(0..3) are not written.
    frm->LblFR[0]->setText("avant");
    frm->mnuIntBaseCSG->setChecked(false);
    ASSERT_TRUE(calculerBulletinAffiche(*frm).has_value());
    auto in = storedInput(juin2001);
    in.mnuIntBaseCSG = false;
    const tv::compute::PayslipResult sansLigne7 = tv::compute::Calcul_Bulletin_Francs(in, core);
    // The two bases must differ, or the next check could not tell whether the check mark was
    // followed.
    EXPECT_NE(*sansLigne7.LblBaseCSG, *expected.LblBaseCSG);
    EXPECT_EQ(frm->LblBaseCSG->text(), *sansLigne7.LblBaseCSG);
    // The "avant" text set before recomputing proves that LblFR(0) is not rewritten.
    EXPECT_EQ(frm->LblFR[0]->text(), "avant");
    EXPECT_TRUE(sv.messages().isEmpty()) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ComputeBridgeTest, AComputationThatStopsIsToldAndKeepsWhatWasWrittenBeforeTheFailingStep)
{
    show(mars);
    // The bad rate goes into the window, and into the stored input on 224, so both computations
    // stop at the same step.
    frm->TxtP[3]->setText("abc");
    // Putting "x" into LblMontant and LblP(0) shows that they are rewritten before the failing
    // step; LblRetP's "avant" shows that it is not.
    frm->LblMontant->setText("x");
    frm->LblP[0]->setText("x");
    frm->LblRetP->setText("avant");

    tv::compute::PayslipInput in = storedInput(mars);
    in.TxtP[3] = "abc";
    tv::compute::ComputeState core;
    const tv::compute::PayslipResult expected = tv::compute::Calcul_Bulletin(in, core);
    ASSERT_FALSE(expected.ok());
    EXPECT_TRUE(expected.error.contains(QString::fromUtf8("« abc »"))) << expected.error.toStdString();

    // The message is expected before the call; verifyAllShown then checks that it was shown.
    sv.expectMessage(expected.error);
    EXPECT_FALSE(calculerBulletinAffiche(*frm).has_value());
    sv.verifyAllShown();
    ASSERT_EQ(sv.messages().size(), 1);
    EXPECT_EQ(sv.messages().first().title, "Tavelin");
    EXPECT_EQ(sv.messages().first().icon, tv::test::Icon::Critical);

    // Rewritten with the March amount, since the base pay is computed before the failing rate.
    EXPECT_EQ(frm->LblMontant->text(), "1254,31");
    EXPECT_EQ(frm->LblP[0]->text(), *expected.LblP[0]);
    EXPECT_EQ(frm->TxtP[3]->text(), "abc");
    EXPECT_EQ(frm->LblRetP->text(), "avant");
}

TEST_F(ComputeBridgeTest, OnlyTheShownPayslipThatCannotBeComputedIsToldAndOnlyOnce)
{
    // Two payslips of 2003 that cannot be computed: February lacks its RDS rate, March its surcharge.
    Fields fevrier = payslip2001();
    // February has no RDS rate; March below has its RDS rate back but no overtime surcharge, so
    // each fails for a different reason.
    fevrier[b::Annee] = "2003";
    fevrier[b::Mois] = "FEVRIER";
    fevrier[b::TauxRDS] = FieldValue::null();
    Fields marsCasse = fevrier;
    marsCasse[b::Mois] = "MARS";
    marsCasse[b::TauxRDS] = n("0.5");
    marsCasse[b::PourcentHS] = FieldValue::null();
    addPayslip(fevrier);
    const qint64 shown = addPayslip(marsCasse);
    // With no payslip index selected, the list is refilled; processEvents runs the queued
    // handlers, and clearRecords drops any message they raised, so only the shown payslip is
    // counted.
    state.IndexBulletin = -1;
    Remplit_Liste(*frm, state);
    QCoreApplication::processEvents();
    sv.clearRecords();

    // Only March's surcharge message is expected; a February message would make the count differ
    // from one.
    sv.expectMessageContaining("majoration");
    show(shown);
    sv.verifyAllShown();
    ASSERT_EQ(sv.messages().size(), 1) << sv.messageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sv.messages().first().text.contains("majoration")) << sv.messages().first().text.toStdString();
    // The failed computation leaves the taxable cumul empty.
    EXPECT_EQ(frm->LblImpot->text(), "");

    // The next handler tells it again.
    QCoreApplication::processEvents();
    sv.expectMessageContaining("majoration");
    show(shown);
    sv.verifyAllShown();
    EXPECT_EQ(sv.messages().size(), 2);
}

TEST_F(ComputeBridgeTest, LowWageReductionOfTheShownPayslipAndItsNilGross)
{
    show(mars);
    // With the option checked, the expectation is computed from the stored record and the window's
    // Calcul state.
    frm->mnuRBS->setChecked(true);
    const tv::compute::RemiseResult expected = tv::compute::Calcul_Remise(storedInput(mars), state.Calcul);
    ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
    ASSERT_GT(expected.Remise, Decimal());
    ASSERT_TRUE(inscrireRemise(*frm));
    EXPECT_EQ(frm->LblRemise->text(), *expected.LblRemise);
    EXPECT_TRUE(frm->mnuRBS->isChecked());

    // No hours, no wage, no allowance: the gross is nil.
    frm->TxtHeure->setText("0");
    frm->TxtPrix->setText("0");
    frm->LblIndDiv->setText("");
    frm->LblSalBrut->setText("x");
    sv.expectMessage(tv::compute::messageBrutNul());
    // A nil gross gives a zero reduction, tells the message and unchecks mnuRBS.
    ASSERT_EQ(calculerRemise(*frm), Decimal());
    sv.verifyAllShown();
    EXPECT_EQ(frm->LblSalBrut->text(), "0,00");
    EXPECT_FALSE(frm->mnuRBS->isChecked());
    // Writing the reduction on a nil gross tells the message again and shows 0,00.
    sv.expectMessage(tv::compute::messageBrutNul());
    ASSERT_TRUE(inscrireRemise(*frm));
    EXPECT_EQ(frm->LblRemise->text(), "0,00");
}

TEST_F(ComputeBridgeTest, TheLowWageReductionEntrySwitchesTheOption)
{
    show(mars);
    const tv::compute::RemiseResult expected = tv::compute::Calcul_Remise(storedInput(mars), state.Calcul);
    ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
    frm->mnuRBS->setChecked(false);
    // Each click flips the mark: checked writes the computed reduction, unchecked writes "0".
    mnuRBS_Click(*frm);
    EXPECT_TRUE(frm->mnuRBS->isChecked());
    EXPECT_EQ(frm->LblRemise->text(), *expected.LblRemise);
    mnuRBS_Click(*frm);
    EXPECT_FALSE(frm->mnuRBS->isChecked());
    EXPECT_EQ(frm->LblRemise->text(), "0");

    // A month the reduction cannot date: told, the mark stays and LblRemise keeps its text.
    state.MoisBulletin = QStringLiteral("MARSS");
    sv.expectMessageContaining("date du bulletin");
    mnuRBS_Click(*frm);
    sv.verifyAllShown();
    EXPECT_TRUE(frm->mnuRBS->isChecked());
    EXPECT_EQ(frm->LblRemise->text(), "0");

    // A nil gross pay: told, the mark is removed again and LblRemise shows 0,00.
    frm->mnuRBS->setChecked(false);
    state.MoisBulletin = QStringLiteral("MARS");
    frm->TxtHeure->setText("0");
    frm->TxtHeureS->setText("0");
    frm->LblIndDiv->setText("");
    sv.expectMessage(tv::compute::messageBrutNul());
    mnuRBS_Click(*frm);
    sv.verifyAllShown();
    EXPECT_FALSE(frm->mnuRBS->isChecked());
    EXPECT_EQ(frm->LblRemise->text(), "0,00");
}

} // namespace
