/*
 * Checks the month helpers against the twelve names of monthNames(). Each name maps to its
 * two-digit text through Change_Mois, to 1..12 through monthNumber and back through monthName,
 * while any other spelling gives an empty text or 0.
 */
#include "common/Months.h"

#include <gtest/gtest.h>

TEST(Months, ChangeMoisGivesTwoDigitsForTheTwelveNamesOnly) {
    const char *expected[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    ASSERT_EQ(tv::monthNames().size(), 12);
    for (int i = 0; i < 12; ++i) {
        const QString name = tv::monthNames().at(i);
        EXPECT_EQ(tv::Change_Mois(name), QString::fromLatin1(expected[i])) << name.toStdString();
        EXPECT_EQ(tv::monthNumber(name), i + 1);
        EXPECT_EQ(tv::monthName(i + 1), name);
    }
    EXPECT_EQ(tv::Change_Mois("AOUT"), "08");
    EXPECT_EQ(tv::Change_Mois("FEVRIER"), "02");
    // Matching is exact: a changed case, a blank at either end or an accented spelling is refused,
    // so only the listed unaccented capitals count.
    for (const QString &other : {QString(), QStringLiteral("Mars"), QStringLiteral("AOÛT"),
                                 QStringLiteral(" MARS"), QStringLiteral("MARS "), QStringLiteral("FÉVRIER")}) {
        EXPECT_EQ(tv::Change_Mois(other), "") << other.toStdString();
        EXPECT_EQ(tv::monthNumber(other), 0);
    }
    EXPECT_EQ(tv::monthName(0), "");
    EXPECT_EQ(tv::monthName(13), "");
}
