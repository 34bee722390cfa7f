/*
 * Checks the text forms of payslip fields stored in the base: the ListeBaseCSG list of ticked
 * lines, the HeuresCP text with its catchUp flag, the employer's name and address in one field,
 * the names shown for lines and the fixed line's label, and the percent and fraction conversions.
 * Most cases are written and then read back, so each encoding must return what it wrote.
 */
#include "common/FieldEncodings.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::encodings;

namespace {

// Builds a LineTicks where only the listed line indexes are true, so a case can name its ticked
// lines as a short list.
LineTicks ticks(std::initializer_list<int> lines) {
    LineTicks t{};
    for (int l : lines) t[std::size_t(l)] = true;
    return t;
}

} // namespace

TEST(FieldEncodings, ListeBaseCSGRoundTrips) {
    struct Case {
        std::initializer_list<int> lines;
        const char *stored;
    };
    // Ticked lines are written in increasing order with "*" between them and no trailing
    // separator; no line ticked stores "".
    const Case cases[] = {{{}, ""}, {{14}, "14"}, {{0, 3, 14}, "0*3*14"}, {{0}, "0"},
                          {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "0*1*2*3*4*5*6*7*8*9*10*11*12*13*14"}};
    for (const Case &c : cases) {
        EXPECT_EQ(writeListeBaseCSG(ticks(c.lines)), c.stored);
        EXPECT_EQ(readListeBaseCSG(c.stored), ticks(c.lines)) << c.stored;
        EXPECT_EQ(linesOfListeBaseCSG(c.stored), QList<int>(c.lines)) << c.stored;
    }
    // A null field ticks nothing; stray elements are passed over.
    EXPECT_EQ(readListeBaseCSG(QString()), ticks({}));
    EXPECT_EQ(linesOfListeBaseCSG("3**x*15*-1*7"), QList<int>({3, 7}));
}

TEST(FieldEncodings, HeuresCPRoundTrips) {
    struct Case {
        const char *typed;
        bool catchUp;
        const char *stored;
    };
    // catchUp adds a single "*" after the typed text, so an empty text with catchUp stores "*"
    // alone.
    const Case cases[] = {{"12", true, "12*"}, {"M", false, "M"}, {"", false, ""}, {"3,5", false, "3,5"},
                          {"", true, "*"}};
    for (const Case &c : cases) {
        EXPECT_EQ(writeHeuresCP(c.typed, c.catchUp), c.stored);
        EXPECT_EQ(readHeuresCP(c.stored), (HeuresCP{c.typed, c.catchUp})) << c.stored;
    }
    // A null field reads as empty text, not a null one, without catchUp.
    EXPECT_EQ(readHeuresCP(QString()), (HeuresCP{"", false}));
    EXPECT_FALSE(readHeuresCP(QString()).text.isNull());
}

TEST(FieldEncodings, EmployerNameAndAddress) {
    // The separator is two blanks, a hyphen and two blanks.
    EXPECT_EQ(joinEmployer("DUPONT Jean", "3 rue Haute"), "DUPONT Jean  -  3 rue Haute");
    struct Case {
        const char *stored, *name, *address;
    };
    const Case cases[] = {
        {"DUPONT Jean  -  3 rue Haute", "DUPONT Jean", "3 rue Haute"},
        {"A  -  B  -  C  -  D", "A", "B"},             // the name holds the separator: cut at the first one
        {"DUPONT  -  ", "DUPONT", ""},
        {"DUPONT - 3 rue", "DUPONT - 3 rue", ""},       // a single blank is no separator
        {"", "", ""},
    };
    // Only the first two parts are kept: "A  -  B  -  C  -  D" gives "A" and "B", the rest
    // dropped.
    for (const Case &c : cases) EXPECT_EQ(splitEmployer(c.stored), (EmployerName{c.name, c.address})) << c.stored;
}

TEST(FieldEncodings, LineNames) {
    EXPECT_EQ(lineNameShown(1, QString()), "Vieillesse");
    EXPECT_EQ(lineNameShown(12, ""), "Votre choix");
    EXPECT_EQ(lineNameShown(2, "Mutuelle"), "Mutuelle");
    EXPECT_EQ(lineNameShown(14, ""), QString::fromUtf8("Prélèvement fixe (à nommer)"));
    EXPECT_TRUE(isUnusedLine("Votre choix"));
    EXPECT_FALSE(isUnusedLine("votre choix "));
}

TEST(FieldEncodings, FixedLineName) {
    const QString unnamed = QString::fromUtf8("Prélèvement fixe (à nommer)");
    EXPECT_EQ(writeLibellePlvtFixe("Mutuelle"), "Plvt fixe : Mutuelle");
    EXPECT_EQ(writeLibellePlvtFixe(""), unnamed);
    // A null, empty or already unnamed label all count as unnamed, give an empty typed name and
    // show the unnamed text; a typed name is stored after "Plvt fixe : " and read back without it.
    for (const QString &stored : {QString(), QString(""), unnamed}) {
        EXPECT_TRUE(isFixedLineUnnamed(stored));
        EXPECT_EQ(fixedLineTypedName(stored), "");
        EXPECT_EQ(lineNameShown(FixedLine, stored), unnamed);
    }
    EXPECT_EQ(fixedLineTypedName(writeLibellePlvtFixe("Mutuelle")), "Mutuelle");
    EXPECT_FALSE(isFixedLineUnnamed("Plvt fixe : Mutuelle"));
}

TEST(FieldEncodings, Percents) {
    struct Case {
        const char *percent, *fraction, *text;
    };
    // A percent is the fraction times 100; percentText shows it with a comma and no trailing
    // zeros, so 0.125 shows "12,5".
    const Case cases[] = {{"97", "0.97", "97"}, {"10", "0.1", "10"}, {"100", "1", "100"}, {"12.5", "0.125", "12,5"}};
    for (const Case &c : cases) {
        EXPECT_EQ(percentToFraction(Decimal::of(c.percent)), Decimal::of(c.fraction)) << c.percent;
        EXPECT_EQ(fractionToPercent(Decimal::of(c.fraction)), Decimal::of(c.percent)) << c.percent;
        EXPECT_EQ(percentText(Decimal::of(c.fraction)), c.text);
    }
}
