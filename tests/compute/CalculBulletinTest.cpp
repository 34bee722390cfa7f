/*
 * Checks Calcul_Bulletin, which turns a PayslipInput of typed boxes into a PayslipResult of
 * written labels and updates a ComputeState that the caller keeps between calls. Each test builds
 * an input from simplePayslip or payslipOctober2005 and changes a few boxes. It then runs the
 * computation and compares the written strings, through shown(), or the held state against amounts
 * traced by hand. The cases cover rounding to the cent before later steps reuse an amount, how
 * rates are re-shown, the flat base, the CSG base rules, franc equivalents, and what a failing
 * step leaves in the result.
 */
#include "PayslipFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tv::compute;
using namespace tv::compute::testing;
using tv::Decimal;

// October 2005, worked out by hand (every amount rounded half away from zero when it is written,
// later steps using the written amount):
//   base salary   151,67 h x 10,00                      = 1516,70
//   overtime wage 10,00 + 10,00 x 25 %                  =   12,50
//   overtime      12,50 x 10 h                          =  125,00
//   seniority     5 % x (1516,70 + 125,00) = 82,085     ->  82,09
//   paid leave    (1516,70 + 82,09 + 125,00) / 10 = 172,379 -> 172,38
//   gross         1516,70 + 82,09 + 125,00 + 172,38     = 1896,17 = contribution base (100 %)
//   employer      12,80 % 242,70976 -> 242,71 | 8,30 % 157,38211 -> 157,38 | 2,30 % 43,61191 -> 43,61
//                 5,40 % 102,39318 -> 102,39 | 0,10 % 1,89617 -> 1,90 | 4,50 % 85,32765 -> 85,33
//                 0,80 % 15,16936 -> 15,17 | 0,15 % 2,844255 -> 2,84 | 4,04 % 76,605268 -> 76,61
//                 1,20 % 22,75404 -> 22,75 | lines 11-13 at 0 -> 0,00        total 750,69
//   employee      0,75 % 14,221275 -> 14,22 | 6,55 % 124,199135 -> 124,20 | 0,10 % -> 1,90
//                 3,00 % 56,8851 -> 56,89 | 0,80 % -> 15,17 | 2,44 % 46,266548 -> 46,27
//                 0,80 % -> 15,17 | lines 11-13 -> 0,00                      lines 273,82
//   CSG base      1896,17 x 97 % = 1839,2849            -> 1839,28
//   RDS 0,5 % 9,1964 -> 9,20 | CSG 2,4 % 44,14272 -> 44,14 | CSG déd. 5,1 % 93,80328 -> 93,80
//   employee total 273,82 + 9,20 + 44,14 + 93,80        =  420,96
//   net taxable   1896,17 - (273,82 + 93,80)            = 1528,55 (allowances not taxable)
//   net salary    1896,17 - 420,96                      = 1475,21
//   net to pay    1475,21 + 20,00 of exempt allowances  = 1495,21
TEST(CalculBulletin, WorkedPayslipOfOctober2005) {
    // A fresh state, so the held values checked at the end come from this payslip alone.
    ComputeState st;
    const PayslipResult r = Calcul_Bulletin(payslipOctober2005(), st);
    // ASSERT stops the test here, because every later check reads labels that a failed run can
    // leave unwritten.
    ASSERT_TRUE(r.ok()) << r.error.toStdString();

    // The surcharge label shows PourcentHS as typed (25), while the state holds it as the fraction
    // 0,25.
    EXPECT_EQ(shown(r.LblHS), "(+25%)");
    EXPECT_EQ(shown(r.LblMontant), "1516,70");
    EXPECT_EQ(shown(r.TxtPrixS), "12,50");
    EXPECT_EQ(shown(r.LblMontantHS), "125,00");
    EXPECT_EQ(shown(r.LblMontAnc), "82,09");
    EXPECT_EQ(shown(r.LblIndDiv), "0,00");
    EXPECT_EQ(shown(r.LblMontantConges), "172,38");
    EXPECT_EQ(shown(r.LblInd), "20,00");
    EXPECT_EQ(shown(r.LblIndAP), "20,00");
    EXPECT_EQ(shown(r.LblSalBrut), "1896,17");
    EXPECT_EQ(shown(r.LblBaseRet), "1896,17");

    const char *P[NombreLignes] = {"242,71", "157,38", "", "43,61", "102,39", "1,90", "85,33",
                                   "15,17", "2,84", "76,61", "22,75", "0,00", "0,00", "0,00"};
    const char *S[NombreLignes] = {"14,22", "124,20", "1,90", "", "", "", "56,89",
                                   "15,17", "", "46,27", "15,17", "0,00", "0,00", "0,00"};
    for (int i = 0; i < NombreLignes; ++i) {
        // The streamed index names the failing line when an expectation breaks.
        EXPECT_EQ(shown(r.LblP[i]), QString::fromUtf8(P[i])) << "line " << i;
        EXPECT_EQ(shown(r.LblS[i]), QString::fromUtf8(S[i])) << "line " << i;
    }
    EXPECT_EQ(shown(r.TxtP[0]), "12,80");
    EXPECT_EQ(shown(r.TxtP[8]), "0,15");
    EXPECT_EQ(shown(r.TxtS[6]), "3,00");
    EXPECT_EQ(shown(r.TxtP[2]), "");
    EXPECT_EQ(shown(r.TxtRDS), "0,50");

    // 97 % of the gross 1896,17 is 1839,2849, written 1839,28. RDS and both CSG amounts are taken
    // from that written base.
    EXPECT_EQ(shown(r.LblBaseCSG), "1839,28");
    EXPECT_EQ(shown(r.LblRDS), "9,20");
    EXPECT_EQ(shown(r.LblCSG), "44,14");
    EXPECT_EQ(shown(r.LblCSGD), "93,80");
    // The employer total is the sum of the written line amounts. The employee total adds RDS and
    // both CSG amounts to the 273,82 of the lines.
    EXPECT_EQ(shown(r.LblRetP), "750,69");
    EXPECT_EQ(shown(r.LblRetS), "420,96");
    EXPECT_EQ(shown(r.LblImpF), "1528,55");
    EXPECT_EQ(shown(r.LblSalNet), "1475,21");
    EXPECT_EQ(shown(r.LblSalNetF), "1495,21");
    // No franc equivalent is shown for this payslip.
    for (const Written &fr : r.LblFR)
        EXPECT_EQ(shown(fr), "");

    // The state holds exact Decimals: the net taxable pay and MontantCSGDed hold the rounded
    // written amounts, and the surcharge is held as 25 % -> 0,25.
    EXPECT_EQ(st.NetImposable, dec("1528,55"));
    EXPECT_EQ(st.TauxMajorationHS, dec("0,25"));
    EXPECT_EQ(st.SalaireBase, dec("1516,70"));
    EXPECT_EQ(st.MontantConges, dec("172,38"));
    EXPECT_EQ(st.IndemnitesExo, dec("20"));
    EXPECT_EQ(st.MontantCSGDed, dec("93,80"));
}

