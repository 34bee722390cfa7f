// The figures of the yearly reports over the fixture year of ReportsFixture.h, checked against the
// payslips' own amounts worked out by hand.

#include "ReportsFixture.h"

#include "tavelin/compute/ComputeState.h"
#include "tavelin/reports/AnnualSummary.h"
#include "tavelin/reports/LeaveBalance.h"
#include "tavelin/reports/PayslipAmounts.h"
#include "tavelin/reports/UrssafSummary.h"

#include <QDate>

#include <gtest/gtest.h>

namespace tv::test::reports {
namespace {

using namespace tv::reports;

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

// Quarter by quarter (hand-worked; "deductions" are employee lines + CSG and RDS):
//  Q1 hours 300, base 803 + 2 x 1000 = 2803, deductions 127,60 + 102,45 + 127,60 = 357,65,
//     net hourly (2803 - 357,65) / 300 = 8,15..., net 8,15 x 300 = 2445,00, employer 260,30.
//  Q2 hours 300 (the 0-hour payslip adds none), leave 14, base 3100, deductions 395,57, net hourly
//     9,01, employer 310,00.
//  Q3 hours 300, no leave taken (the catch-up entry is none), base 3000, deductions 382,80, net hourly
//     8,72, employer 300,00, reduction 12,34.
//  Q4 hours 310, base 3110, deductions 130,60 + 141,63 + 127,60 = 399,83, net hourly 8,74, employer
//     105 + 111 + 100 = 316,00.
TEST(UrssafSummaryTest, QuartersAddUpThePayslipsOwnAmounts) {
    tv::compute::ComputeState state;
    const UrssafFigures f = Calcul_Urssaf(fixtureYear2005(), state);
    ASSERT_EQ(f.error, QString());

    struct Expected {
        const char *NH, *SH, *SHN, *SB, *RS, *SN, *CP, *RBS, *RCT, *CS;
    };
    const Expected expected[4] = {
        {"300\n(Pas de CP)", "10,00", "8,15", "2803,00", "357,65", "2445,00", "260,30", "0,00", "260,30", "617,95"},
        {"300\n dont  14 de CP", "10,00", "9,01", "3100,00", "395,57", "2703,00", "310,00", "0,00", "310,00",
         "705,57"},
        {"300\n(Pas de CP)", "10,00", "8,72", "3000,00", "382,80", "2616,00", "300,00", "12,34", "287,66", "670,46"},
        {"310\n(Pas de CP)", "10,00", "8,74", "3110,00", "399,83", "2709,40", "316,00", "0,00", "316,00", "715,83"},
    };
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q + 1);
        const UrssafQuarter &got = f.quarters[std::size_t(q)];
        const Expected &e = expected[q];
        EXPECT_EQ(got.LblNH, QString::fromUtf8(e.NH));
        EXPECT_EQ(got.LblSH, QString::fromUtf8(e.SH));
        EXPECT_EQ(got.LblSHN, QString::fromUtf8(e.SHN));
        EXPECT_EQ(got.LblSB, QString::fromUtf8(e.SB));
        EXPECT_EQ(got.LblRS, QString::fromUtf8(e.RS));
        EXPECT_EQ(got.LblSN, QString::fromUtf8(e.SN));
        EXPECT_EQ(got.LblCP, QString::fromUtf8(e.CP));
        EXPECT_EQ(got.LblRBS, QString::fromUtf8(e.RBS));
        EXPECT_EQ(got.LblRCT, QString::fromUtf8(e.RCT));
        EXPECT_EQ(got.LblCS, QString::fromUtf8(e.CS));
    }
    const char *months[12] = {"100", "100", "100", "100", "100", "100", "100", "100", "100", "100", "110", "100"};
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(f.LblNHMois[std::size_t(m)], QString::fromUtf8(months[m])) << m + 1;
}

