// The payslip rules of the update, record by record: every field lands at its new ordinal with its
// conversions and defaults, for the newer and the oldest layout.
#include "common/Tables.h"
#include "mivrane/PayslipRules.h"

#include <gtest/gtest.h>

using tv::Decimal;
using tv::mivrane::Record;
using tv::platform::FieldValue;
namespace b = tv::bulletin;
namespace m = tv::mivrane;

namespace {

// Stands for an empty field, both in the old records and in the expected values. Comparisons go
// through show, so this matches a migrated field whose kind is Null.
const FieldValue Null;
// Numbers are built from decimal text, so "12.25" or "9.25" is held exactly and compares without
// rounding noise.
FieldValue num(const char *d) { return FieldValue(Decimal::of(d)); }
FieldValue txt(const char *t) { return FieldValue(QString::fromUtf8(t)); }
FieldValue yes(bool v) { return FieldValue::boolean(v); }

// Renders kind and content as one string so a single EXPECT_EQ checks both. Text is quoted, so
// txt("") gives "\"\"", which differs from Null ("Null"). txt("0") gives "\"0\"", which differs
// from num("0") ("0"). Numbers go through toText, which the tests expect with a decimal comma:
// num("6.83") shows "6,83".
std::string show(const FieldValue &v) {
    switch (v.kind()) {
    case FieldValue::Kind::Null: return "Null";
    case FieldValue::Kind::Text: return "\"" + v.toText().toStdString() + "\"";
    case FieldValue::Kind::Boolean: return v.toBool() ? "True" : "False";
    default: return v.toText().toStdString();
    }
}

// A payslip of n fields (newer layout from 67 on, oldest below) holding Null everywhere but its
// name, date, hours and leave flag, at the ordinals both layouts share.
Record payslip(int n) {
    Record r(n);
    r[b::Nom] = txt("MARTIN");
    r[b::Annee] = txt("2004");
    r[b::Mois] = txt("MARS");
    r[b::Heure] = num("40");
    // Leave flag off, so the default migrated HeuresCP is empty text. NewerLayoutPaidLeave and
    // OldestLayoutLeaveHours set it explicitly when they need otherwise.
    r[b::Conges] = yes(false);
    return r;
}
// The default sizes 79 and 66 pick the two layouts. LayoutThresholdAndQuestion checks that 66
// fields read as Oldest and 67 or more as Newer.
Record newer(int n = 79) { return payslip(n); }
Record oldest(int n = 66) { return payslip(n); }

// One row of a table test. The old record gets oldValue at oldOrdinal, then one migrated field is
// checked. answer is the text handed to the migration as the base CSG answer. The default "" is
// the run in which nobody answered.
struct FieldCase {
    const char *what;
    int oldOrdinal;     // -1: nothing set in the old record
    FieldValue oldValue;
    int newOrdinal;
    FieldValue expected;
    const char *answer = "";
};

// Each case starts from a fresh payslip(n), so no case sees another's value. ASSERT_EQ stops the
// test at the first record of the wrong size, before rec[c.newOrdinal] could index past its end.
// The case's what text labels any failure.
void checkCases(const std::vector<FieldCase> &cases, int n, Record (*migrate)(const Record &, const QString &)) {
    for (const FieldCase &c : cases) {
        Record old = payslip(n);
        if (c.oldOrdinal >= 0) old[c.oldOrdinal] = c.oldValue;
        const Record rec = migrate(old, QString::fromUtf8(c.answer));
        ASSERT_EQ(rec.size(), m::kWrittenFields);
        EXPECT_EQ(show(rec[c.newOrdinal]), show(c.expected)) << c.what;
    }
}

} // namespace

