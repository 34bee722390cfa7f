#pragma once
// The record sources the payslip program sets on its data controls. Every criterion is a bound
// parameter. Annee, Mois, Nom and Prenom compare as text (exactly, case included), Index as a number,
// Conges and CongesMensuels as Booleans, a Null flag counting as false.

#include "platform/RecordSource.h"

namespace tv::platform::selections {

// ---- Bulletin --------------------------------------------------------------------------------
// All payslips.
RecordSource allPayslips();
// Payslips of a year for one employee.
RecordSource payslipsOfYearForEmployee(const QString &annee, const QString &nom, const QString &prenom);
// Payslips of a year, all employees.
RecordSource payslipsOfYear(const QString &annee);
// All payslips of one employee.
RecordSource payslipsOfEmployee(const QString &nom, const QString &prenom);
// Payslips with paid leave taken (Conges true, CongesMensuels false) of one employee.
RecordSource leavePayslipsOfEmployee(const QString &nom, const QString &prenom);
// Payslips with paid leave taken (Conges true, CongesMensuels false) of all employees.
RecordSource leavePayslipsOfAll();
// The payslip of a given Index.
RecordSource payslipByIndex(qint64 index);
// The payslips of an employee in a year (the year-to-date selection of the shown payslip).
RecordSource employeePayslipsOfYear(const QString &nom, const QString &prenom, const QString &annee);
// The payslips of an employee, year and month that share a paid-leave flag (the shown payslip again).
RecordSource shownPayslipAgain(const QString &nom, const QString &prenom, const QString &annee, const QString &mois,
                               bool conges);

// ---- Salarié ---------------------------------------------------------------------------------
// All employees, in table order.
RecordSource allEmployees();
// The employees of a name (Nom, Prenom); a lookup takes the first record.
RecordSource employeeByName(const QString &nom, const QString &prenom);

// ---- Employeur -------------------------------------------------------------------------------
// The employer table; its first record is the employer.
RecordSource employerRecord();

} // namespace tv::platform::selections
