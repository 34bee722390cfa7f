// Texts of the payslip display made without the window.
#include "tavelin/main/PayslipDisplayText.h"

#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"

#include <gtest/gtest.h>

using namespace tv::tavelin;
using tv::Decimal;

// Checks pure text helpers: year parsing, the franc cut-off, two-decimal formatting with a comma,
// headings, the allowance tag and the naming and greying of contribution lines.
TEST(PayslipDisplayText, NumbersHeadingsAndTags)
{
    using tv::compute::estBulletinEnFrancs;
    using tv::compute::steps::leadingNumber;
    EXPECT_EQ(leadingNumber("2004"), 2004);
    EXPECT_EQ(leadingNumber(""), 0);
    // Leading spaces are skipped and reading stops at the first non-digit, so " 20a" gives 20; an
    // empty text gives 0.
    EXPECT_EQ(leadingNumber(" 20a"), 20);
    // Years up to 2001 are in francs, 2002 onwards in euros.
    EXPECT_TRUE(estBulletinEnFrancs("2001"));
    EXPECT_FALSE(estBulletinEnFrancs("2002"));

    EXPECT_EQ(formatTwoDecimals("12,5"), "12,50");
    EXPECT_EQ(formatTwoDecimals("8.7"), "8,70");
    // Comma or dot is accepted and the result always uses a comma; 2,345 rounds half up to 2,35.
    EXPECT_EQ(formatTwoDecimals("2,345"), "2,35");
    EXPECT_EQ(formatTwoDecimals(""), "");
    // Empty and non-numeric texts come back unchanged rather than as 0,00.
    EXPECT_EQ(formatTwoDecimals("abc"), "abc");

    EXPECT_EQ(payslipHeading("MARS", "2004"), "  MOIS DE MARS 2004  ");

    // No allowance as shown, whatever the form of the nought, no tag.
    for (const char *none : {"0,00", "", "0", "0,0", "-0", "0,001", "0,0049", "-0,004"}) {
        // Anything that shows as 0,00 at two decimals, even -0,004 or empty, gives no tag whatever
        // the taxable flag.
        EXPECT_EQ(exemptAllowanceTag(none, 0), "") << none;
        EXPECT_EQ(exemptAllowanceTag(none, 1), "") << none;
    }
    EXPECT_EQ(exemptAllowanceTag("12,50", 1), " (imposables)");
    EXPECT_EQ(exemptAllowanceTag("12,50", 0), " (non imposables)");
    EXPECT_EQ(exemptAllowanceTag("0,005", 0), " (non imposables)"); // shown as 0,01

    EXPECT_EQ(lineNameOrDefault(std::nullopt, "Vieillesse"), "Vieillesse");
    // An empty name falls back to the default just like a missing one.
    EXPECT_EQ(lineNameOrDefault(QString(""), "Vieillesse"), "Vieillesse");
    EXPECT_EQ(lineNameOrDefault(QString("Mutuelle"), "Votre choix"), "Mutuelle");
    EXPECT_TRUE(isGreyLineName("Votre choix"));
    EXPECT_TRUE(isGreyLineName("Prélèvement fixe (à nommer)"));
    // Greying matches the exact placeholder texts, case included.
    EXPECT_FALSE(isGreyLineName("votre choix"));
    EXPECT_FALSE(isGreyLineName("Plvt fixe : Mutuelle"));
}

TEST(PayslipDisplayText, CurrencyCaptionsByYear)
{
    const CurrencyCaptions f = currencyCaptions("2001", "50,00", true, "Euros", "Euros");
    EXPECT_EQ(f.LblPrix, "Francs");
    EXPECT_EQ(f.LblD, "Devise : Franc et Euro");
    // One rate works both ways: 50,00 francs gives 7,62 euros, and 10,00 euros gives 65,60 francs
    // below.
    EXPECT_EQ(f.LblPrixConv, "(7,62 Euros)");
    EXPECT_EQ(f.LblDevise, "Franc et Euro");
    EXPECT_FALSE(f.francLabelsVisible);

    const CurrencyCaptions on = currencyCaptions("2004", "10,00", true, "€", "Euros");
    EXPECT_EQ(on.LblPrix, "€");
    EXPECT_EQ(on.LblD, "Devise : Euros");
    EXPECT_EQ(on.LblPrixConv, "(65,60 Francs)");
    EXPECT_EQ(on.LblDevise, "Euro"); // written again after a payslip before 2002
    EXPECT_TRUE(on.francLabelsVisible);

    // With the franc option off, the price caption and conversion are empty, yet the franc labels
    // stay visible in a euro year.
    const CurrencyCaptions off = currencyCaptions("2004", "10,00", false, "Euros", "Euros");
    EXPECT_EQ(off.LblPrix, "");
    EXPECT_EQ(off.LblPrixConv, "");
    EXPECT_TRUE(off.francLabelsVisible);

    // A wage that is not a number gives no converted wage rather than a wrong one.
    EXPECT_EQ(currencyCaptions("2001", "", false, "Euros", "Euros").LblPrixConv, "");
}

TEST(PayslipDisplayText, YearToDateCaptions)
{
    // A list line is the month and year padded with spaces; the date caption keeps only "03/2004".
    const QString line = "03/2004" + QString(87, QLatin1Char(' '));
    const YearToDateCaptions on = yearToDateCaptions("2004", line, Decimal::of("1000"), true);
    EXPECT_EQ(on.LblImpotAnnee, "Montant imposable pour l'année   2004");
    EXPECT_EQ(on.LblDateImpot, "à la fin de 03/2004");
    EXPECT_EQ(on.LblImpot, "1000,00");
    EXPECT_EQ(on.LblImpotFr, "(soit 6559,57 Francs)");
    EXPECT_EQ(yearToDateCaptions("2004", line, Decimal::of("1000"), false).LblImpotFr, "");

    const YearToDateCaptions francs = yearToDateCaptions("2001", line, Decimal::of("6559,57"), true);
    // In a franc year the total reads francs / euros, 6559,57 / 1000,00, with no separate franc
    // caption.
    EXPECT_EQ(francs.LblImpot, "6559,57 / 1000,00");
    EXPECT_EQ(francs.LblImpotFr, "");

    // No computed total: the headings are written, no amount is made up.
    const YearToDateCaptions none = yearToDateCaptions("2004", line, std::nullopt, true);
    EXPECT_EQ(none.LblImpotAnnee, "Montant imposable pour l'année   2004");
    EXPECT_EQ(none.LblImpot, "");
    EXPECT_EQ(none.LblImpotFr, "");
}
