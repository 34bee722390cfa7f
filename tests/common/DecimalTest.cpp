#include "common/Decimal.h"

#include <gtest/gtest.h>
#include <stdexcept>

using tv::Decimal;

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
    EXPECT_EQ((Decimal(1) / Decimal(3)).toShortText(), "0,333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).toShortText(), "0,666666666667");
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    // A yearly total above 100 000 keeps its cents.
    Decimal total;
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
