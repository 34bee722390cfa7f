#pragma once
// The three tables of every data-base file (Tavelin.mdb, the yearly archives, the empty base shipped
// with an upgrade): Bulletin (one record per payslip), Salarié (one per employee) and Employeur (the
// single employer record).
//
// All code reaches a field by its 0-based ordinal, so the order of the fields below is part of the
// file format: inserting, removing or moving one breaks every reader and writer, the update program
// included. The ordinal constants (tv::bulletin::Heure, tv::salarie::DateDebut, ...) are checked
// against the field lists at compile time.
//
// In the SQLite file each table is declared with its fields in ordinal order, so that SELECT * gives
// the fields by ordinal. Types: text -> TEXT, number -> REAL (an exact tv::Decimal in the program),
// Boolean -> BOOLEAN (stored 0/1), automatic number -> INTEGER PRIMARY KEY AUTOINCREMENT (only
// Bulletin.Index). Salarié and Employeur have no key: their records are reached by SQLite's hidden
// rowid, and "first record" / "table order" mean ORDER BY rowid.

#include <QString>
#include <QStringList>

#include <array>
#include <span>

namespace tv {

enum class FieldType { Text, Boolean, Number, AutoNumber };

struct FieldDef {
    const char *name; // UTF-8
    FieldType type;
};

namespace detail {
constexpr bool sameName(const char *a, const char *b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
} // namespace detail

// Table names (UTF-8).
namespace tables {
inline constexpr const char *Bulletin = "Bulletin";
inline constexpr const char *Salarie = "Salarié";
inline constexpr const char *Employeur = "Employeur";
} // namespace tables

// ---- Bulletin: one record per payslip, 80 fields -------------------------------------------------

namespace bulletin {
constexpr int Nom = 0;             // text, employee surname (bound to LblNom)
constexpr int Prenom = 1;          // text, employee first name (bound to LblPrenom)
constexpr int AdresseSal = 2;      // text, copy of the employee's address at creation
constexpr int MatriculeSal = 3;    // text, copy of the social-security number at creation
constexpr int Annee = 4;           // text, "aaaa"
constexpr int Mois = 5;            // text, "JANVIER".."DECEMBRE"
constexpr int Heure = 6;           // number, hours of the month
constexpr int PrixHeure = 7;       // number, hourly wage
constexpr int Anciennete = 8;      // number, seniority percent
constexpr int Conges = 9;          // Boolean, paid leave taken with this payslip
constexpr int TauxRDS = 10;        // number, percent
constexpr int TauxCSG = 11;        // number, percent (non-deductible CSG)
constexpr int TauxCSGd = 12;       // number, percent (deductible CSG)
constexpr int TauxP0 = 13;         // number, employer rates of lines 0..13: TauxP0 + line
constexpr int TauxP1 = 14;
constexpr int TauxP2 = 15;
constexpr int TauxP3 = 16;
constexpr int TauxP4 = 17;
constexpr int TauxP5 = 18;
constexpr int TauxP6 = 19;
constexpr int TauxP7 = 20;
constexpr int TauxP8 = 21;
constexpr int TauxP9 = 22;
constexpr int TauxP10 = 23;
constexpr int TauxP11 = 24;
constexpr int TauxP12 = 25;
constexpr int TauxP13 = 26;
constexpr int TauxS0 = 27;         // number, employee rates of lines 0..13: TauxS0 + line
constexpr int TauxS1 = 28;
constexpr int TauxS2 = 29;
constexpr int TauxS3 = 30;
constexpr int TauxS4 = 31;
constexpr int TauxS5 = 32;
constexpr int TauxS6 = 33;
constexpr int TauxS7 = 34;
constexpr int TauxS8 = 35;
constexpr int TauxS9 = 36;
constexpr int TauxS10 = 37;
constexpr int TauxS11 = 38;
constexpr int TauxS12 = 39;
constexpr int TauxS13 = 40;
constexpr int CongesMensuels = 41; // Boolean, leave settled with each monthly payslip
constexpr int HeureS = 42;         // number, overtime hours
constexpr int PourcentHS = 43;     // number, overtime increase, percent
constexpr int BaseCSG = 44;        // number, CSG base, percent of gross pay
constexpr int IntegreBaseCSG = 45; // Boolean
constexpr int AvecRemiseBS = 46;   // Boolean
constexpr int RemiseBS = 47;       // number, low-wage reduction amount
constexpr int Indemnites = 48;     // text, exempt allowances, "0,00" form
constexpr int Smic = 49;           // number, hourly minimum wage
constexpr int CoefficientSal = 50; // text, copy of the employee's coefficient at creation
constexpr int Commentaire = 51;    // text, "$" separates lines, "#" starts a bold line
constexpr int IndemnitesDiv = 52;  // text, miscellaneous allowances, "0,00" form
constexpr int TxtIndDiv = 53;      // text, wording of the miscellaneous allowances
constexpr int Libelle0 = 54;       // text, names of lines 0..13: Libelle0 + line
constexpr int Libelle1 = 55;
constexpr int Libelle2 = 56;
constexpr int Libelle3 = 57;
constexpr int Libelle4 = 58;
constexpr int Libelle5 = 59;
constexpr int Libelle6 = 60;
constexpr int Libelle7 = 61;
constexpr int Libelle8 = 62;
constexpr int Libelle9 = 63;
constexpr int Libelle10 = 64;
constexpr int Libelle11 = 65;
constexpr int Libelle12 = 66;
constexpr int Libelle13 = 67;
constexpr int HeuresCP = 68;       // text, leave taken, trailing "*" = catch-up entry
constexpr int DateEdite = 69;      // text, edit date once printed
constexpr int PrelBase = 70;       // number, contribution base, percent of gross pay
constexpr int SalaireReel = 71;    // Boolean
constexpr int Abattement = 72;     // number, points
constexpr int BaseForfaitaire = 73; // Boolean
constexpr int IndImposables = 74;  // Boolean
constexpr int LibellePlvtFixe = 75; // text, name of line 14
constexpr int TxFixeP = 76;        // number, fixed employer amount of line 14
constexpr int TxFixeS = 77;        // number, fixed employee amount of line 14
constexpr int ListeBaseCSG = 78;   // text, lines "0*3*14" whose employer amount joins the CSG base
constexpr int Index = 79;          // automatic number, key of the payslip

constexpr int FieldCount = 80;
constexpr int RateLineCount = 14;  // contribution lines 0..13 with a name and two rates

constexpr int tauxP(int line) { return TauxP0 + line; }
constexpr int tauxS(int line) { return TauxS0 + line; }
constexpr int libelle(int line) { return Libelle0 + line; }
} // namespace bulletin

inline constexpr std::array<FieldDef, bulletin::FieldCount> BulletinFields{{
    {"Nom", FieldType::Text},
    {"Prenom", FieldType::Text},
    {"AdresseSal", FieldType::Text},
    {"MatriculeSal", FieldType::Text},
    {"Annee", FieldType::Text},
    {"Mois", FieldType::Text},
    {"Heure", FieldType::Number},
    {"PrixHeure", FieldType::Number},
    {"Anciennete", FieldType::Number},
    {"Conges", FieldType::Boolean},
    {"TauxRDS", FieldType::Number},
    {"TauxCSG", FieldType::Number},
    {"TauxCSGd", FieldType::Number},
    {"TauxP0", FieldType::Number},
    {"TauxP1", FieldType::Number},
    {"TauxP2", FieldType::Number},
    {"TauxP3", FieldType::Number},
    {"TauxP4", FieldType::Number},
    {"TauxP5", FieldType::Number},
    {"TauxP6", FieldType::Number},
    {"TauxP7", FieldType::Number},
    {"TauxP8", FieldType::Number},
    {"TauxP9", FieldType::Number},
    {"TauxP10", FieldType::Number},
    {"TauxP11", FieldType::Number},
    {"TauxP12", FieldType::Number},
    {"TauxP13", FieldType::Number},
    {"TauxS0", FieldType::Number},
    {"TauxS1", FieldType::Number},
    {"TauxS2", FieldType::Number},
    {"TauxS3", FieldType::Number},
    {"TauxS4", FieldType::Number},
    {"TauxS5", FieldType::Number},
    {"TauxS6", FieldType::Number},
    {"TauxS7", FieldType::Number},
    {"TauxS8", FieldType::Number},
    {"TauxS9", FieldType::Number},
    {"TauxS10", FieldType::Number},
    {"TauxS11", FieldType::Number},
    {"TauxS12", FieldType::Number},
    {"TauxS13", FieldType::Number},
    {"CongesMensuels", FieldType::Boolean},
    {"HeureS", FieldType::Number},
    {"PourcentHS", FieldType::Number},
    {"BaseCSG", FieldType::Number},
    {"IntegreBaseCSG", FieldType::Boolean},
    {"AvecRemiseBS", FieldType::Boolean},
    {"RemiseBS", FieldType::Number},
    {"Indemnites", FieldType::Text},
    {"Smic", FieldType::Number},
    {"CoefficientSal", FieldType::Text},
    {"Commentaire", FieldType::Text},
    {"IndemnitesDiv", FieldType::Text},
    {"TxtIndDiv", FieldType::Text},
    {"Libelle0", FieldType::Text},
    {"Libelle1", FieldType::Text},
    {"Libelle2", FieldType::Text},
    {"Libelle3", FieldType::Text},
    {"Libelle4", FieldType::Text},
    {"Libelle5", FieldType::Text},
    {"Libelle6", FieldType::Text},
    {"Libelle7", FieldType::Text},
    {"Libelle8", FieldType::Text},
    {"Libelle9", FieldType::Text},
    {"Libelle10", FieldType::Text},
    {"Libelle11", FieldType::Text},
    {"Libelle12", FieldType::Text},
    {"Libelle13", FieldType::Text},
    {"HeuresCP", FieldType::Text},
    {"DateEdite", FieldType::Text},
    {"PrelBase", FieldType::Number},
    {"SalaireReel", FieldType::Boolean},
    {"Abattement", FieldType::Number},
    {"BaseForfaitaire", FieldType::Boolean},
    {"IndImposables", FieldType::Boolean},
    {"LibellePlvtFixe", FieldType::Text},
    {"TxFixeP", FieldType::Number},
    {"TxFixeS", FieldType::Number},
    {"ListeBaseCSG", FieldType::Text},
    {"Index", FieldType::AutoNumber},
}};

// ---- Salarié: one record per employee, 8 text fields; identified by (Nom, Prenom) --------------

namespace salarie {
constexpr int Nom = 0;         // upper case, trimmed
constexpr int Prenom = 1;      // first letter upper case, trimmed
constexpr int Adresse = 2;     // several lines
constexpr int Matricule = 3;   // social-security number
constexpr int Coefficient = 4;
constexpr int Secteur = 5;
constexpr int Notes = 6;       // several lines
constexpr int DateDebut = 7;   // "jj/mm/aaaa" (the literal "jj/mm/aaaa" when no valid date was typed)
constexpr int FieldCount = 8;
} // namespace salarie

inline constexpr std::array<FieldDef, salarie::FieldCount> SalarieFields{{
    {"Nom", FieldType::Text},
    {"Prenom", FieldType::Text},
    {"Adresse", FieldType::Text},
    {"Matricule", FieldType::Text},
    {"Coefficient", FieldType::Text},
    {"Secteur", FieldType::Text},
    {"Notes", FieldType::Text},
    {"DateDebut", FieldType::Text},
}};

// ---- Employeur: a single record, 4 text fields --------------------------------------------------

namespace employeur {
constexpr int NomAdresse = 0;   // name and address joined by "  -  " (see FieldEncodings.h)
constexpr int NumeroSiret = 1;
constexpr int NumeroUrssaf = 2;
constexpr int NumeroApe = 3;
constexpr int FieldCount = 4;
} // namespace employeur

inline constexpr std::array<FieldDef, employeur::FieldCount> EmployeurFields{{
    {"NomAdresse", FieldType::Text},
    {"NumeroSiret", FieldType::Text},
    {"NumeroUrssaf", FieldType::Text},
    {"NumeroApe", FieldType::Text},
}};

// The ordinal constants name the fields they point at.
static_assert(detail::sameName(BulletinFields[bulletin::Annee].name, "Annee"));
static_assert(detail::sameName(BulletinFields[bulletin::TauxCSGd].name, "TauxCSGd"));
static_assert(detail::sameName(BulletinFields[bulletin::TauxP13].name, "TauxP13"));
static_assert(detail::sameName(BulletinFields[bulletin::TauxS0].name, "TauxS0"));
static_assert(detail::sameName(BulletinFields[bulletin::TauxS13].name, "TauxS13"));
static_assert(detail::sameName(BulletinFields[bulletin::CongesMensuels].name, "CongesMensuels"));
static_assert(detail::sameName(BulletinFields[bulletin::TxtIndDiv].name, "TxtIndDiv"));
static_assert(detail::sameName(BulletinFields[bulletin::Libelle13].name, "Libelle13"));
static_assert(detail::sameName(BulletinFields[bulletin::HeuresCP].name, "HeuresCP"));
static_assert(detail::sameName(BulletinFields[bulletin::LibellePlvtFixe].name, "LibellePlvtFixe"));
static_assert(detail::sameName(BulletinFields[bulletin::ListeBaseCSG].name, "ListeBaseCSG"));
static_assert(detail::sameName(BulletinFields[bulletin::Index].name, "Index"));
static_assert(BulletinFields[bulletin::Index].type == FieldType::AutoNumber);
static_assert(detail::sameName(SalarieFields[salarie::DateDebut].name, "DateDebut"));
static_assert(detail::sameName(EmployeurFields[employeur::NumeroApe].name, "NumeroApe"));

// ---- Layout descriptions ----------------------------------------------------------------------

struct TableLayout {
    const char *name; // UTF-8, one of tables::*
    std::span<const FieldDef> fields;

