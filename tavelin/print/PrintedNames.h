#pragma once
// The names of the documents Tavelin prints: in the print queue and, with no printer installed, for
// the PDF files kept in the data folder. Each payslip and each annual summary has a file of its own
// (PrintJob's document key, PrintOutput.h):
//
//   the ordinary payslip         "Bulletin DUPONT Marie JANVIER 2025"
//   the leave payslip of a month "Bulletin DUPONT Marie JANVIER 2025 congés payés"
//   the annual summary           "Bilan 2025 DUPONT Marie"
//
// A payslip whose name's file holds another payslip (another employee of the same name, read from an
// older data base; a payslip deleted and made again) takes the name with the social-security number
// stored with it, "Bulletin DUPONT Marie (2 75 03 75 001 002) JANVIER 2025", or else a number.

#include "platform/PageSurface.h"

#include <QString>

namespace tv::platform {
class Recordset;
}

namespace tv::tavelin {

// What tells a payslip apart, as it is stored.
struct PayslipIdentity {
    qint64 index = -1;   // its record's key
    QString nom, prenom; // its employee
    QString matricule;   // the employee's social-security number, as stored with the payslip
    QString mois, annee;
    bool conges = false; // the leave payslip of its month ("Congés payés" ticked)
};

// The identity of the current record of `rs` (a Bulletin record).
PayslipIdentity payslipIdentity(const tv::platform::Recordset &rs);

// Names the job as the printed payslip of `payslip`.
void namePayslipJob(tv::platform::PrintJob &job, const PayslipIdentity &payslip);

// Names the job as the printed annual summary of `annee` for the employee `nom` `prenom`.
void nameAnnualSummaryJob(tv::platform::PrintJob &job, const QString &annee, const QString &nom, const QString &prenom);

} // namespace tv::tavelin
