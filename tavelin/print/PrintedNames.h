#pragma once
// The names of the documents Tavelin prints: in the print queue and, with no printer installed, for
// the PDF files kept in the data folder. Each payslip and each annual summary has a file of its own
// (PrintJob's document key, PrintOutput.h):
//
//   the ordinary payslip         "Bulletin DUPONT Marie JANVIER 2025"
//   the leave payslip of a month "Bulletin DUPONT Marie JANVIER 2025 congés payés"
//   the annual summary           "Bilan 2025 DUPONT Marie"
//
// A payslip's file is the one of its employee, month and year, ordinary or leave payslip: a payslip
// deleted and made again, or modified, is printed over its own earlier file. Two employees of the
// same name never share one: the social-security number stored with each payslip tells them apart
// where both have one, and payslips of one month that a base holds at the same time (a base of the
// former version) are told apart by their records. Where the base holds payslips of the name under
// another social-security number (another employee of the same name), a payslip whose name's file
// is the other employee's takes the name with its own number,
// "Bulletin DUPONT Marie (2 75 03 75 001 002) JANVIER 2025". Any other name already taken (a file
// another program made, the other payslip of one month) gives the name numbered "(2)", "(3)" ...
//
// A payslip that turned from the ordinary payslip of its month into its leave payslip, or back,
// leaves no file under its other name once printed under the new one: that file, proved to be this
// payslip's by the record it carries, is removed. A file of an older print carries a key that named
// its payslip's record: it is this payslip's own only when printed from this same record; the file
// of an older print of a payslip since deleted is kept, and the new payslip goes to the next name.

#include "platform/PageSurface.h"

#include <QList>
#include <QString>

#include <optional>

namespace tv::platform {
class Recordset;
}

namespace tv::tavelin {

// What tells a payslip apart, as it is stored.
struct PayslipIdentity {
    qint64 index = -1;   // its record's key
    QString base;        // the base that holds the record: "" the live one, else the archive shown
    QString nom, prenom; // its employee
    QString matricule;   // the employee's social-security number, as stored with the payslip
    QString mois, annee;
    bool conges = false; // the leave payslip of its month ("Congés payés" ticked)
};

// The identity of the current record of `rs` (a Bulletin record) of the live base.
PayslipIdentity payslipIdentity(const tv::platform::Recordset &rs);

// Names the job as the printed payslip of `payslip`. `sameName` holds the payslips its base records
// under the same surname and first name (the payslip itself among them or not); nullopt when they
// could not be read: then only a file of this payslip's record is taken as its own.
void namePayslipJob(tv::platform::PrintJob &job, const PayslipIdentity &payslip,
                    const std::optional<QList<PayslipIdentity>> &sameName);

// Names the job as the printed annual summary of `annee` for the employee `nom` `prenom`.
void nameAnnualSummaryJob(tv::platform::PrintJob &job, const QString &annee, const QString &nom, const QString &prenom);

} // namespace tv::tavelin
