/*
 * Builds the three table layouts from their field arrays and answers lookups by ordinal or by
 * name. It produces the SQL that creates the tables and the search index, quotes identifiers, and
 * maps a declared SQL type back to a FieldType. currentLayouts and layoutOf list the three layouts
 * in the order Bulletin, Salarié, Employeur.
 */
#include "common/Tables.h"

namespace tv {

namespace {

const TableLayout kBulletin{tables::Bulletin, BulletinFields};
const TableLayout kSalarie{tables::Salarie, SalarieFields};
const TableLayout kEmployeur{tables::Employeur, EmployeurFields};
const std::array<const TableLayout *, 3> kAll{&kBulletin, &kSalarie, &kEmployeur};

} // namespace

QString TableLayout::fieldName(int ordinal) const {
    // The ordinal is not checked; callers keep it within 0..fieldCount()-1.
    return QString::fromUtf8(fields[std::size_t(ordinal)].name);
}

FieldType TableLayout::fieldType(int ordinal) const { return fields[std::size_t(ordinal)].type; }

// A linear search with exact, case-sensitive comparison; -1 when no field has that name.
int TableLayout::ordinalOf(const QString &fieldName) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldName == QString::fromUtf8(fields[std::size_t(i)].name)) return i;
    return -1;
}

QString TableLayout::createTableSql() const {
    QStringList columns;
    for (const FieldDef &f : fields)
        columns << quoteIdentifier(QString::fromUtf8(f.name)) + QLatin1Char(' ') + declaredType(f.type);
    // E.g. table T with a Text field A and a Number field B gives CREATE TABLE "T" ("A" TEXT, "B"
    // REAL).
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(tableName()), columns.join(QStringLiteral(", ")));
}

const TableLayout &bulletinLayout() { return kBulletin; }
const TableLayout &salarieLayout() { return kSalarie; }
const TableLayout &employeurLayout() { return kEmployeur; }

std::span<const TableLayout *const> currentLayouts() { return kAll; }

const TableLayout *layoutOf(const QString &tableName) {
    for (const TableLayout *layout : kAll)
        if (layout->tableName() == tableName) return layout;
    return nullptr;
}

QStringList searchIndexesSql() {
    const auto field = [](int ordinal) { return quoteIdentifier(kBulletin.fieldName(ordinal)); };
    // IF NOT EXISTS lets this run on a base that already has the index; its columns are Nom,
    // Prenom and Annee, in that order.
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS \"Bulletin_Salarie_Annee\" ON %1 (%2, %3, %4)")
                .arg(quoteIdentifier(kBulletin.tableName()), field(bulletin::Nom), field(bulletin::Prenom),
                     field(bulletin::Annee))};
}

QString quoteIdentifier(const QString &identifier) {
    QString inner = identifier;
    // An embedded quote is doubled, so a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString declaredType(FieldType type) {
    switch (type) {
    case FieldType::Text: return QStringLiteral("TEXT");
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Number: return QStringLiteral("REAL");
    case FieldType::AutoNumber: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    // Reached only for a value outside the four enumerators.
    return QStringLiteral("TEXT");
}

FieldType fieldTypeOfDeclared(const QString &declared, bool primaryKey) {
    const QString t = declared.trimmed().toUpper();
    auto has = [&t](const char *word) { return t.contains(QLatin1String(word)); };
    // The order of the tests matters: a primary-key type containing INT gives AutoNumber before
    // the Number test, which also matches INT; a non-key INTEGER gives Number, BIT counts only as
    // the whole type, and e.g. VARCHAR falls through to Text.
    if (has("INT") && primaryKey) return FieldType::AutoNumber;
    if (has("BOOL") || t == QLatin1String("BIT") || has("YESNO")) return FieldType::Boolean;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL") || has("SINGLE") ||
        has("CURRENCY") || has("INT") || has("LONG"))
        return FieldType::Number;
    return FieldType::Text;
}

QString defaultLineName(int line) {
    // A line outside 0..LineCount-1 gives the empty text.
    if (line < 0 || line >= LineCount) return {};
    return QString::fromUtf8(DefaultLineNames[std::size_t(line)]);
}

} // namespace tv