// The base CSG question arises only for an oldest layout under 39 fields (no field 38) with at
// least one payslip. In the calls, 38 or 20 fields with payslips ask; 39 fields, 67 fields or zero
// payslips do not.
TEST(PayslipRules, LayoutThresholdAndQuestion) {
    EXPECT_EQ(m::payslipLayoutOf(66), m::PayslipLayout::Oldest);
    EXPECT_EQ(m::payslipLayoutOf(67), m::PayslipLayout::Newer);
    EXPECT_EQ(m::payslipLayoutOf(80), m::PayslipLayout::Newer);
    EXPECT_TRUE(m::needsBaseCSGAnswer(38, 1));
    EXPECT_TRUE(m::needsBaseCSGAnswer(20, 5));
    EXPECT_FALSE(m::needsBaseCSGAnswer(38, 0)) << "no payslip, no question";
    EXPECT_FALSE(m::needsBaseCSGAnswer(39, 3)) << "field 38 is there";
    EXPECT_FALSE(m::needsBaseCSGAnswer(67, 3)) << "newer layout";
}

// The answer is read with a decimal comma ("97,5" gives 97.5); letters or no answer leave Null. An
// existing BaseCSG (100) wins over the answer. Indemnites text has every point turned into a
// comma, so "1.234.56" becomes "1,234,56". Text in a number field is parsed ("9,25" gives 9.25) or
// becomes Null if it is no number.
TEST(PayslipRules, NewerLayoutCopiesAndDefaults) {
    checkCases(
        {
            {"HeureS Null gives 0", -1, Null, b::HeureS, num("0")},
            {"HeureS 0 stays 0", b::HeureS, num("0"), b::HeureS, num("0")},
            {"PourcentHS Null gives 10", -1, Null, b::PourcentHS, num("10")},
            {"PourcentHS 0 stays 0", b::PourcentHS, num("0"), b::PourcentHS, num("0")},
            {"BaseCSG Null takes the answer", -1, Null, b::BaseCSG, num("97"), "97"},
            {"BaseCSG Null, answer with a decimal comma", -1, Null, b::BaseCSG, num("97.5"), "97,5"},
            {"BaseCSG Null, no answer in the run", -1, Null, b::BaseCSG, Null},
            {"BaseCSG Null, answer of letters", -1, Null, b::BaseCSG, Null, "abc"},
            {"BaseCSG 100 stays", b::BaseCSG, num("100"), b::BaseCSG, num("100"), "97"},
            {"Annee untouched by the answer", -1, Null, b::Annee, txt("2004"), "97"},
            {"RemiseBS Null gives 0", -1, Null, b::RemiseBS, num("0")},
            {"Indemnites 12.50", b::Indemnites, txt("12.50"), b::Indemnites, txt("12,50")},
            {"Indemnites 1.234.56", b::Indemnites, txt("1.234.56"), b::Indemnites, txt("1,234,56")},
            {"Indemnites 15,00 stays", b::Indemnites, txt("15,00"), b::Indemnites, txt("15,00")},
            {"Indemnites Null gives empty", -1, Null, b::Indemnites, txt("")},
            {"IndemnitesDiv 3.5", b::IndemnitesDiv, txt("3.5"), b::IndemnitesDiv, txt("3,5")},
            {"IndemnitesDiv Null gives empty", -1, Null, b::IndemnitesDiv, txt("")},
            {"CoefficientSal Null", -1, Null, b::CoefficientSal, txt("")},
            {"Commentaire Null", -1, Null, b::Commentaire, txt("")},
            {"TxtIndDiv Null", -1, Null, b::TxtIndDiv, txt("")},
            {"Libelle6 Null", -1, Null, b::Libelle6, txt("")},
            {"DateEdite Null", -1, Null, b::DateEdite, txt("")},
            {"PrelBase Null gives 100", -1, Null, b::PrelBase, num("100")},
            {"SalaireReel Null gives False", b::SalaireReel, Null, b::SalaireReel, yes(false)},
            {"Abattement Null gives 0", -1, Null, b::Abattement, num("0")},
            {"BaseForfaitaire Null gives False", b::BaseForfaitaire, Null, b::BaseForfaitaire, yes(false)},
            {"LibellePlvtFixe Null gives empty", -1, Null, b::LibellePlvtFixe, txt("")},
            {"TxFixeP Null gives 0", -1, Null, b::TxFixeP, num("0")},
            {"TxFixeS Null gives 0", -1, Null, b::TxFixeS, num("0")},
            {"TxFixeS kept", b::TxFixeS, num("12.5"), b::TxFixeS, num("12.5")},
            {"ListeBaseCSG Null stays Null", -1, Null, b::ListeBaseCSG, Null},
            {"ListeBaseCSG kept", b::ListeBaseCSG, txt("0*3*14"), b::ListeBaseCSG, txt("0*3*14")},
            {"IndImposables Null stays Null", b::IndImposables, Null, b::IndImposables, Null},
            {"IntegreBaseCSG Null stays Null", b::IntegreBaseCSG, Null, b::IntegreBaseCSG, Null},
            {"AvecRemiseBS True kept", b::AvecRemiseBS, yes(true), b::AvecRemiseBS, yes(true)},
            {"TauxP13 kept", b::TauxP13, num("1.6"), b::TauxP13, num("1.6")},
            {"TauxS13 Null stays Null", -1, Null, b::TauxS13, Null},
            {"AdresseSal Null stays Null", -1, Null, b::AdresseSal, Null},
            {"CongesMensuels Null stays Null", -1, Null, b::CongesMensuels, Null},
            {"a text number converts into a number field", b::PrixHeure, txt("9,25"), b::PrixHeure, num("9.25")},
            {"a text that is no number leaves Null", b::PrixHeure, txt("neuf"), b::PrixHeure, Null},
        },
        79, m::migrateNewerPayslip);
}

