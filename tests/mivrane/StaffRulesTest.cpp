// The employer and employee records of the update: same ordinals, "" for a Null where the field
// takes one, the progress texts.
#include "mivrane/StaffRules.h"

#include <gtest/gtest.h>

using tv::mivrane::Record;
using tv::platform::FieldValue;
namespace m = tv::mivrane;

namespace {
FieldValue txt(const char *t) { return FieldValue(QString::fromUtf8(t)); }
// Renders each field as Null or as its text in quotes, so a Null and an empty text compare as
// different and both show up readably in failure messages.
QStringList shown(const Record &r) {
    QStringList s;
    for (const FieldValue &v : r) s << (v.isNull() ? QStringLiteral("Null") : QLatin1Char('"') + v.toText() + QLatin1Char('"'));
    return s;
}
} // namespace

TEST(StaffRules, Employer) {
    const Record full{txt("DUPONT  -  1 rue Haute"), txt("123"), txt("456"), txt("95.1Z")};
    EXPECT_EQ(shown(m::migrateEmployer(full)), shown(full));
    EXPECT_EQ(m::employerProgressText(full), QStringLiteral("DUPONT  -  1 rue Haute"));

    const Record nulls(4);
    // A record of four Nulls keeps its first field Null while the three others become empty texts.
    EXPECT_EQ(shown(m::migrateEmployer(nulls)), (QStringList{"Null", "\"\"", "\"\"", "\"\""}));
    EXPECT_EQ(m::employerProgressText(nulls), std::nullopt) << "the label keeps its text";
}

TEST(StaffRules, Employees) {
    const Record full{txt(" dupont "), txt("jean"), txt("1 rue\nBasse"), txt("1 55"), txt("C1"), txt("S"), txt("n"),
                      txt("01/02/2003")};
    EXPECT_EQ(shown(m::migrateEmployee(full)), shown(full)) << "nothing trimmed or changed";

    Record prenomNull = full;
    prenomNull[1] = FieldValue();
    // With the first name Null, the text is an empty first name, a space and the untrimmed name:
    // "" + " " + " dupont " gives "  dupont ".
    EXPECT_EQ(m::employeeProgressText(prenomNull), QStringLiteral("  dupont "));
    EXPECT_EQ(shown(m::migrateEmployee(prenomNull))[1], QStringLiteral("Null"));
    EXPECT_EQ(m::employeeProgressText(Record(8)), QStringLiteral(" "));
    // Eight Nulls: the first four fields stay Null, the four later ones become "".
    EXPECT_EQ(shown(m::migrateEmployee(Record(8))),
              (QStringList{"Null", "Null", "Null", "Null", "\"\"", "\"\"", "\"\"", "\"\""}));

    // An old table of four fields: the four later ones are "".
    const Record four{txt("DURAND"), txt("Paul"), txt("Lyon"), txt("2 60")};
    // A four-field record is padded to eight, the added fields holding "".
    EXPECT_EQ(shown(m::migrateEmployee(four)),
              (QStringList{"\"DURAND\"", "\"Paul\"", "\"Lyon\"", "\"2 60\"", "\"\"", "\"\"", "\"\"", "\"\""}));
}
