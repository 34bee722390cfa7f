/*
 * Checks Cumul_Imposable, which computes a year's payslips up to a given month and adds their net
 * taxable pay, and payslipFromRecord, which rebuilds a PayslipInput from a stored field list. The
 * sum uses each payslip's own options and its amount as written to the cent.
 * ComputeState.CumulImposable takes the total only on success. On failure the result carries the
 * partial sum, the failing payslip's index and its control. The record test feeds typed QVariant
 * fields, then checks the boxes and that the October 2005 payslip computes as in
 * CalculBulletinTest.
 */
#include "PayslipFixtures.h"

#include "common/FrenchText.h"
#include "common/Months.h"
#include "common/Tables.h"
#include "tavelin/compute/PayslipRecord.h"

#include <gtest/gtest.h>

using namespace tv::compute;
using namespace tv::compute::testing;
using tv::Decimal;

TEST(CumulImposable, AddsThePayslipsUpToTheShownMonthEachWithItsOwnOptions) {
    QList<PayslipInput> year;
    year << simplePayslip(QStringLiteral("2004"), QStringLiteral("JANVIER")); // net taxable 950,53
    PayslipInput fevrier = simplePayslip(QStringLiteral("2004"), QStringLiteral("FEVRIER"));
    fevrier.TxtHeure = QStringLiteral("50"); // 500,00 - CSG déd. 24,735 -> 24,74 = 475,26
    year << fevrier;
    PayslipInput fevrierConges = simplePayslip(QStringLiteral("2004"), QStringLiteral("FEVRIER"));
    fevrierConges.LblInd = QStringLiteral("50");
    fevrierConges.IndemnitesImposables = 1; // its own choice: 950,53 + 50,00 = 1000,53
    year << fevrierConges;
    PayslipInput mars = simplePayslip(QStringLiteral("2004"), QStringLiteral("MARS"));
    mars.mnuBF = true; // flat base: CSG déd. 5,1 % of 100 h x 8,03 = 40,953 -> 40,95; 959,05
    mars.BaseCSG = dec("100");
    year << mars;
    PayslipInput avril = simplePayslip(QStringLiteral("2004"), QStringLiteral("AVRIL"));
    avril.TxtHeure = QStringLiteral("abc"); // after the shown month: not computed
    year << avril;

    ComputeState st;
    // 950,53 + 475,26 + 1000,53 + 959,05 = 3385,37. Both February payslips count. April is after
    // MARS and is not computed, so its bad hours raise no error.
    const CumulResult r = Cumul_Imposable(year, QStringLiteral("MARS"), QStringLiteral("2004"), st);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.CumulImposable, dec("3385,37"));
    EXPECT_EQ(st.CumulImposable, dec("3385,37"));
}

TEST(CumulImposable, SumsTheAmountsAsShownToTheCent) {
    // Francs: each payslip's net taxable pay is 0,5 h x 20,01 = 10,005, shown 10,01.
    QList<PayslipInput> year;
    for (const char *mois : {"JANVIER", "FEVRIER"}) {
        PayslipInput in = simplePayslip(QStringLiteral("2001"), QString::fromUtf8(mois));
        in.TxtHeure = QStringLiteral("0,5");
        in.TxtPrix = QStringLiteral("20,01");
        in.TxtRDS = in.TxtCSG = in.TxtCSGD = QStringLiteral("0");
        year << in;
    }
    ComputeState st;
    // 10,01 + 10,01 = 20,02, where summing the unrounded 10,005 would give 20,01.
    EXPECT_EQ(Cumul_Imposable(year, QStringLiteral("FEVRIER"), QStringLiteral("2001"), st).CumulImposable,
              dec("20,02"));

    // A yearly total above 100 000 keeps its cents: 12 x 8765,43.
    year.clear();
    for (int m = 1; m <= 12; ++m) {
        PayslipInput in = simplePayslip(QStringLiteral("2005"), tv::monthName(m));
        in.TxtPrix = QStringLiteral("87,6543");
        in.TxtRDS = in.TxtCSG = in.TxtCSGD = QStringLiteral("0");
        year << in;
    }
    // 100 h x 87,6543 = 8765,43 a month, and 12 x 8765,43 = 105185,16.
    EXPECT_EQ(Cumul_Imposable(year, QStringLiteral("DECEMBRE"), QStringLiteral("2005"), st).CumulImposable,
              dec("105185,16"));
    // The amount is formatted with no thousands separator.
    EXPECT_EQ(tv::formatAmount(st.CumulImposable), "105185,16");
}