// Covers a Null Smic filled from the payslip's month and year, and a Smic already present being
// kept.
TEST(PayslipRules, DatedSmic) {
    struct Case {
        FieldValue mois, annee, smic;
        FieldValue expected;
    };
    // JUILLET 2003 through JUIN 2004 gives 7.19 and JUILLET 2004 through JUIN 2005 gives 7.61;
    // outside both, Smic stays Null. A missing month, a missing year or a month not written in
    // capitals ("Mars") is expected to give 7.19. A stored value, even 0, is kept.
    const std::vector<Case> cases{
        {txt("JUIN"), txt("2003"), Null, Null},
        {txt("JUILLET"), txt("2003"), Null, num("7.19")},
        {txt("JUIN"), txt("2004"), Null, num("7.19")},
        {txt("JUILLET"), txt("2004"), Null, num("7.61")},
        {txt("JUIN"), txt("2005"), Null, num("7.61")},
        {txt("JUILLET"), txt("2005"), Null, Null},
        {Null, txt("2004"), Null, num("7.19")},
        {txt("Mars"), txt("2010"), Null, num("7.19")}, // no such month name: no date
        {txt("MARS"), Null, Null, num("7.19")},
        {txt("MARS"), txt("2002"), num("6.83"), num("6.83")},
        {txt("MARS"), txt("2004"), num("0"), num("0")},
    };
    for (const Case &c : cases) {
        // Every case runs against both layouts, so both paths must give the same Smic.
        for (int n : {79, 66}) {
            Record old = payslip(n);
            old[b::Mois] = c.mois;
            old[b::Annee] = c.annee;
            // In the oldest layout the Smic sits at old ordinal 46, not at b::Smic.
            old[n == 79 ? b::Smic : 46] = c.smic;
            // migratePayslip chooses the rule set from the record's size.
            const Record rec = m::migratePayslip(old, QString());
            EXPECT_EQ(show(rec[b::Smic]), show(c.expected))
                << show(c.mois) << " " << show(c.annee) << " smic " << show(c.smic) << " fields " << n;
        }
    }
}