TEST(CalculBulletin, RatesAreReshownAsTypedAndUsedAsShown) {
    struct Case { const char *typed, *shown, *amount; } cases[] = {
        {"12,8", "12,80", "128,00"}, {"0,1255", "0,126", "1,26"}, {"0,125", "0,125", "1,25"},
        {"5", "5,00", "50,00"},      {"0.3", "0,30", "3,00"},     {"", "", ""},
    };
    for (const Case &c : cases) {
        PayslipInput in = simplePayslip(); // contribution base 1000,00
        in.TxtP[4] = in.TxtS[4] = QString::fromUtf8(c.typed);
        ComputeState st;
        const PayslipResult r = Calcul_Bulletin(in, st);
        ASSERT_TRUE(r.ok()) << c.typed;
        EXPECT_EQ(shown(r.TxtP[4]), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(shown(r.TxtS[4]), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(shown(r.LblP[4]), QString::fromUtf8(c.amount)) << c.typed;
        EXPECT_EQ(shown(r.LblS[4]), QString::fromUtf8(c.amount)) << c.typed;
    }
}

TEST(CalculBulletin, OvertimeSurchargeShownWithSevenSignificantDigits) {
    // LblHS wraps PourcentHS in "(+" and "%)" with no trailing zeros and at most seven significant
    // digits. 33,333333333 gives 33,33333, and 0,0123456789 rounds to 0,01234568, counting digits
    // from the first non-zero one.
    struct Case { const char *pourcent, *shown; } cases[] = {
        {"10", "(+10%)"}, {"12,5", "(+12,5%)"}, {"0", "(+0%)"}, {"33,333333333", "(+33,33333%)"},
        {"0,0123456789", "(+0,01234568%)"},
    };
    for (const Case &c : cases) {
        PayslipInput in = simplePayslip();
        in.PourcentHS = dec(c.pourcent);
        ComputeState st;
        EXPECT_EQ(shown(Calcul_Bulletin(in, st).LblHS), QString::fromUtf8(c.shown)) << c.pourcent;
        // Calcul_Bulletin_Francs gets the same input and state and must write the same label.
        EXPECT_EQ(shown(Calcul_Bulletin_Francs(in, st).LblHS), QString::fromUtf8(c.shown)) << c.pourcent;
    }
}

TEST(CalculBulletin, LaterStepsUseTheAmountsAsWrittenToTheCent) {
    // 151,67 h x 8,27 = 1254,3109 is shown 1254,31; the seniority bonus and the gross use 1254,31.
    PayslipInput in = simplePayslip();
    in.TxtHeure = QStringLiteral("151,67");
    in.TxtPrix = QStringLiteral("8,27");
    in.TxtAnciennete = QStringLiteral("3");
    ComputeState st;
    PayslipResult r = Calcul_Bulletin(in, st);
    EXPECT_EQ(shown(r.LblMontant), "1254,31");
    EXPECT_EQ(shown(r.LblMontAnc), "37,63"); // 3 % of 1254,31 = 37,6293
    // 1254,31 + 37,63 = 1291,94. With no overtime and no paid leave in simplePayslip, the gross is
    // also the contribution base.
    EXPECT_EQ(shown(r.LblSalBrut), "1291,94");
    EXPECT_EQ(shown(r.LblBaseRet), "1291,94");

    // Half a cent is rounded up: 0,50 % of 1001,00 = 5,005.
    in = simplePayslip();
    in.TxtPrix = QStringLiteral("10,01");
    in.TxtP[0] = QStringLiteral("0,50");
    r = Calcul_Bulletin(in, st);
    // Rounding half to even would give 5,00 here.
    EXPECT_EQ(shown(r.LblP[0]), "5,01");

    // 97 % of 1393,85 is exactly 1352,0345: the CSG base shows 1352,03, RDS uses 1352,03.
    in = simplePayslip();
    in.TxtPrix = QStringLiteral("13,9385");
    r = Calcul_Bulletin(in, st);
    // simplePayslip's 100 h x 13,9385 = 1393,85 exactly, so only the CSG base needs rounding.
    EXPECT_EQ(shown(r.LblMontant), "1393,85");
    EXPECT_EQ(shown(r.LblBaseCSG), "1352,03");
    EXPECT_EQ(shown(r.LblRDS), "6,76"); // 0,5 % of 1352,03 = 6,76015
}

TEST(CalculBulletin, EmptyBoxesCountNothing) {
    PayslipInput in = simplePayslip();
    // Empty overtime and seniority boxes count as zero and the run succeeds, unlike an empty
    // TxtHeure, which fails (see the last test).
    in.TxtHeureS.clear();
    in.TxtAnciennete.clear();
    ComputeState st;
    PayslipResult r = Calcul_Bulletin(in, st);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(shown(r.LblMontantHS), "0,00");
    EXPECT_EQ(shown(r.LblMontAnc), "0,00");
    EXPECT_EQ(shown(r.LblIndDiv), "0,00");
    EXPECT_EQ(shown(r.LblInd), "0,00");
    EXPECT_EQ(shown(r.LblIndAP), "0,00");
    EXPECT_EQ(shown(r.LblMontantConges), "0,00");
    // The fixed employer amount box is re-written empty, while the employer total still shows
    // 0,00.
    EXPECT_EQ(shown(r.TxtRetPatF), "");
    EXPECT_EQ(shown(r.LblRetP), "0,00");
    EXPECT_EQ(shown(r.LblSalBrut), "1000,00");

    // Monthly paid leave on a base of 1000,00 with a seniority bonus of 30,00: 103,00.
    in.TxtAnciennete = QStringLiteral("3");
    // Monthly paid leave is a tenth of base plus seniority, (1000,00 + 30,00) / 10 = 103,00. The
    // gross is 1000,00 + 30,00 + 103,00 = 1133,00.
    in.ChkCPM = true;
    r = Calcul_Bulletin(in, st);
    EXPECT_EQ(shown(r.LblMontAnc), "30,00");
    EXPECT_EQ(shown(r.LblMontantConges), "103,00");
    EXPECT_EQ(shown(r.LblSalBrut), "1133,00");
}

TEST(CalculBulletin, FlatBaseTakesContributionsOnTheHoursAtTheSmic) {
    // Real pay: 1000,00 + overtime 10 h x 11,00 = 110,00 + seniority 5 % = 55,50, paid leave 116,55.
    // Flat base at 8,03: 803,00 + 10 h x 8,833 = 88,33 + 5 % of 891,33 = 44,5665 -> 44,57,
    // with the paid leave on real pay: 803,00 + 88,33 + 44,57 + 116,55 = 1052,45.
    PayslipInput in = simplePayslip();
    // mnuBF swaps the contribution base for the flat base. The hours at the fixture's SMIC of 8,03
    // give 100 h x 8,03 = 803,00, and the overtime is paid 8,03 x 1,10 = 8,833.
    in.mnuBF = true;
    // BaseCSG at 100 makes the CSG base equal the contribution base (1052,45) instead of 97 % of
    // it.
    in.BaseCSG = dec("100");
    in.TxtHeureS = QStringLiteral("10");
    in.TxtAnciennete = QStringLiteral("5");
    in.ChkCPM = true;
    in.TxtP[0] = QStringLiteral("10");
    ComputeState st;
    const PayslipResult r = Calcul_Bulletin(in, st);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(shown(r.LblMontant), "1000,00");
    EXPECT_EQ(shown(r.LblMontantHS), "110,00");
    EXPECT_EQ(shown(r.LblMontAnc), "55,50");
    EXPECT_EQ(shown(r.LblMontantConges), "116,55");
    EXPECT_EQ(shown(r.LblSalBrut), "1282,05");
    EXPECT_EQ(shown(r.LblBaseRet), "1052,45");
    EXPECT_EQ(shown(r.LblP[0]), "105,25"); // 105,245
    EXPECT_EQ(shown(r.LblBaseCSG), "1052,45");
    // The state holds the flat-base amounts, not the real ones shown in LblMontant, LblMontantHS
    // and LblMontAnc.
    EXPECT_EQ(st.SalaireBase, dec("803"));
    EXPECT_EQ(st.MontantHS, dec("88,33"));
    EXPECT_EQ(st.MontantAnciennete, dec("44,57"));
    // The net taxable pay stays on the real pay: 1282,05 - 5,1 % of 1052,45 (53,67495 -> 53,67).
    EXPECT_EQ(shown(r.LblImpF), "1228,38");
}

TEST(CalculBulletin, SalaireReelReducesTheEmployerTotalByItsPoints) {
    struct Case { bool mnuSR; const char *points, *retP; } cases[] = {
        {true, "15", "50,00"},    // 200,00 - 15 % of 1000,00
        {false, "15", "200,00"},  // unchecked: no reduction
        {true, "30", "-100,00"},  // a reduction above the lines gives a negative total
    };
    for (const Case &c : cases) {
        PayslipInput in = simplePayslip();
        in.TxtP[0] = QStringLiteral("20");
        in.mnuSR = c.mnuSR;
        in.Abattement = dec(c.points);
        ComputeState st;
        const PayslipResult r = Calcul_Bulletin(in, st);
        EXPECT_EQ(shown(r.LblRetP), QString::fromUtf8(c.retP)) << c.points;
        // With mnuSR unchecked, both held values are set to a zero Decimal instead of the typed
        // points.
        EXPECT_EQ(st.MontantAbattement, c.mnuSR ? dec(c.points) * Decimal(10) : Decimal());
        EXPECT_EQ(st.PointsAbattement, c.mnuSR ? dec(c.points) : Decimal());
    }
}

TEST(CalculBulletin, CsgBaseRules) {
    // Contribution base 1000,00; employer amounts: line 0 20,00, line 3 30,00, line 7 10,00;
    // fixed employer amount 5,00; CSG base 97 %.
    struct Case {
        bool integre; const char *annee, *mois, *liste; quint8 avant; const char *baseCSG; quint8 apres;
    } cases[] = {
        {false, "2009", "MARS", "0*3*14", 0, "970,00", 0},
        {true, "2009", "FEVRIER", "0*3*14", 0, "979,70", 0},   // line 7: 1010 x 97 %
        {true, "2008", "DECEMBRE", "", 0, "979,70", 0},
        {true, "2009", "MARS", "0*3*14", 0, "1023,35", 0},     // 1055 x 97 %
        {true, "2010", "JANVIER", "7", 0, "979,70", 0},
        {true, "2010", "JANVIER", "3*3", 0, "1028,20", 0},     // a line listed twice counts twice
        {true, "2010", "JANVIER", "0*99*x", 0, "989,40", 0},   // entries that are no line are skipped
        {true, "2009", "MARS", "", 0, "970,00", 1},            // no list: warning to show
        {true, "2009", "MARS", "", 2, "970,00", 2},            // warning already shown
    };
    for (const Case &c : cases) {
        PayslipInput in = simplePayslip(QString::fromUtf8(c.annee), QString::fromUtf8(c.mois));
        in.IntegreBaseCSG = c.integre;
        in.ListeBaseCSG = QString::fromUtf8(c.liste);
        in.TxtP[0] = QStringLiteral("2");
        in.TxtP[3] = QStringLiteral("3");
        in.TxtP[7] = QStringLiteral("1");
        in.TxtRetPatF = QStringLiteral("5");
        ComputeState st;
        // From March 2009, integration with an empty list moves the warning counter from 0 to 1. A
        // counter already at 2 is left as it is.
        st.AvertissementCSG = c.avant;
        const PayslipResult r = Calcul_Bulletin(in, st);
        const QString label = QStringLiteral("%1 %2 %3").arg(c.mois, c.annee, c.liste);
        ASSERT_TRUE(r.ok()) << label.toStdString();
        EXPECT_EQ(shown(r.LblBaseCSG), QString::fromUtf8(c.baseCSG)) << label.toStdString();
        EXPECT_EQ(st.AvertissementCSG, c.apres) << label.toStdString();
    }

    PayslipInput in = simplePayslip(QStringLiteral("2009"), QStringLiteral("MARS"));
    in.IntegreBaseCSG = true;
    in.ListeBaseCSG = QStringLiteral("0*3*14");
    in.TxtP[0] = QStringLiteral("2");
    in.TxtP[3] = QStringLiteral("3");
    in.TxtRetPatF = QStringLiteral("5");
    ComputeState st;
    Calcul_Bulletin(in, st);
    EXPECT_EQ(st.LignesBaseCSG, QStringList({"0", "3", "14"}));
    EXPECT_EQ(st.MontantIntegreCSG, dec("55"));
    // The second run reuses the state filled by the first. The employer total 20,00 + 30,00 plus
    // the fixed 5,00 gives 55,00.
    EXPECT_EQ(shown(Calcul_Bulletin(in, st).LblRetP), "55,00"); // the fixed amount joins the employer total
}

TEST(CalculBulletin, TaxableExemptAllowancesChangeOnlyTheNetTaxablePay) {
    PayslipInput in = simplePayslip();
    in.LblInd = QStringLiteral("50");
    ComputeState st;
    // One state serves both runs; only IndemnitesImposables changes between them.
    in.IndemnitesImposables = 0;
    const PayslipResult nonImposables = Calcul_Bulletin(in, st);
    in.IndemnitesImposables = 1;
    const PayslipResult imposables = Calcul_Bulletin(in, st);
    // 1000,00 - CSG déd. 49,47 (5,1 % of 970,00); net 1000,00 - 4,85 - 23,28 - 49,47 = 922,40.
    EXPECT_EQ(shown(nonImposables.LblImpF), "950,53");
    // Taxable allowances add their 50,00 to the net taxable pay: 950,53 + 50,00.
    EXPECT_EQ(shown(imposables.LblImpF), "1000,53");
    EXPECT_EQ(shown(nonImposables.LblSalNet), "922,40");
    EXPECT_EQ(shown(imposables.LblSalNet), "922,40");
    // The net to pay adds the 50,00 either way: 922,40 + 50,00 = 972,40.
    EXPECT_EQ(shown(nonImposables.LblSalNetF), "972,40");
    EXPECT_EQ(shown(imposables.LblSalNetF), "972,40");
}

TEST(CalculBulletin, FrancEquivalentsOfTheTotalsWhenAsked) {
    PayslipInput in = simplePayslip();
    in.TxtHeure = QStringLiteral("10"); // net taxable 100,00: no CSG
    // Zero CSG and RDS rates leave the employee total at 0,00.
    in.TxtRDS = in.TxtCSG = in.TxtCSGD = QStringLiteral("0");
    in.TxtP[0] = QStringLiteral("10");
    in.LblInd = QStringLiteral("1");
    in.mnuFrancsPrg = true;
    ComputeState st;
    PayslipResult r = Calcul_Bulletin(in, st);
    // Each total is multiplied by 6,55957 and rounded half up to the cent. Index 0 is the employer
    // total 10,00, index 1 the employee total 0,00, index 2 a total of 100,00, and index 3 the net
    // to pay of 101,00 with its 1,00 allowance.
    EXPECT_EQ(shown(r.LblFR[0]), "(soit 65,60 Francs)"); // 10,00 x 6,55957 = 65,5957
    EXPECT_EQ(shown(r.LblFR[1]), "(soit 0,00 Francs)");
    EXPECT_EQ(shown(r.LblFR[2]), "(soit 655,96 Francs)");
    EXPECT_EQ(shown(r.LblFR[3]), "(soit 662,52 Francs)"); // 101,00 x 6,55957 = 662,51657
    in.mnuFrancsPrg = false;
    r = Calcul_Bulletin(in, st);
    for (const Written &fr : r.LblFR)
        EXPECT_EQ(shown(fr), "");
}

TEST(CalculBulletin, EmptyFactorFieldsKeepTheFactorsHeld) {
    PayslipInput in = simplePayslip();
    // With these optional factors reset, the computation falls back on the TauxBasePrel and
    // SmicHoraire already held, and leaves them unchanged.
    in.PrelBase.reset();
    in.Smic.reset();
    in.mnuBF = true;
    ComputeState st;
    st.TauxBasePrel = dec("0,5");
    st.SmicHoraire = dec("9");
    const PayslipResult r = Calcul_Bulletin(in, st);
    EXPECT_EQ(shown(r.LblBaseRet), "450,00"); // 100 h x 9,00 x 50 %
    EXPECT_EQ(st.SmicHoraire, dec("9"));
    EXPECT_EQ(st.TauxBasePrel, dec("0,5"));
}

TEST(CalculBulletin, AFailingStepKeepsWhatTheStepsBeforeItWrote) {
    using Member = std::function<const Written &(const PayslipResult &)>;
    // Each case breaks one box. control is the expected errorControl. lastWritten names a label
    // that must be written before the failing step. firstUnwritten is the label of the failing
    // step, which must stay unwritten.
    struct Case {
        const char *name;
        std::function<void(PayslipInput &)> change;
        const char *control;
        Member lastWritten;  // nullptr: nothing written
        Member firstUnwritten;
    } cases[] = {
        {"taux HS", [](PayslipInput &in) { in.PourcentHS.reset(); }, "PourcentHS", nullptr,
         [](const PayslipResult &r) -> const Written & { return r.LblHS; }},
        {"heures", [](PayslipInput &in) { in.TxtHeure.clear(); }, "TxtHeure",
         [](const PayslipResult &r) -> const Written & { return r.LblHS; },
         [](const PayslipResult &r) -> const Written & { return r.LblMontant; }},
        {"ancienneté", [](PayslipInput &in) { in.TxtAnciennete = QStringLiteral("3 ans"); }, "TxtAnciennete",
         [](const PayslipResult &r) -> const Written & { return r.LblMontantHS; },
         [](const PayslipResult &r) -> const Written & { return r.LblMontAnc; }},
        {"indemnités", [](PayslipInput &in) { in.LblInd = QStringLiteral("abc"); }, "LblInd",
         [](const PayslipResult &r) -> const Written & { return r.LblIndAP; },
         [](const PayslipResult &r) -> const Written & { return r.LblSalBrut; }},
        {"taux ligne 3", [](PayslipInput &in) { in.TxtP[3] = QStringLiteral("x"); }, "TxtP(3)",
         [](const PayslipResult &r) -> const Written & { return r.LblP[2]; },
         [](const PayslipResult &r) -> const Written & { return r.LblP[3]; }},
        {"RDS", [](PayslipInput &in) { in.TxtRDS.clear(); }, "TxtRDS",
         [](const PayslipResult &r) -> const Written & { return r.LblBaseCSG; },
         [](const PayslipResult &r) -> const Written & { return r.LblRDS; }},
        {"CSG déd.", [](PayslipInput &in) { in.TxtCSGD = QStringLiteral("?"); }, "TxtCSGD",
         [](const PayslipResult &r) -> const Written & { return r.LblCSG; },
         [](const PayslipResult &r) -> const Written & { return r.LblCSGD; }},
    };
    for (const Case &c : cases) {
        PayslipInput in = simplePayslip();
        in.TxtP[2] = QStringLiteral("1");
        c.change(in);
        ComputeState st;
        const PayslipResult r = Calcul_Bulletin(in, st);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("Calcul du bulletin impossible"))) << c.name;
        EXPECT_EQ(r.errorControl, QString::fromUtf8(c.control)) << c.name;
        if (c.lastWritten) {
            EXPECT_TRUE(c.lastWritten(r).has_value()) << c.name;
        }
        EXPECT_FALSE(c.firstUnwritten(r).has_value()) << c.name;
        // The net taxable pay comes after every step broken here, so it stays unwritten in each
        // case.
        EXPECT_FALSE(r.LblImpF.has_value()) << c.name;
    }

    PayslipInput in = simplePayslip();
    in.TxtHeure.clear();
    ComputeState st;
    PayslipResult r = Calcul_Bulletin(in, st);
    // An empty box gives a message naming the missing value rather than the control.
    EXPECT_EQ(r.error,
              QStringLiteral("Calcul du bulletin impossible, valeur manquante : nombre d'heures travaillées."));
    in = simplePayslip();
    in.TxtP[3] = QStringLiteral("x");
    r = Calcul_Bulletin(in, st);
    EXPECT_EQ(shown(r.TxtP[3]), "x"); // re-written as it stands before the step that needs it
    // The controls to copy back, in the order they were written, up to the failing line.
    const QList<WrittenControl> written = writtenControls(r);
    // The counts group the controls in writing order. First come 10 pay labels, then TxtP and TxtS
    // of each line in pairs, as written[10] and written[11] show. The failing run ends at LblP2,
    // and a full run on simplePayslip writes more per line and more totals.
    ASSERT_EQ(written.size(), 10 + 2 * NombreLignes + 6 + 3);
    EXPECT_EQ(written.first().name, "LblHS");
    EXPECT_EQ(written[10].name + QString::number(written[10].index), "TxtP0");
    EXPECT_EQ(written[11].name + QString::number(written[11].index), "TxtS0");
    EXPECT_EQ(written.last().name + QString::number(written.last().index), "LblP2");
    EXPECT_EQ(writtenControls(Calcul_Bulletin(simplePayslip(), st)).size(), 10 + 4 * NombreLignes + 6 + 9 + 4);
    // The message numbers lines from 1: box TxtP[3] is cotisation n° 4, and the bad text is
    // quoted.
    EXPECT_EQ(r.error, QStringLiteral("Calcul du bulletin impossible, valeur non numérique : "
                                      "taux patronal de la cotisation n° 4 (« x »)."));
}
