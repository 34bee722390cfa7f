/*
 * Checks Calcul_Bulletin_Francs on payslips of 2001 kept in francs. Each amount is shown as
 * francs, then euros, as "francs  /  euros". The result holds the shown texts, with a field left
 * without a value when its step never ran, and ComputeState keeps unrounded figures such as
 * SalaireBase and MontantRDS. A step that fails names its control and message and keeps what
 * earlier steps wrote.
 */
#include "PayslipFixtures.h"

#include <gtest/gtest.h>

using namespace tv::compute;
using namespace tv::compute::testing;
using tv::Decimal;

namespace {

// 100 hours at 50 francs: 5000 francs; CSG base 97 % = 4850; RDS 0,5 % 24,25, CSG 2,4 % 116,40,
// CSG déd. 5,1 % 247,35.
PayslipInput payslipInFrancs() {
    PayslipInput in = simplePayslip(QStringLiteral("2001"), QStringLiteral("JUIN"));
    in.TxtPrix = QStringLiteral("50");
    return in;
}

} // namespace

TEST(CalculBulletinFrancs, EveryAmountInFrancsThenInEuros) {
    PayslipInput in = payslipInFrancs();
    ComputeState st;
    PayslipResult r = Calcul_Bulletin_Francs(in, st);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Overtime pays 10 % more: 50 × 1,1 gives the 55,00 of TxtPrixS.
    EXPECT_EQ(shown(r.LblHS), "(+10%)");
    // The euro figure is the francs amount over the fixed rate 6,55957: 5000 / 6,55957 = 762,245…,
    // shown 762,25.
    EXPECT_EQ(shown(r.LblMontant), "5000,00  /  762,25");
    EXPECT_EQ(shown(r.TxtPrixS), "55,00");
    EXPECT_EQ(shown(r.LblMontantConges), "0,00  /  0,00");
    EXPECT_EQ(shown(r.LblIndDiv), "0,00");
    EXPECT_EQ(shown(r.LblInd), "0,00");
    EXPECT_EQ(shown(r.LblIndAP), "0,00  /  0,00");
    EXPECT_EQ(shown(r.LblSalBrut), "5000,00  /  762,25");
    EXPECT_EQ(shown(r.LblBaseCSG), "4850,00  /  739,38");
    EXPECT_EQ(shown(r.LblRDS), "24,25  /  3,70");
    EXPECT_EQ(shown(r.LblCSG), "116,40  /  17,75");
    EXPECT_EQ(shown(r.LblCSGD), "247,35  /  37,71");
    // Taxable pay is gross less the deductible CSG: 5000 − 247,35 = 4752,65; net pay also takes
    // off RDS and CSG: 5000 − 24,25 − 116,40 − 247,35 = 4612,00.
    EXPECT_EQ(shown(r.LblImpF), "4752,65  /  724,54");
    EXPECT_EQ(shown(r.LblSalNet), "4612,00  /  703,09");
    EXPECT_EQ(shown(r.LblSalNetF), "4612,00  /  703,09");
    EXPECT_EQ(st.SalaireBase, Decimal(5000));
    EXPECT_EQ(st.MontantConges, Decimal());

    // The same state is reused; the monthly paid leave adds 10 % of the 5000 base, that is 500,00.
    in.ChkCPM = true;
    r = Calcul_Bulletin_Francs(in, st);
    EXPECT_EQ(shown(r.LblMontantConges), "500,00  /  76,22");
}

// For either value of IndemnitesImposables the 100 counts in the taxable pay (4752,65 + 100) and
// in LblSalNetF (4612 + 100), while LblSalNet stays 4612,00.
TEST(CalculBulletinFrancs, ExemptAllowancesAlwaysCountAsTaxable) {
    PayslipInput in = payslipInFrancs();
    in.LblInd = QStringLiteral("100");
    for (quint8 imposables : {0, 1}) {
        in.IndemnitesImposables = imposables;
        ComputeState st;
        const PayslipResult r = Calcul_Bulletin_Francs(in, st);
        EXPECT_EQ(shown(r.LblInd), "100,00");
        EXPECT_EQ(shown(r.LblIndAP), "100,00  /  15,24");
        EXPECT_EQ(shown(r.LblImpF), "4852,65  /  739,78");
        EXPECT_EQ(shown(r.LblSalNet), "4612,00  /  703,09");
        EXPECT_EQ(shown(r.LblSalNetF), "4712,00  /  718,34");
    }
}