TEST(PayslipRules, LineNamesCleanedUp) {
    // As these cases show, a name of more than five characters that starts with '%' or a space
    // loses its first six characters. "%12345Maladie" gives "Maladie", and " Vieillesse" gives
    // "lesse". Names of five characters or fewer, a leading tab and empty text stay as they are.
    const std::vector<std::pair<const char *, const char *>> cases{
        {"%12345Maladie", "Maladie"},
        {"      Vieillesse", "Vieillesse"},
        {" Vieillesse", "lesse"},
        {"%abcde", ""},
        {"%", "%"},
        {"%abcd", "%abcd"},
        {" abcd", " abcd"},
        {"", ""},
        {"Veuvage", "Veuvage"},
        {"\tTabulation", "\tTabulation"},
    };
    // Each name is checked through cleanLineName alone and through the newer migration. The
    // migration must clean both Libelle3 and LibellePlvtFixe the same way.
    for (const auto &[stored, expected] : cases) {
        EXPECT_EQ(m::cleanLineName(QString::fromUtf8(stored)).toStdString(), expected) << stored;
        Record old = newer();
        old[b::Libelle3] = txt(stored);
        old[b::LibellePlvtFixe] = txt(stored);
        const Record rec = m::migrateNewerPayslip(old, {});
        EXPECT_EQ(show(rec[b::Libelle3]), show(txt(expected))) << stored;
        EXPECT_EQ(show(rec[b::LibellePlvtFixe]), show(txt(expected))) << stored;
    }
}

TEST(PayslipRules, NewerLayoutPaidLeave) {
    struct Case {
        FieldValue heuresCP, conges, heure;
        FieldValue expectedHeuresCP, expectedConges;
    };
    // A marker HeuresCP of "M" or "" with the flag on clears both: empty hours, flag off. A Null
    // HeuresCP with the flag on takes the hours as comma text (7.5 gives "7,5"). With the flag off
    // it becomes "", and a Null flag leaves both Null. Any other text, lowercase "m" or "MM"
    // included, is kept with the flag.
    const std::vector<Case> cases{
        {txt("M"), yes(true), num("40"), txt(""), yes(false)},
        {txt(""), yes(true), num("40"), txt(""), yes(false)},
        {Null, yes(true), num("8"), txt("8"), yes(true)},
        {Null, yes(true), num("7.5"), txt("7,5"), yes(true)},
        {Null, yes(false), num("8"), txt(""), yes(false)},
        {Null, Null, num("8"), Null, Null},
        {txt("7,5"), yes(true), num("40"), txt("7,5"), yes(true)},
        {txt("7,5"), yes(false), num("40"), txt("7,5"), yes(false)},
        {txt("m"), yes(true), num("40"), txt("m"), yes(true)},
        {txt("MM"), yes(false), num("40"), txt("MM"), yes(false)},
    };
    for (const Case &c : cases) {
        Record old = newer();
        old[b::HeuresCP] = c.heuresCP;
        old[b::Conges] = c.conges;
        old[b::Heure] = c.heure;
        const Record rec = m::migrateNewerPayslip(old, {});
        EXPECT_EQ(show(rec[b::HeuresCP]), show(c.expectedHeuresCP)) << show(c.heuresCP) << " " << show(c.conges);
        EXPECT_EQ(show(rec[b::Conges]), show(c.expectedConges)) << show(c.heuresCP) << " " << show(c.conges);
    }
}

TEST(PayslipRules, NewerLayoutOfSixtySevenFields) {
    Record old = newer(67);
    old[b::Conges] = yes(true);
    const Record paid = m::migrateNewerPayslip(old, {});
    EXPECT_EQ(show(paid[b::Libelle13]), "\"\"");
    EXPECT_EQ(show(paid[b::HeuresCP]), "\"40\"") << "a paid-leave payslip takes its hours";
    EXPECT_EQ(show(paid[b::DateEdite]), "\"\"");
    EXPECT_EQ(show(paid[b::PrelBase]), "100");
    EXPECT_EQ(show(paid[b::SalaireReel]), "False");
    EXPECT_EQ(show(paid[b::Abattement]), "0");
    EXPECT_EQ(show(paid[b::BaseForfaitaire]), "False");
    EXPECT_EQ(show(paid[b::IndImposables]), "False") << "a flag the old layout lacks reads no";
    EXPECT_EQ(show(paid[b::LibellePlvtFixe]), "\"\"");
    EXPECT_EQ(show(paid[b::TxFixeP]), "0");
    EXPECT_EQ(show(paid[b::TxFixeS]), "0");
    EXPECT_EQ(show(paid[b::ListeBaseCSG]), "Null");
    old[b::Conges] = yes(false);
    // The same record with the flag off gets empty hours instead of "40".
    EXPECT_EQ(show(m::migrateNewerPayslip(old, {})[b::HeuresCP]), "\"\"");
}

