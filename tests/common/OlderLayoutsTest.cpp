// What the fields of a file's three tables make of it: the current layout, an older one that the
// update program migrates, one of a newer version, or no base of this program.
#include "common/OlderLayouts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tv;

namespace {

// A table of the current layout's first `n` fields (all of them by default), typed as declared.
TableFields current(const TableLayout &layout, int n = -1) {
    TableFields t;
    for (int i = 0; i < (n < 0 ? layout.fieldCount() : n); ++i) {
        t.names << layout.fieldName(i);
        t.types << layout.fieldType(i);
    }
    return t;
}

// The payslip table of the oldest layout: its first `n` fields, typed as the current fields of
// those names.
TableFields oldest(int n) {
    TableFields t;
    for (const QString &name : oldestBulletinFieldNames().mid(0, n)) {
        t.names << name;
        t.types << bulletinLayout().fieldType(bulletinLayout().ordinalOf(name));
    }
    return t;
}

TableFields with(TableFields t, const std::function<void(TableFields &)> &change) {
    change(t);
    return t;
}

void addField(TableFields &t, const char *name, FieldType type = FieldType::Text) {
    t.names << QString::fromUtf8(name);
    t.types << type;
}

} // namespace

TEST(OlderLayouts, EachFileIsToldByItsTablesFieldNamesCountsAndTypes) {
    const TableFields bulletin = current(bulletinLayout());
    const TableFields salarie = current(salarieLayout());
    const TableFields employeur = current(employeurLayout());
    const struct Case {
        const char *what;
        TableFields bulletin, salarie, employeur;
        LayoutKind kind;
        const char *table;
    } cases[] = {
        {"the current layout", bulletin, salarie, employeur, LayoutKind::Current, ""},
        {"the oldest layout, 66 fields", oldest(66), salarie, employeur, LayoutKind::Older, "Bulletin"},
        {"the oldest layout without its CSG base share, 38 fields", oldest(38), salarie, employeur, LayoutKind::Older,
         "Bulletin"},
        {"the newer layout, 67 fields", current(bulletinLayout(), 67), salarie, employeur, LayoutKind::Older,
         "Bulletin"},
        {"the newer layout, 79 fields", current(bulletinLayout(), 79), salarie, employeur, LayoutKind::Older,
         "Bulletin"},
        {"an older layout of fewer employee and employer fields", oldest(50), current(salarieLayout(), 6),
         current(employeurLayout(), 3), LayoutKind::Older, "Bulletin"},
        // A newer version's base: never handed to the update program, never taken for another program's.
        {"an extra payslip field", with(bulletin, [](TableFields &t) { addField(t, "Prime", FieldType::Number); }),
         salarie, employeur, LayoutKind::Newer, "Bulletin"},
        {"an extra employee field", bulletin, with(salarie, [](TableFields &t) { addField(t, "Telephone"); }),
         employeur, LayoutKind::Newer, "Salarié"},
        {"an extra payslip field, a current field retyped",
         with(bulletin,
              [](TableFields &t) {
                  t.types[bulletin::Heure] = FieldType::Text;
                  addField(t, "Prime");
              }),
         salarie, employeur, LayoutKind::Foreign, "Bulletin"},
        // Payslip tables of other field names beside sound employee tables.
        {"66 payslip fields named as the current ones", current(bulletinLayout(), 66), salarie, employeur,
         LayoutKind::Foreign, "Bulletin"},
        {"71 payslip fields, one renamed",
         with(current(bulletinLayout(), 71), [](TableFields &t) { t.names[bulletin::Commentaire] = "Remarque"; }),
         salarie, employeur, LayoutKind::Foreign, "Bulletin"},
        {"38 oldest payslip fields, two swapped", with(oldest(38), [](TableFields &t) { t.names.swapItemsAt(30, 31); }),
         salarie, employeur, LayoutKind::Foreign, "Bulletin"},
        {"the current payslip fields, one retyped",
         with(bulletin, [](TableFields &t) { t.types[bulletin::PrixHeure] = FieldType::Text; }), salarie, employeur,
         LayoutKind::Foreign, "Bulletin"},
        {"another program's payslip table", with({}, [](TableFields &t) { addField(t, "Titre"); }), salarie, employeur,
         LayoutKind::Foreign, "Bulletin"},
        {"no payslip table", {}, salarie, employeur, LayoutKind::Foreign, "Bulletin"},
        // Older payslips beside employee tables that are no older ones.
        {"an older payslip table, no employer table", oldest(66), salarie, {}, LayoutKind::Foreign, "Bulletin"},
        {"an older payslip table, employee fields renamed", oldest(66),
         with(salarie, [](TableFields &t) { t.names[salarie::Adresse] = "Rue"; }), employeur, LayoutKind::Foreign,
         "Bulletin"},
        {"an older payslip table, an extra employee field", oldest(66),
         with(salarie, [](TableFields &t) { addField(t, "Telephone"); }), employeur, LayoutKind::Foreign, "Bulletin"},
        {"the current payslip table, an older employee table", bulletin, current(salarieLayout(), 6), employeur,
         LayoutKind::Foreign, "Salarié"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LayoutVerdict verdict = classifyLayout(c.bulletin, c.salarie, c.employeur);
        EXPECT_EQ(verdict.kind, c.kind);
        EXPECT_EQ(verdict.table, QString::fromUtf8(c.table));
    }
}

TEST(OlderLayouts, TheOldestPayslipLayoutNamesItsSixtySixFieldsAsTheCurrentFieldsThatReceiveThem) {
    const QStringList &names = oldestBulletinFieldNames();
    ASSERT_EQ(names.size(), NewerLayoutMinFields - 1);
    EXPECT_EQ(names.mid(0, bulletin::TauxP10 + 1), current(bulletinLayout(), bulletin::TauxP10 + 1).names);
    EXPECT_EQ(names.at(24), QStringLiteral("TauxS0"));
    EXPECT_EQ(names.at(38), QStringLiteral("BaseCSG"));
    EXPECT_EQ(names.at(65), QStringLiteral("Libelle8"));
    QStringList once = names;
    EXPECT_EQ(once.removeDuplicates(), 0);
}
