/*
 * Checks the current table layouts: their field counts, names, types and lookups, the CREATE TABLE
 * text built from them, the mapping between field types and declared SQL types, and the default
 * names of the rate lines.
 */
#include "common/Tables.h"

#include <gtest/gtest.h>

using namespace tv;

TEST(Tables, FieldCountsAndKey) {
    EXPECT_EQ(bulletinLayout().fieldCount(), 80);
    EXPECT_EQ(salarieLayout().fieldCount(), 8);
    EXPECT_EQ(employeurLayout().fieldCount(), 4);
    // Across all current layouts exactly one field is AutoNumber: the payslip table's Index.
    for (const TableLayout *layout : currentLayouts())
        for (int i = 0; i < layout->fieldCount(); ++i)
            EXPECT_EQ(layout->fieldType(i) == FieldType::AutoNumber,
                      layout == &bulletinLayout() && i == bulletin::Index)
                << layout->tableName().toStdString() << " " << i;
}

TEST(Tables, LinesReachTheirRatesAndNames) {
    // tauxP, tauxS and libelle turn a line number into a field ordinal, and the field names carry
    // the same number.
    for (int line = 0; line < bulletin::RateLineCount; ++line) {
        const QString n = QString::number(line);
        EXPECT_EQ(bulletinLayout().fieldName(bulletin::tauxP(line)), "TauxP" + n);
        EXPECT_EQ(bulletinLayout().fieldName(bulletin::tauxS(line)), "TauxS" + n);
        EXPECT_EQ(bulletinLayout().fieldName(bulletin::libelle(line)), "Libelle" + n);
        EXPECT_EQ(bulletinLayout().fieldType(bulletin::tauxP(line)), FieldType::Number);
        EXPECT_EQ(bulletinLayout().fieldType(bulletin::libelle(line)), FieldType::Text);
    }
}

TEST(Tables, NamesAndLookups) {
    EXPECT_EQ(salarieLayout().tableName(), QString::fromUtf8("Salarié"));
    EXPECT_EQ(layoutOf(QString::fromUtf8("Salarié")), &salarieLayout());
    // Lookups are exact: without its accent the table name gives nullptr, and a lower-case field
    // name gives -1.
    EXPECT_EQ(layoutOf("Salarie"), nullptr);
    EXPECT_EQ(bulletinLayout().ordinalOf("PrixHeure"), bulletin::PrixHeure);
    EXPECT_EQ(bulletinLayout().ordinalOf("prixheure"), -1);
    EXPECT_EQ(employeurLayout().ordinalOf("NumeroUrssaf"), employeur::NumeroUrssaf);
}

TEST(Tables, CreateStatementQuotesEveryIdentifier) {
    EXPECT_EQ(employeurLayout().createTableSql(),
              "CREATE TABLE \"Employeur\" (\"NomAdresse\" TEXT, \"NumeroSiret\" TEXT, \"NumeroUrssaf\" TEXT, "
              "\"NumeroApe\" TEXT)");
    const QString sql = bulletinLayout().createTableSql();
    EXPECT_TRUE(sql.contains("\"Conges\" BOOLEAN, \"TauxRDS\" REAL"));
    EXPECT_TRUE(sql.endsWith("\"ListeBaseCSG\" TEXT, \"Index\" INTEGER PRIMARY KEY AUTOINCREMENT)"));
    // A quote inside an identifier is doubled and the whole identifier is wrapped in quotes.
    EXPECT_EQ(quoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST(Tables, DeclaredTypesReadBack) {
    for (FieldType t : {FieldType::Text, FieldType::Boolean, FieldType::Number})
        EXPECT_EQ(fieldTypeOfDeclared(declaredType(t), false), t);
    // INTEGER maps to AutoNumber only when the second argument is true; an empty declared type
    // falls back to Text.
    EXPECT_EQ(fieldTypeOfDeclared("INTEGER", true), FieldType::AutoNumber);
    EXPECT_EQ(fieldTypeOfDeclared("INTEGER", false), FieldType::Number);
    EXPECT_EQ(fieldTypeOfDeclared("", false), FieldType::Text);
}

TEST(Tables, DefaultLineNames) {
    EXPECT_EQ(defaultLineName(0), QString::fromUtf8("Malad. Matern. Invalid. Décès"));
    EXPECT_EQ(defaultLineName(10), "AGFF");
    for (int line : {11, 12, 13}) EXPECT_EQ(defaultLineName(line), "Votre choix");
    EXPECT_EQ(defaultLineName(14), QString::fromUtf8("Prélèvement fixe (à nommer)"));
    EXPECT_EQ(defaultLineName(15), "");
}