TEST(PayslipRules, OldestLayoutLandsAtNewOrdinals) {
    // Each old field holds a value of its own, typed for the field that receives it.
    const std::vector<std::pair<int, int>> map{
        {0, 0},   {3, 3},   {4, 4},   {5, 5},   {7, 7},   {8, 8},   {10, 10}, {12, 12}, {13, 13}, {23, 23},
        {24, 42}, {25, 49}, {26, 52}, {27, 24}, {30, 27}, {37, 34}, {38, 43}, {39, 50}, {40, 53}, {42, 36},
        {43, 37}, {44, 38}, {47, 41}, {50, 47}, {51, 48}, {53, 56}, {54, 57}, {58, 61}, {62, 65}, {65, 44},
        {66, 51}, {67, 54},
    };
    for (const auto &[newOrdinal, oldOrdinal] : map) {
        Record old = oldest();
        const auto type = tv::bulletinLayout().fieldType(newOrdinal);
        // The value is typed for the receiving field, so no text-to-number conversion alters it
        // and the test checks placement only.
        const FieldValue value = type == tv::FieldType::Number ? num("12.25") : txt("marque");
        old[oldOrdinal] = value;
        const Record rec = m::migrateOldestPayslip(old, {});
        EXPECT_EQ(show(rec[newOrdinal]), show(value)) << "old " << oldOrdinal << " -> new " << newOrdinal;
    }
    // Flags and amounts through their rules.
    Record old = oldest();
    old[35] = yes(true);
    old[39] = yes(true);
    old[40] = yes(false);
    old[45] = txt("12.50");
    old[55] = txt("4.5");
    old[46] = num("6.83");
    const Record rec = m::migrateOldestPayslip(old, {});
    EXPECT_EQ(show(rec[b::CongesMensuels]), "True");
    EXPECT_EQ(show(rec[b::IntegreBaseCSG]), "True");
    EXPECT_EQ(show(rec[b::AvecRemiseBS]), "False");
    EXPECT_EQ(show(rec[b::Indemnites]), "\"12,50\"");
    EXPECT_EQ(show(rec[b::IndemnitesDiv]), "\"4,5\"");
    EXPECT_EQ(show(rec[b::Smic]), "6,83");
    EXPECT_EQ(show(rec[b::Annee]), "\"2004\"");
    EXPECT_EQ(show(rec[b::Mois]), "\"MARS\"");
}

TEST(PayslipRules, OldestLayoutDefaults) {
    // Unlike the newer rules, the oldest rules keep a leading-% name as stored and keep field 38
    // over the answer. Abattement, TxFixeP and LibellePlvtFixe stay Null, while SalaireReel,
    // BaseForfaitaire and IndImposables become False.
    checkCases(
        {
            {"HeureS Null gives 0", -1, Null, b::HeureS, num("0")},
            {"PourcentHS Null gives 10", -1, Null, b::PourcentHS, num("10")},
            {"PourcentHS 25 stays", 37, num("25"), b::PourcentHS, num("25")},
            {"RemiseBS Null gives 0", -1, Null, b::RemiseBS, num("0")},
            {"Indemnites Null gives empty", -1, Null, b::Indemnites, txt("")},
            {"IndemnitesDiv Null gives empty", -1, Null, b::IndemnitesDiv, txt("")},
            {"Commentaire Null gives empty", -1, Null, b::Commentaire, txt("")},
            {"Libelle6 Null gives empty", -1, Null, b::Libelle6, txt("")},
            {"CoefficientSal Null gives empty", -1, Null, b::CoefficientSal, txt("")},
            {"Libelle9 without source", -1, Null, b::Libelle9, txt("")},
            {"Libelle10 without source", -1, Null, b::Libelle10, txt("")},
            {"DateEdite without source", -1, Null, b::DateEdite, txt("")},
            {"PrelBase without source", -1, Null, b::PrelBase, num("100")},
            {"BaseCSG Null with field 38 and an answer", -1, Null, b::BaseCSG, num("97"), "97"},
            {"BaseCSG of field 38 kept", 38, num("95"), b::BaseCSG, num("95"), "97"},
            {"a name with a leading % is not cleaned", 57, txt("%12345Maladie"), b::Libelle0, txt("%12345Maladie")},
            {"SalaireReel not in the layout", -1, Null, b::SalaireReel, yes(false)},
            {"BaseForfaitaire not in the layout", -1, Null, b::BaseForfaitaire, yes(false)},
            {"IndImposables not in the layout", -1, Null, b::IndImposables, yes(false)},
            {"Abattement not in the layout", -1, Null, b::Abattement, Null},
            {"TxFixeP not in the layout", -1, Null, b::TxFixeP, Null},
            {"LibellePlvtFixe not in the layout", -1, Null, b::LibellePlvtFixe, Null},
        },
        66, m::migrateOldestPayslip);
}