TEST(CumulImposable, StopsOnAPayslipThatCannotBeComputed) {
    QList<PayslipInput> year;
    year << simplePayslip(QStringLiteral("2004"), QStringLiteral("JANVIER"));
    PayslipInput fevrier = simplePayslip(QStringLiteral("2004"), QStringLiteral("FEVRIER"));
    fevrier.TxtPrix.clear();
    year << fevrier;
    ComputeState st;
    // A prior total of 123 must survive the failure. Meanwhile the result carries January's
    // 950,53, summed before payslip 1 failed.
    st.CumulImposable = dec("123");
    const CumulResult r = Cumul_Imposable(year, QStringLiteral("MARS"), QStringLiteral("2004"), st);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failedPayslip, 1);
    EXPECT_EQ(r.errorControl, "TxtPrix");
    EXPECT_EQ(r.CumulImposable, dec("950,53"));
    EXPECT_EQ(st.CumulImposable, dec("123"));
}

TEST(PayslipRecord, ReadsTheFieldsAsTheBoundControlsShowThem) {
    namespace b = tv::bulletin;
    const PayslipInput expected = payslipOctober2005();
    // Turns the fixture's typed rate into the double a record would hold, or a null QVariant for
    // an empty box.
    auto number = [](const QString &text) {
        return text.isEmpty() ? QVariant() : QVariant(Decimal::of(text.toStdString()).toDouble());
    };
    QVariantList fields(b::FieldCount);
    fields[b::Annee] = QStringLiteral("2005");
    fields[b::Mois] = QStringLiteral("OCTOBRE");
    fields[b::Heure] = 151.67;
    fields[b::PrixHeure] = 10.0;
    fields[b::HeureS] = 10.0;
    fields[b::Anciennete] = 5.0;
    fields[b::TauxRDS] = 0.5;
    fields[b::TauxCSG] = 2.4;
    fields[b::TauxCSGd] = 5.1;
    for (int i = 0; i < NombreLignes; ++i) {
        fields[b::TauxP0 + i] = number(expected.TxtP[i]);
        fields[b::TauxS0 + i] = number(expected.TxtS[i]);
    }
    fields[b::CongesMensuels] = true;
    fields[b::PourcentHS] = 25.0;
    fields[b::BaseCSG] = 97.0;
    fields[b::PrelBase] = 100.0;
    fields[b::Smic] = 8.03;
    fields[b::Indemnites] = QStringLiteral("20,00");
    fields[b::IndemnitesDiv] = QString();
    fields[b::IntegreBaseCSG] = false;
    fields[b::SalaireReel] = true;
    fields[b::Abattement] = 0.0;
    fields[b::BaseForfaitaire] = false;
    fields[b::IndImposables] = false;

    // Numbers come back in French form without trailing zeros (12.8 -> 12,8, 3.0 -> 3). A null or
    // unset field gives an empty box.
    const PayslipInput in = payslipFromRecord(fields);
    EXPECT_EQ(in.TxtHeure, "151,67");
    EXPECT_EQ(in.TxtP[0], "12,8");
    EXPECT_EQ(in.TxtP[2], "");
    EXPECT_EQ(in.TxtS[6], "3");
    EXPECT_EQ(in.LblInd, "20,00");
    EXPECT_EQ(in.TxtRetPatF, "");
    EXPECT_EQ(in.Smic, dec("8,03"));
    // SalaireReel maps to mnuSR, BaseForfaitaire to mnuBF and CongesMensuels to ChkCPM.
    EXPECT_TRUE(in.mnuSR);
    EXPECT_FALSE(in.mnuBF);
    EXPECT_TRUE(in.ChkCPM);
    EXPECT_EQ(in.MoisBulletin, "OCTOBRE");

    ComputeState st;
    const PayslipResult r = Calcul_Bulletin(in, st);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The rebuilt input must give the same net taxable pay and net to pay as the hand-worked
    // October 2005 payslip.
    EXPECT_EQ(shown(r.LblImpF), "1528,55");
    EXPECT_EQ(shown(r.LblSalNetF), "1495,21");
}
