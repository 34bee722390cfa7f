#pragma once
// Encodings of the Bulletin and Employeur fields that several windows write and read back.
// A Null field is handed to these functions as "" (a null QString).

#include "common/Decimal.h"
#include "common/Tables.h"

#include <QList>
#include <QString>

#include <array>

namespace tv::encodings {

// ---- Bulletin.ListeBaseCSG: lines whose employer amount joins the CSG base -------------------
// The numbers of the ticked lines 0..14 in increasing order joined by "*" ("0*3*14"); "" for none.
// Line 14 stands for the fixed employer amount TxFixeP.

using LineTicks = std::array<bool, LineCount>;

QString writeListeBaseCSG(const LineTicks &ticked);
// Elements that are not a line number 0..14 are passed over.
LineTicks readListeBaseCSG(const QString &stored);
QList<int> linesOfListeBaseCSG(const QString &stored);

// ---- Bulletin.HeuresCP: leave taken, with the catch-up mark -----------------------------------
// The hours or days as typed (or "M" with the monthly settlement), followed by "*" when the entry
// is a catch-up of paid leave.

struct HeuresCP {
    QString text;         // what the leave box shows
    bool catchUp = false; // the catch-up menu entry is ticked
    bool operator==(const HeuresCP &) const = default;
};

QString writeHeuresCP(const QString &typed, bool catchUp);
// Null or "": no leave, not a catch-up; a last character "*": the rest, catch-up; else as stored.
HeuresCP readHeuresCP(const QString &stored);

// ---- Employeur.NomAdresse: name and address -----------------------------------------------

inline constexpr const char *EmployerSeparator = "  -  ";

struct EmployerName {
    QString name;
    QString address;
    bool operator==(const EmployerName &) const = default;
};

// name + "  -  " + address
QString joinEmployer(const QString &name, const QString &address);
// Split on "  -  ": the text before the first separator is the name, the text between the first and
// the second one the address (so a name holding the separator is cut there). Without separator the
// whole text is the name.
EmployerName splitEmployer(const QString &stored);

// ---- Contribution line names ---------------------------------------------------------------

// Name shown for line 0..13 (Libelle0..13) or line 14 (LibellePlvtFixe): the stored name, or the
// line's default name when it is Null or "".
QString lineNameShown(int line, const QString &stored);
// A line named "Votre choix" is not in use.
bool isUnusedLine(const QString &name);

// Bulletin.LibellePlvtFixe: "Plvt fixe : " + the name typed, or "Prélèvement fixe (à nommer)" when
// the name typed is empty.
inline constexpr const char *FixedLinePrefix = "Plvt fixe : ";
QString writeLibellePlvtFixe(const QString &typedName);
// The name typed back from a stored value: the text after "Plvt fixe : ", "" for the unnamed line.
// A stored value without the prefix is returned as it stands.
QString fixedLineTypedName(const QString &stored);
// True while line 14 bears no name of the user's (stored Null, "" or the default name).
bool isFixedLineUnnamed(const QString &stored);

// ---- Percent fields (PourcentHS, BaseCSG, PrelBase) -----------------------------------------

// 97 -> 0,97
Decimal percentToFraction(Decimal percent);
// 0,97 -> 97
Decimal fractionToPercent(Decimal fraction);
// Text a bound label shows for a fraction: the percent in short French form (0,97 -> "97").
QString percentText(Decimal fraction);

} // namespace tv::encodings