TEST(UrssafSummaryTest, EmptyQuartersAllowanceOnlyQuarterAndFailures) {
    tv::compute::ComputeState state;
    // A quarter of a 0-hour payslip alone: no division by zero, the net is gross less deductions.
    const UrssafFigures f = Calcul_Urssaf(
        {payslipRecord(QStringLiteral("2005"), QStringLiteral("MAI"),
                       {{b::Heure, num("0")}, {b::IndemnitesDiv, FieldValue(QStringLiteral("100,00"))}})},
        state);
    ASSERT_EQ(f.error, QString());
    EXPECT_EQ(f.quarters[1].LblSHN, QStringLiteral("0,00"));
    // Base 100,00: line 5,00, CSG base 97,00: RDS 0,49, CSG 2,33, deductible 4,95.
    EXPECT_EQ(f.quarters[1].LblRS, QStringLiteral("12,77"));
    EXPECT_EQ(f.quarters[1].LblSN, QStringLiteral("87,23"));
    EXPECT_EQ(f.quarters[0].LblSB, QString()); // a quarter without payslip stays empty
    EXPECT_EQ(f.LblNHMois[0], QString());
    // On a contribution base of 40 %: gross 200,00, base 80,00, line 4,00, CSG base 77,60: RDS 0,39,
    // CSG 1,86, deductible 3,96; the payslip's "Salaire net :" is 200 - 10,21 = 189,79.
    const UrssafFigures quarante =
        Calcul_Urssaf({payslipRecord(QStringLiteral("2005"), QStringLiteral("MAI"),
                                     {{b::Heure, num("0")},
                                      {b::PrelBase, num("40")},
                                      {b::IndemnitesDiv, FieldValue(QStringLiteral("200,00"))}})},
                      state);
    EXPECT_EQ(quarante.quarters[1].LblSB, QStringLiteral("80,00"));
    EXPECT_EQ(quarante.quarters[1].LblRS, QStringLiteral("10,21"));
    EXPECT_EQ(quarante.quarters[1].LblSN, QStringLiteral("189,79"));

    // A payslip that cannot be computed stops the summary with its message, the labels of the
    // payslips before it written.
    const UrssafFigures bad = Calcul_Urssaf(
        {payslipRecord(QStringLiteral("2005"), QStringLiteral("JANVIER")),
         payslipRecord(QStringLiteral("2005"), QStringLiteral("FEVRIER"), {{b::Heure, FieldValue()}})},
        state);
    EXPECT_EQ(bad.error, QString::fromUtf8("Un bulletin, mal renseigné, n'autorise pas ce calcul !"));
    EXPECT_EQ(bad.quarters[0].LblSB, QStringLiteral("1000,00"));

    // A leave amount that is no number, nor the monthly mark "M", nor a catch-up entry "35*": the
    // message names its payslip.
    for (const char *conges : {"sept", "7,5 h", "x*"}) {
        const UrssafFigures f =
            Calcul_Urssaf({payslipRecord(QStringLiteral("2005"), QStringLiteral("JANVIER")),
                           payslipRecord(QStringLiteral("2005"), QStringLiteral("FEVRIER"),
                                         {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QString::fromUtf8(conges))}})},
                          state);
        EXPECT_EQ(f.error, QString::fromUtf8("Un bulletin, mal renseigné, n'autorise pas ce calcul !\n\n") +
                               unreadableLeaveAmount(QStringLiteral("FEVRIER"), QStringLiteral("2005"),
                                                     QString::fromUtf8(conges)))
            << conges;
        EXPECT_EQ(f.quarters[0].LblSB, QStringLiteral("1000,00")) << conges;
    }
    EXPECT_EQ(unreadableLeaveAmount(QStringLiteral("FEVRIER"), QStringLiteral("2005"), QStringLiteral("x*")),
              QString::fromUtf8("Bulletin de FEVRIER 2005 : les congés payés inscrits, « x* », ne sont ni un "
                                "nombre d'heures (ou de jours), ni « M ».\nModifiez ce bulletin pour les corriger."));
}

TEST(LeaveAmountTest, WhatALeaveAmountSays) {
    using Kind = LeaveAmount::Kind;
    struct Case {
        const char *text;
        std::optional<Kind> kind;
        const char *hours;
    };
    // What the saves store: the leave box ("", a number, "M"), followed by "*" when the catch-up menu
    // is ticked; "*" and "M*" catch nothing up. Anything else is no leave amount.
    const Case cases[] = {
        {"", Kind::Taken, "0"},       {"7,5", Kind::Taken, "7.5"},  {" 14 ", Kind::Taken, "14"},
        {"M", Kind::Monthly, "0"},    {"35*", Kind::CatchUp, "35"}, {"7,5*", Kind::CatchUp, "7.5"},
        {"*", Kind::CatchUp, "0"},    {"M*", Kind::CatchUp, "0"},   {"sept", std::nullopt, "0"},
        {"7,5 h", std::nullopt, "0"}, {"x*", std::nullopt, "0"},    {"**", std::nullopt, "0"},
        {"MM", std::nullopt, "0"},    {"MM*", std::nullopt, "0"},
    };
    for (const Case &c : cases) {
        const std::optional<LeaveAmount> l = leaveAmount(QString::fromUtf8(c.text));
        ASSERT_EQ(l.has_value(), c.kind.has_value()) << c.text;
        if (!l)
            continue;
        EXPECT_EQ(l->kind, *c.kind) << c.text;
        EXPECT_EQ(l->hours, tv::Decimal::of(c.hours)) << c.text;
    }
}

