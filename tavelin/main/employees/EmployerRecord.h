#pragma once
// The employer record (table Employeur, one record) without a window: the proposals of the employer
// command, its summary and the caption of LblEmployeur, and the replacement of the record.

#include <QString>

namespace tv::tavelin::employer {

// The four fields of the record, as the module variables hold them.
struct Employer {
    QString NomEmployeur; // name & "  -  " & address
    QString Siret;
    QString NumUrssaf;
    QString CodeApe;
};

// Name and address proposed by the command: from NomEmployeur cut at its first "  -  " (an address
// holding the separator is kept whole; a value without separator is the name, with an empty
// address); "Mr et Mme " and an empty address when no employer is recorded.
struct Proposal {
    QString name;
    QString address;
    bool operator==(const Proposal &) const = default;
};
Proposal proposal(const QString &nomEmployeur);

// The summary box: NomEmployeur, then for each number given "\n\nNuméro SIRET : ...",
// "\n\nNuméro URSSAF : ...", "\n\nCode APE : ...".
QString summary(const Employer &e);

// The caption of LblEmployeur written by the command: the name, then "  (" and the numbers given
// ("  SIRET : ", "  URSSAF : ", "  Code APE : ") and "  )", or "  -  " and the address when no number
// is given.
QString caption(const Employer &e);

// Replaces the employer record of the data base at `base` by `e` in one transaction: the old record
// is deleted and the new one added together, or nothing changes. Throws DataError (French message).
void replaceEmployer(const QString &base, const Employer &e);

} // namespace tv::tavelin::employer