TEST(PayslipRules, OldestLayoutWithoutBaseCSG) {
    // 38 fields means ordinals 0 to 37, so no field 38 holds BaseCSG and the answer supplies it.
    Record old = oldest(38);
    EXPECT_EQ(show(m::migratePayslip(old, QStringLiteral("97"))[b::BaseCSG]), "97");
    EXPECT_EQ(show(m::migratePayslip(old, QStringLiteral("abc"))[b::BaseCSG]), "Null");
    const Record rec = m::migratePayslip(old, QStringLiteral("97"));
    // The rate fields have no source at this size and stay Null rather than taking a default.
    for (int k : {b::TauxP11, b::TauxP12, b::TauxP13, b::TauxS11, b::TauxS12, b::TauxS13})
        EXPECT_EQ(show(rec[k]), "Null") << k;
    EXPECT_EQ(show(rec[b::IntegreBaseCSG]), "False");
    EXPECT_EQ(show(rec[b::AvecRemiseBS]), "False");
    EXPECT_EQ(show(rec[b::RemiseBS]), "0");
    EXPECT_EQ(show(rec[b::Smic]), "7,19") << "MARS 2004";
    EXPECT_EQ(show(rec[b::Libelle13]), "\"\"");

    // 56 fields: IndemnitesDiv from field 55, the later ones empty.
    Record o56 = oldest(56);
    o56[55] = txt("2.5");
    const Record r56 = m::migratePayslip(o56, {});
    EXPECT_EQ(show(r56[b::IndemnitesDiv]), "\"2,5\"");
    EXPECT_EQ(show(r56[b::TxtIndDiv]), "\"\"");
    for (int line = 0; line <= 8; ++line) EXPECT_EQ(show(r56[b::libelle(line)]), "\"\"") << line;
}

TEST(PayslipRules, OldestLayoutLeaveHours) {
    struct Case {
        FieldValue conges, heure, expected;
    };
    // The hours become comma text only when the flag is True. Unlike the newer rules, a Null flag
    // gives "" and no marker clears the flag.
    for (const Case &c : std::vector<Case>{{yes(true), num("40"), txt("40")},
                                           {yes(true), num("7.5"), txt("7,5")},
                                           {yes(false), num("40"), txt("")},
                                           {Null, num("40"), txt("")}}) {
        Record old = oldest();
        old[b::Conges] = c.conges;
        old[b::Heure] = c.heure;
        const Record rec = m::migrateOldestPayslip(old, {});
        EXPECT_EQ(show(rec[b::HeuresCP]), show(c.expected)) << show(c.conges);
        EXPECT_EQ(show(rec[b::Conges]), show(c.conges)) << "the flag is copied, never changed";
    }
}

// The progress text is month, space, year; with both Null it is a single space, so Null reads as
// empty text.
TEST(PayslipRules, ProgressText) {
    EXPECT_EQ(m::payslipProgressText(newer()), QStringLiteral("MARS 2004"));
    Record old = newer();
    old[b::Mois] = Null;
    old[b::Annee] = Null;
    EXPECT_EQ(m::payslipProgressText(old), QStringLiteral(" "));
}
