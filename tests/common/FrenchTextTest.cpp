/*
 * Checks the French text helpers for typed fields: numbers with a comma or period and an optional
 * sign, amounts and rates shown with a comma, and day-month-year dates. isFrenchNumeric is tried
 * on the same inputs as parseFrenchNumber, so the two must agree on what is a number.
 */
#include "common/FrenchText.h"

#include <gtest/gtest.h>

using tv::Decimal;

TEST(FrenchText, ReadsNumbersWithCommaOrPeriod) {
    EXPECT_EQ(tv::toDecimalComma("12.5"), "12,5");
    struct Case { const char *text; const char *value; } numbers[] = {
        {"151,67", "151,67"}, {"151.67", "151,67"}, {"  8,7 ", "8,7"}, {"-0,5", "-0,5"},
        {"+3", "3"}, {",5", "0,5"}, {"5,", "5"},
    };
    for (const auto &c : numbers) {
        const auto d = tv::parseFrenchNumber(QString::fromUtf8(c.text));
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(tv::shortText(*d), c.value) << c.text;
        EXPECT_TRUE(tv::isFrenchNumeric(QString::fromUtf8(c.text))) << c.text;
    }
    // Thousands blanks, exponents, a currency sign and digits of other scripts are all refused.
    for (const char *bad : {"", "   ", "abc", "1,2,3", "12a", "-", ",", "1 000", "1e5", "12€", "٣"}) {
        EXPECT_FALSE(tv::parseFrenchNumber(QString::fromUtf8(bad))) << bad;
        EXPECT_FALSE(tv::isFrenchNumeric(QString::fromUtf8(bad))) << bad;
    }
}

TEST(FrenchText, FormatsAmountsAndRates) {
    EXPECT_EQ(tv::formatAmount(Decimal::of("1352,0345"), 2), "1352,03");
    // formatAmount rounds half away from zero, so 5,005 gives 5,01 and -1,005 gives -1,01.
    EXPECT_EQ(tv::formatAmount(Decimal::of("5,005"), 2), "5,01");
    EXPECT_EQ(tv::formatAmount(Decimal::of("-1,005"), 2), "-1,01");
    EXPECT_EQ(tv::formatAmount(Decimal(0), 2), "0,00");
    struct Case { const char *typed; const char *shown; } rates[] = {
        {"0,1255", "0,126"}, {"0,125", "0,125"}, {"12,8", "12,80"}, {"5", "5,00"},
        {"0.125", "0,125"}, {"1,50", "1,50"}, {"1,500", "1,500"},
    };
    // A rate shows at least two and at most three decimals: 0,1255 rounds to 0,126, 5 becomes
    // 5,00, and typed text within that range keeps its decimals, so 1,50 and 1,500 stay as typed.
    for (const auto &c : rates)
        EXPECT_EQ(tv::formatRate(*tv::parseFrenchNumber(c.typed), c.typed), c.shown) << c.typed;
    EXPECT_EQ(tv::shortText(Decimal::of("8.70")), "8,7");
    EXPECT_EQ(tv::shortText(Decimal(10)), "10");
}

TEST(FrenchText, ReadsAndWritesDayMonthYearDates) {
    // Day and month take one or two digits and the year four; "/", "-" or "." may separate them,
    // the same one twice.
    struct Case { const char *text; int y, m, d; } dates[] = {
        {"05/03/2004", 2004, 3, 5}, {"5/3/2004", 2004, 3, 5}, {"28-02-2005", 2005, 2, 28},
        {"29.02.2004", 2004, 2, 29}, {" 01/07/2003 ", 2003, 7, 1}, {"31/12/1999", 1999, 12, 31},
    };
    for (const auto &c : dates) {
        const auto date = tv::parseFrenchDate(c.text);
        ASSERT_TRUE(date) << c.text;
        EXPECT_EQ(*date, QDate(c.y, c.m, c.d)) << c.text;
    }
    // Days that do not exist, such as 31 February or 29 February 2005, are refused along with
    // mixed separators and two-digit years.
    for (const char *bad : {"31/02/2005", "29/02/2005", "jj/mm/aaaa", "", "15//2004", "15/03/",
                            "00/03/2004", "15/13/2004", "05/03-2004", "05/03/04", "2004/03/05"})
        EXPECT_FALSE(tv::parseFrenchDate(bad)) << bad;
    EXPECT_EQ(tv::formatFrenchDate(QDate(2004, 3, 5)), "05/03/2004");
    // An invalid QDate is shown as empty text.
    EXPECT_EQ(tv::formatFrenchDate(QDate()), "");
}