// The year: gross 12210,00; employee lines 603,65; CSG and RDS 337,92; deductible CSG 594,28; net
// 12210 - 603,65 - 337,92 - 594,28 = 10674,15; employer 1186,30 - 12,34 = 1173,96; exempt allowances
// 50,00, taxable; the quarters' contributions are those of the URSSAF summary.
TEST(AnnualSummaryTest, ColumnsAndTotalsAreTheSumOfThePayslips) {
    tv::compute::ComputeState state;
    const AnnualResult r = Calcul_Bilan(fixtureYear2005(), state);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const AnnualLabels l = annualLabels(r.sums, r.euros, QStringLiteral("2005"), QStringLiteral("Euros"));
    EXPECT_EQ(l.frameCaption, QStringLiteral("Euros / Francs"));
    EXPECT_TRUE(l.secondColumnVisible);
    const QMap<QString, QString> expected = {
        {"LblNH", "1210,00"},     {"LblSB", "12210,00"},   {"LblRS", "1535,85"},  {"LblSN", "10674,15"},
        {"LblInd", "50,00"},      {"LblCSGnd", "337,92"},  {"LblCSGd", "594,28"}, {"LblCSG", "932,20"},
        {"LblSI", "11062,07"},    {"LblCP", "1173,96"},    {"LblCS1", "617,95"},  {"LblCS2", "705,57"},
        {"LblCS3", "670,46"},     {"LblCS4", "715,83"},    {"LblCSA", "2709,81"},
        {"LblSBE", "80092,35"}, // 12210 x 6,55957
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(l.texts.value(it.key()), it.value()) << it.key().toStdString();
}

TEST(AnnualSummaryTest, CurrencyBranches) {
    AnnualSums s, aucun;
    s.brut = tv::Decimal(100);
    s.indemnites = tv::Decimal(100); // not taxable
    s.net = tv::Decimal(100);
    s.netImposable = tv::Decimal(100);
    const AnnualLabels euros = annualLabels(s, aucun, QStringLiteral("2004"), QStringLiteral("euros"));
    EXPECT_EQ(euros.texts.value("LblSBE"), QStringLiteral("655,96"));
    EXPECT_EQ(euros.texts.value("LblSI"), QStringLiteral("100,00"));
    const AnnualLabels dollars = annualLabels(s, aucun, QStringLiteral("2004"), QStringLiteral("Dollars"));
    EXPECT_EQ(dollars.frameCaption, QStringLiteral("Dollars"));
    EXPECT_FALSE(dollars.secondColumnVisible);
    EXPECT_FALSE(dollars.texts.contains("LblSBE"));
    // Before 2002 the second column is the euros the payslips show, not the francs converted.
    s.brut = tv::Decimal::of("655.96");
    AnnualSums affiches;
    affiches.brut = tv::Decimal::of("100.01");
    const AnnualLabels francs = annualLabels(s, affiches, QStringLiteral("2001"), QStringLiteral("Dollars"));
    EXPECT_EQ(francs.frameCaption, QStringLiteral("Francs / Euros"));
    EXPECT_EQ(francs.texts.value("LblSB"), QStringLiteral("655,96"));
    EXPECT_EQ(francs.texts.value("LblSBE"), QStringLiteral("100,01"));

    tv::compute::ComputeState state;
    EXPECT_FALSE(Calcul_Bilan({}, state).ok());
}

// A franc payslip is computed as before 2002 and summed in francs.
TEST(AnnualSummaryTest, FrancPayslipsAreSummedInFrancs) {
    tv::compute::ComputeState state;
    const AnnualResult r = Calcul_Bilan({payslipRecord(QStringLiteral("2001"), QStringLiteral("MARS"))}, state);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.sums.brut, tv::Decimal(1000));
    EXPECT_EQ(r.sums.salarie, tv::Decimal(50));
    EXPECT_EQ(r.sums.patronales, tv::Decimal(100));
    EXPECT_EQ(r.sums.csgRds, tv::Decimal::of("28.13"));
    EXPECT_EQ(r.euros.brut, tv::Decimal::of("152.45"));
}

