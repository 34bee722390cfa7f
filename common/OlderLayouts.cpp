/*
 * Sorts the three tables read from a base file into one of four layout kinds by comparing their
 * field names, and sometimes types, with the current layouts. classifyLayout first checks each
 * table for an exact match. It then tries the older-layout rules and then the newer-layout rule,
 * and returns Foreign when none fits. It also reports the first table that was not an exact match.
 */
#include "common/OlderLayouts.h"

#include <array>

namespace tv {

namespace b = tv::bulletin;

namespace {

// The table's first `count` fields named (and, when `typed`, typed) as those of the layout.
bool startsAs(const TableFields &t, const TableLayout &layout, int count, bool typed) {
    // A table shorter than `count` cannot start like the layout; types are read only when `typed`
    // is set.
    if (t.names.size() < count || (typed && t.types.size() < count))
        return false;
    for (int i = 0; i < count; ++i)
        if (t.names[i] != layout.fieldName(i) || (typed && t.types[i] != layout.fieldType(i)))
            return false;
    return true;
}

bool isCurrent(const TableFields &t, const TableLayout &layout) {
    return t.names.size() == layout.fieldCount() && startsAs(t, layout, layout.fieldCount(), true);
}

// The current fields in order, and more after them.
bool isExtended(const TableFields &t, const TableLayout &layout) {
    return t.names.size() > layout.fieldCount() && startsAs(t, layout, layout.fieldCount(), true);
}

// A payslip table of one of the two older layouts, named as that layout names its fields.
bool isOlderPayslipTable(const TableFields &t) {
    const int n = int(t.names.size());
    // An empty list means no table, and a table with at least the current field count is not an
    // older one.
    if (n == 0 || n >= bulletinLayout().fieldCount())
        return false;
    if (n >= NewerLayoutMinFields)
        return startsAs(t, bulletinLayout(), n, false);
    // Below 67 fields, the names must be the first n names of the oldest layout in that order,
    // e.g. a 40-field table is compared with its first 40 entries.
    return t.names == oldestBulletinFieldNames().mid(0, n);
}

// An employee or employer table of an older layout: the first fields of the current one.
bool isOlderStaffTable(const TableFields &t, const TableLayout &layout) {
    const int n = int(t.names.size());
    // Names only, and at least one field; a staff table already at its full current size also
    // passes.
    return n > 0 && n <= layout.fieldCount() && startsAs(t, layout, n, false);
}

} // namespace

const QStringList &oldestBulletinFieldNames() {
    // Built on the first call only. The ranges assume the bulletin ordinals between each pair of
    // bounds are consecutive, and the order of the blocks gives the oldest layout's field order.
    static const QStringList names = [] {
        const auto name = [](int ordinal) { return bulletinLayout().fieldName(ordinal); };
        QStringList n;
        for (int k = b::Nom; k <= b::TauxP10; ++k)
            n << name(k);
        for (int k = b::TauxS0; k <= b::TauxS10; ++k)
            n << name(k);
        for (int k :
             {b::CongesMensuels, b::HeureS,      b::PourcentHS,    b::BaseCSG,   b::IntegreBaseCSG, b::AvecRemiseBS,
              b::RemiseBS,       b::TauxP11,     b::TauxS11,       b::Libelle11, b::Indemnites,     b::Smic,
              b::CoefficientSal, b::Commentaire, b::TauxP12,       b::TauxS12,   b::Libelle12,      b::TauxP13,
              b::TauxS13,        b::Libelle13,   b::IndemnitesDiv, b::TxtIndDiv})
            n << name(k);
        for (int k = b::Libelle0; k <= b::Libelle8; ++k)
            n << name(k);
        return n;
    }();
    return names;
}

LayoutVerdict classifyLayout(const TableFields &bulletin, const TableFields &salarie, const TableFields &employeur) {
    const std::array<std::pair<const TableFields *, const TableLayout *>, 3> tables{
        {{&bulletin, &bulletinLayout()}, {&salarie, &salarieLayout()}, {&employeur, &employeurLayout()}}};
    QString firstOther;
    bool allCurrentOrExtended = true;
    // Tables are scanned in the order Bulletin, Salarié, Employeur, so firstOther names the
    // earliest one that is not exact; a single table that is neither current nor extended rules
    // out Newer.
    for (const auto &[fields, layout] : tables) {
        if (isCurrent(*fields, *layout))
            continue;
        if (firstOther.isEmpty())
            firstOther = layout->tableName();
        if (!isExtended(*fields, *layout))
            allCurrentOrExtended = false;
    }
    if (firstOther.isEmpty())
        return {LayoutKind::Current, {}};
    // Older is tried before Newer; each table must pass its own older rule, even one that is
    // already exactly current.
    if (isOlderPayslipTable(bulletin) && isOlderStaffTable(salarie, salarieLayout()) &&
        isOlderStaffTable(employeur, employeurLayout()))
        return {LayoutKind::Older, firstOther};
    if (allCurrentOrExtended)
        return {LayoutKind::Newer, firstOther};
    return {LayoutKind::Foreign, firstOther};
}

} // namespace tv