    QString tableName() const { return QString::fromUtf8(name); }
    int fieldCount() const { return int(fields.size()); }
    QString fieldName(int ordinal) const;
    FieldType fieldType(int ordinal) const;
    // Ordinal of a field by exact name; -1 when the table has no such field.
    int ordinalOf(const QString &fieldName) const;
    // CREATE TABLE statement of this layout, identifiers double-quoted, fields in ordinal order.
    QString createTableSql() const;
};

const TableLayout &bulletinLayout();
const TableLayout &salarieLayout();
const TableLayout &employeurLayout();
// The three tables of the current layout, in creation order (Bulletin, Salarié, Employeur).
std::span<const TableLayout *const> currentLayouts();
// The layout of a table of the current layout by name; nullptr for any other name.
const TableLayout *layoutOf(const QString &tableName);

// The search indexes of the current layout, each as a CREATE INDEX IF NOT EXISTS statement. Bulletin
// is searched by employee and year (an employee's payslips of a year, the shown payslip again): without
// an index each such search reads the whole table. Indexes hold nothing of their own: a base with or
// without them holds the same records, and every program reads both alike.
QStringList searchIndexesSql();

// An SQL identifier in double quotes, inner double quotes doubled.
QString quoteIdentifier(const QString &identifier);
// Column type declared for a field type in the CREATE TABLE statement.
QString declaredType(FieldType type);
// Field type of a column read back from a file (PRAGMA table_info): the inverse of declaredType, so
// a file of an older layout made by this program is read with the same rules. Other declared types:
// BOOL/BIT/YESNO -> Boolean; REAL/FLOAT/DOUBLE/NUMERIC/DECIMAL/SINGLE/CURRENCY -> Number; an INTEGER
// primary key -> AutoNumber, another INTEGER/INT/LONG -> Number; anything else -> Text.
FieldType fieldTypeOfDeclared(const QString &declared, bool primaryKey);

// ---- Contribution lines --------------------------------------------------------------------------

constexpr int FixedLine = 14; // line 14: the fixed amounts TxFixeP / TxFixeS
constexpr int LineCount = 15; // lines 0..14

// The name of a contribution line not in use.
inline constexpr const char *UnusedLineName = "Votre choix";
// The name of line 14 until the user names it.
inline constexpr const char *FixedLineDefaultName = "Prélèvement fixe (à nommer)";

// Default names of lines 0..14, shown for a line whose stored name is Null or "".
inline constexpr std::array<const char *, LineCount> DefaultLineNames{{
    "Malad. Matern. Invalid. Décès",
    "Vieillesse",
    "Veuvage",
    "Accident du Travail",
    "Allocations Familiales",
    "Aide au logement",
    "Retraite complémentaire",
    "Prévoyance",
    "Contr. Form. Profession",
    "Assurance chômage",
    "AGFF",
    "Votre choix",
    "Votre choix",
    "Votre choix",
    "Prélèvement fixe (à nommer)",
}};

// Default name of line 0..14; "" for any other number.
QString defaultLineName(int line);

} // namespace tv