// Leave of DURAND for the reference year 2005 (hours):
//  acquired: June 2004 151,67 + 3 overtime, July 2004 100 -> 254,67 / 10 -> 26; March 2005 is settled
//  monthly and acquires nothing; May 2004 lies outside; catch-up entries 35* (Sept 2005) and 30*
//  (Jan 2006) add 4 and 3 -> 33.
//  used: 7,5 in July 2005 and 14 in March 2006 -> 21,5 (the "M" of June 2005 takes nothing).
//  remaining 11,50; being acquired: 100 h in each of July 2005, Sept 2005, Jan 2006, March 2006 -> 40.
QList<Record> leaveRecords() {
    return {
        payslipRecord("2004", "MAI", {{b::Heure, num("151.67")}}),
        payslipRecord("2004", "JUIN", {{b::Heure, num("151.67")}, {b::HeureS, num("3")}}),
        payslipRecord("2004", "JUILLET", {{b::HeureS, FieldValue()}}),
        payslipRecord("2005", "MARS", {{b::CongesMensuels, yes()}}),
        payslipRecord("2005", "JUIN",
                      {{b::CongesMensuels, yes()}, {b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("M"))}}),
        payslipRecord("2005", "JUILLET", {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("7,5"))}}),
        payslipRecord("2005", "SEPTEMBRE", {{b::HeuresCP, FieldValue(QStringLiteral("35*"))}}),
        payslipRecord("2006", "JANVIER", {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("30*"))}}),
        payslipRecord("2006", "MARS", {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("14"))}}),
        payslipRecord("2006", "JUIN", {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("8"))}}),
    };
}

TEST(LeaveBalanceTest, HoursAndDays) {
    const auto hours = Calcul_Conges(leaveRecords(), QStringLiteral("2005"), false, 30);
    ASSERT_TRUE(hours);
    EXPECT_EQ(hours->LblHeuresAcquises, QStringLiteral("33"));
    EXPECT_EQ(hours->LblHeuresUtilisees, QStringLiteral("21,5"));
    EXPECT_EQ(hours->LblHeuresRestantes, QStringLiteral("11,50"));
    EXPECT_EQ(hours->LblHeuresEnCours, QStringLiteral("40"));

    const auto days = Calcul_Conges(leaveRecords(), QStringLiteral("2005"), true, 30);
    ASSERT_TRUE(days);
    EXPECT_EQ(days->LblHeuresAcquises, QStringLiteral("37"));
    EXPECT_EQ(days->LblHeuresRestantes, QStringLiteral("15,50"));
    EXPECT_EQ(days->LblHeuresEnCours, QStringLiteral("non calculable"));

    // A year without payslip in either period has no balance (rather than one of zeros).
    const auto none = Calcul_Conges(leaveRecords(), QStringLiteral("2010"), false, 30);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->aucunBulletin);
    EXPECT_FALSE(hours->aucunBulletin);
}

TEST(LeaveBalanceTest, RefusedYearsAndUncountablePayslips) {
    EXPECT_FALSE(Calcul_Conges(leaveRecords(), QStringLiteral("deux mille"), false, 30));
    QList<Record> records = leaveRecords();
    records.append(payslipRecord("2005", "AOUT", {{b::Heure, FieldValue()}}));
    EXPECT_FALSE(Calcul_Conges(records, QStringLiteral("2005"), false, 30));
    // Leave taken that is no number, nor "M", nor a catch-up entry: no balance.
    records = leaveRecords();
    records.append(
        payslipRecord("2005", "AOUT", {{b::Conges, yes()}, {b::HeuresCP, FieldValue(QStringLiteral("sept"))}}));
    QString cause;
    EXPECT_FALSE(Calcul_Conges(records, QStringLiteral("2005"), false, 30, &cause));
    EXPECT_EQ(cause, unreadableLeaveAmount(QStringLiteral("AOUT"), QStringLiteral("2005"), QStringLiteral("sept")));

    EXPECT_EQ(anneeCongesParDefaut(QDate(2025, 3, 10)), 2024);
    EXPECT_EQ(anneeCongesParDefaut(QDate(2025, 7, 1)), 2025);
    EXPECT_EQ(anneeCongesParDefaut(QDate(2025, 6, 1)), 2025);
}

} // namespace
} // namespace tv::test::reports
