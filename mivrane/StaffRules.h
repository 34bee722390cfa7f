#pragma once
// How the employer record and the employee records of an older base become records of the current
// Employeur and Salarié tables: field by field at the same ordinal, nothing trimmed or converted;
// an empty text replaces a Null in the fields that take one (see the rules in StaffRules.cpp).

#include "mivrane/PayslipRules.h"

namespace tv::mivrane {

// Employeur: NomAdresse as it stands, the three numbers "" when Null.
Record migrateEmployer(const Record &old);
// Salarié: Nom, Prenom, Adresse and Matricule as they stand, the four others "" when Null.
Record migrateEmployee(const Record &old);

// Progress texts: the employer's NomAdresse (nullopt when it is Null: the label keeps its text);
// the employee's first name, one blank and the name (a Null part counts as "").
std::optional<QString> employerProgressText(const Record &old);
QString employeeProgressText(const Record &old);

} // namespace tv::mivrane
