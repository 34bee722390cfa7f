/*
 * Checks the decimal type through its text and number forms: reading French or period text,
 * rounding that happens only when toText is asked for a count of decimals, division kept to twelve
 * decimals, the round trip through the double stored in the base, and results too large for the
 * type. Values are built with of or parse and compared by their comma text, so every expectation
 * rests on toShortText and toText.
 */
#include "common/Decimal.h"

#include <gtest/gtest.h>
#include <stdexcept>

using tv::Decimal;

// Either separator is read, surrounding blanks are trimmed, and toShortText drops trailing zeros
// and adds the leading zero: "8,70" gives "8,7" and ",5" gives "0,5". Thousands blanks, exponents,
// a lone sign or comma and a second comma are refused.
TEST(Decimal, ParsesFrenchAndInvariantText) {
    struct Case { const char *text; const char *shortText; } cases[] = {
        {"151,67", "151,67"}, {"151.67", "151,67"}, {" 12 ", "12"}, {"-0,5", "-0,5"},
        {"0,97", "0,97"}, {"6.55957", "6,55957"}, {",5", "0,5"}, {"8,70", "8,7"},
    };
    for (auto &c : cases) {
        auto d = Decimal::parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->toShortText(), c.shortText) << c.text;
    }
    for (const char *bad : {"", " ", "abc", "1,2,3", "12a", "-", ",", "1e5", "1 000"})
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
}

TEST(Decimal, RoundsHalfAwayFromZeroOnlyWhenAsked) {
    // 1393,85 × 0,97 is exactly 1352,0345, kept whole until toText(2) rounds it to 1352,03; -0,004
    // rounds to "0,00" with no minus sign.
    Decimal v = Decimal::of("1393,85") * Decimal::of("0,97");
    EXPECT_EQ(v.toShortText(), "1352,0345");
    EXPECT_EQ(v.toText(2), "1352,03");
    EXPECT_EQ(Decimal::of("2,345").toText(2), "2,35");
    EXPECT_EQ(Decimal::of("-2,345").toText(2), "-2,35");
    EXPECT_EQ(Decimal::of("-0,004").toText(2), "0,00");
    EXPECT_EQ(Decimal::of("12").toText(2), "12,00");
    EXPECT_EQ(Decimal::of("1,0005").toText(3), "1,001");
}

TEST(Decimal, DividesWithTwelveDecimalsAndConvertsFrancs) {
    Decimal francs = Decimal::of("100") * Decimal::of("6,55957");
    EXPECT_EQ(francs.toText(2), "655,96");
    EXPECT_EQ((Decimal::of("655,96") / Decimal::of("6,55957")).toText(2), "100,00");
    // A quotient stops at twelve decimals with its last digit rounded, so 2/3 ends in 7.
    EXPECT_EQ((Decimal(1) / Decimal(3)).toShortText(), "0,333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).toShortText(), "0,666666666667");
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    // A yearly total above 100 000 keeps its cents.
    Decimal total;
    // Twelve times 8765,43 gives 105185,16.
    for (int i = 0; i < 12; ++i) total += Decimal::of("8765,43");
    EXPECT_EQ(total.toText(2), "105185,16");
}

TEST(Decimal, RoundTripsThroughTheDataBaseNumber) {
    for (const char *t : {"12,5", "0,97", "8,7", "151,67", "1352,0345", "-3,1"})
        EXPECT_EQ(Decimal::fromDouble(Decimal::of(t).toDouble()).toShortText(), t);
}

TEST(Decimal, WholeParts) {
    EXPECT_EQ(Decimal::of("7,9").truncated().toLongLong(), 7);
    EXPECT_EQ(Decimal::of("-7,9").truncated().toLongLong(), -7);
    EXPECT_EQ(Decimal::of("-7,9").floor().toLongLong(), -8);
}

TEST(Decimal, ExtremeValuesGiveTheRightResultOrAnOverflow) {
    const Decimal half = Decimal::of("0,5"), big = Decimal::of("1000000000000000");
    // A product that fits is computed whatever the order of its factors.
    EXPECT_EQ((half * big).toShortText(), "500000000000000");
    EXPECT_EQ((big * half).toShortText(), "500000000000000");
    EXPECT_EQ((Decimal::of("-0,000001") * Decimal::of("12345678901234567890")).toShortText(), "-12345678901234,56789");
    // So is a quotient by a very large amount.
    EXPECT_EQ((Decimal::of("12345678901234567890123456") / Decimal::of("100000000000000000000000000")).toShortText(),
              "0,123456789012");
    // 10^26 times 2, or divided by 0,001, throws std::overflow_error; a 30-digit text makes parse
    // return nothing rather than throw.
    const Decimal huge = Decimal::of("100000000000000000000000000");
    EXPECT_THROW(huge * Decimal(2), std::overflow_error);
    EXPECT_THROW(huge / Decimal::of("0,001"), std::overflow_error);
    EXPECT_FALSE(Decimal::parse("123456789012345678901234567890"));
}

TEST(Decimal, TinyAndHugeDataBaseNumbers) {
    // A double below the kept decimals becomes zero, down to the smallest subnormal, while 1e30
    // and -1e300 throw instead.
    for (double tiny : {1e-20, 1e-70, -1e-200, 5e-324})
        EXPECT_TRUE(Decimal::fromDouble(tiny).isZero()) << tiny;
    EXPECT_EQ(Decimal::fromDouble(1e20).toShortText(), "100000000000000000000");
    EXPECT_THROW(Decimal::fromDouble(1e30), std::overflow_error);
    EXPECT_THROW(Decimal::fromDouble(-1e300), std::overflow_error);
}

TEST(Decimal, TextWithMoreDecimalsThanKeptIsPaddedWithZeros) {
    EXPECT_EQ(Decimal::of("1,5").toText(14), "1,50000000000000");
}