TEST(CalculBulletinFrancs, RatesKeepTwoDecimalsAndAmountsAreNotRoundedBetweenSteps) {
    PayslipInput in = payslipInFrancs();
    // The rate is rounded half up to 0,13, and the line is computed from the rounded rate: 0,13 %
    // of 5000 = 6,50.
    in.TxtP[1] = QStringLiteral("0,125");
    ComputeState st;
    PayslipResult r = Calcul_Bulletin_Francs(in, st);
    EXPECT_EQ(shown(r.TxtP[1]), "0,13");
    EXPECT_EQ(shown(r.LblP[1]), "6,50  /  0,99"); // 0,13 % of 5000

    // 0,5 h x 20,01 = 10,005 shows 10,01, but 50 % of it is 5,0025 and shows 5,00.
    in = payslipInFrancs();
    in.TxtHeure = QStringLiteral("0,5");
    in.TxtPrix = QStringLiteral("20,01");
    in.TxtP[0] = QStringLiteral("50");
    r = Calcul_Bulletin_Francs(in, st);
    EXPECT_EQ(shown(r.LblBaseRet), "10,01  /  1,53");
    EXPECT_EQ(shown(r.LblP[0]), "5,00  /  0,76");
    // The state keeps the unrounded 10,005, and the next step works from it.
    EXPECT_EQ(st.SalaireBase, dec("10,005"));

    // Every digit is kept, also beyond the twelfth: with the monthly paid leave the first pay below is
    // 1,1 x (84,65 x 41,83 + 0,11 % of it + 0,20) = 3899,504950495 and 1,01 % of it is
    // 39,3849999999995, a hair below the half centime: 39,38, not 39,39.
    struct Case { const char *heures, *prix, *anciennete, *indemDiv, *ligne; } cases[] = {
        {"84,65", "41,83", "0,11", "0,20", "39,38  /  6,00"},
        {"10,83", "139,01", "0,23", "0,06", "16,76  /  2,56"},
    };
    for (const Case &c : cases) {
        in = payslipInFrancs();
        in.TxtHeure = QString::fromUtf8(c.heures);
        in.TxtPrix = QString::fromUtf8(c.prix);
        in.TxtAnciennete = QString::fromUtf8(c.anciennete);
        in.LblIndDiv = QString::fromUtf8(c.indemDiv);
        in.ChkCPM = true;
        in.TxtP[0] = QStringLiteral("1,01");
        r = Calcul_Bulletin_Francs(in, st);
        EXPECT_EQ(shown(r.LblP[0]), c.ligne) << c.heures;
        EXPECT_EQ(shown(r.LblRetP), c.ligne) << c.heures;
    }
}

TEST(CalculBulletinFrancs, LineSevenJoinsTheCsgBaseWhenTheMenuIsChecked) {
    PayslipInput in = payslipInFrancs();
    in.TxtHeure = QStringLiteral("20"); // contribution base 1000 francs
    in.TxtP[7] = QStringLiteral("1");
    in.mnuIntBaseCSG = true;
    ComputeState st;
    PayslipResult r = Calcul_Bulletin_Francs(in, st);
    EXPECT_EQ(shown(r.LblBaseCSG), "979,70  /  149,35");
    EXPECT_EQ(shown(r.LblRDS), "4,90  /  0,75");
    EXPECT_EQ(st.MontantRDS, dec("4,8985"));
    in.mnuIntBaseCSG = false;
    in.IntegreBaseCSG = true; // the record's field is not what decides before 2002
    r = Calcul_Bulletin_Francs(in, st);
    // Without the menu the base is 97 % of 1000 alone.
    EXPECT_EQ(shown(r.LblBaseCSG), "970,00  /  147,88");
}

// The retirement-in-francs fields, the menus of later payslips, the allowance and a preset
// PointsAbattement change none of the figures. No LblFR or TxtRetPatF/TxtRetSalF is written, and
// the state fields these options would touch keep their values.
TEST(CalculBulletinFrancs, IgnoresTheOptionsOfLaterPayslips) {
    ComputeState plainState;
    const PayslipResult plain = Calcul_Bulletin_Francs(payslipInFrancs(), plainState);

    PayslipInput in = payslipInFrancs();
    in.TxtRetPatF = QStringLiteral("50");
    in.TxtRetSalF = QStringLiteral("20");
    in.mnuSR = true;
    in.Abattement = dec("15");
    in.mnuBF = true;
    in.mnuFrancsPrg = true;
    in.IntegreBaseCSG = true;
    ComputeState st;
    st.PointsAbattement = dec("7");
    const PayslipResult r = Calcul_Bulletin_Francs(in, st);
    EXPECT_EQ(shown(r.LblBaseRet), shown(plain.LblBaseRet));
    EXPECT_EQ(shown(r.LblRetP), shown(plain.LblRetP));
    EXPECT_EQ(shown(r.LblRetS), shown(plain.LblRetS));
    EXPECT_EQ(shown(r.LblImpF), shown(plain.LblImpF));
    EXPECT_FALSE(r.TxtRetPatF.has_value());
    EXPECT_FALSE(r.TxtRetSalF.has_value());
    for (const Written &fr : r.LblFR)
        EXPECT_FALSE(fr.has_value());
    EXPECT_EQ(st.PointsAbattement, dec("7"));
    EXPECT_EQ(st.AvertissementCSG, 0);
}

TEST(CalculBulletinFrancs, AFailingStepKeepsWhatTheStepsBeforeItWrote) {
    PayslipInput in = payslipInFrancs();
    in.TxtPrix = QStringLiteral("cinquante");
    ComputeState st;
    const PayslipResult r = Calcul_Bulletin_Francs(in, st);
    EXPECT_EQ(r.errorControl, "TxtPrix");
    EXPECT_EQ(r.error, QStringLiteral("Calcul du bulletin impossible, valeur non numérique : "
                                      "salaire horaire (« cinquante »)."));
    // The overtime label comes from a step before the price is parsed, so it stays written, while
    // LblMontant, which needs the price, has no value.
    EXPECT_EQ(shown(r.LblHS), "(+10%)");
    EXPECT_FALSE(r.LblMontant.has_value());
}
