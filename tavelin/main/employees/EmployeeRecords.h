#pragma once
// The employee records of table Salarié without a window: how the names typed are written, the start
// date rule, the records read with their rows, and the checks and writes of the employee windows.
//
// An employee is found again by its row (the data base's hidden row number) together with its names,
// never by re-reading a displayed line, so names holding two blanks, an apostrophe or a double quote
// work like any other. Every criterion is a bound parameter.

#include "platform/RecordSource.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace tv::platform {
class DataControl;
}

namespace tv::tavelin::employees {

// The longest surname, and the longest first name, the employee form takes (the size of a text field
// of the former version's data bases); every window that shows an employee shows a name of that
// length whole.
inline constexpr int kLongueurMaxNom = 50;

// What the surname box shows until "&Nouveau" is pressed, and the start-date box until a date is typed.
QString promptNom();
QString promptDate();

// The surname as written when its box is left: in capitals (the prompt stays as it is).
QString surnameLeft(const QString &typed);
// The first name as written when its box is left: the first character of each part in capitals, the
// rest in small letters, a part beginning after a hyphen, a blank or an apostrophe ("marie-CLAIRE"
// gives "Marie-Claire", "jean pierre" "Jean Pierre"); an empty box stays empty.
QString firstNameLeft(const QString &typed);

// The start date typed: not ten characters (refused, the dialog stays open), ten characters that are
// no date read day/month/year (stored as the prompt "jj/mm/aaaa"), or a date (stored as typed).
enum class StartDate { WrongLength, NotADate, Valid };
StartDate checkStartDate(const QString &typed);

// The eight fields of a Salarié record, by ordinal (Nom, Prenom, Adresse, Matricule, Coefficient,
// Secteur, Notes, DateDebut).
using EmployeeFields = std::array<QString, 8>;

// An employee of the list: its row and its names as stored.
struct EmployeeEntry {
    qint64 row = -1;
    QString nom;
    QString prenom;
    // The line of the employee list: surname, two blanks, first name.
    QString line() const;
    bool operator==(const EmployeeEntry &) const = default;
};

// Every employee of the data base at `data`'s path, in table order; `data` is left on the whole table.
// Throws DataError.
QList<EmployeeEntry> readEmployees(tv::platform::DataControl &data);

// The record of a row as long as it carries these names.
tv::platform::RecordSource employeeAtRow(qint64 row, const QString &nom, const QString &prenom);
// The record of a row, whatever names it carries.
tv::platform::RecordSource rowOnly(qint64 row);

// Points `data` at the employee's row and refreshes it; when that row no longer carries the names (a
// data base swapped for another), at the first record of these names. false when none was found.
// Throws DataError.
bool findEmployee(tv::platform::DataControl &data, const EmployeeEntry &employee);

// Rows of the records of the data base `base` holding exactly these names, in table order.
// Throws DataError.
QList<qint64> rowsNamed(const QString &base, const QString &nom, const QString &prenom);
// Number of payslips of table Bulletin carrying exactly these names. Throws DataError.
int payslipCount(const QString &base, const QString &nom, const QString &prenom);

// Adds a record through `data` pointed at the whole table; returns the entry of the record added.
// Throws DataError (nothing written).
EmployeeEntry addEmployee(tv::platform::DataControl &data, const EmployeeFields &fields);
// Rewrites the record of a row through `data` (left on that record); nullopt when the row no longer
// exists (nothing written). Throws DataError (nothing written).
std::optional<EmployeeEntry> rewriteEmployee(tv::platform::DataControl &data, qint64 row,
                                             const EmployeeFields &fields);

// Messages of the checks that keep every record reachable and every payslip with its name.
QString duplicateMessage(const QString &nom, const QString &prenom);
QString renameRefusedMessage(const QString &nom, const QString &prenom, int payslips);
QString deleteWithPayslipsQuestion(const QString &nom, const QString &prenom, int payslips);
QString writeFailedMessage(const QString &why);
// The list's "&OK / Quitter" on the new-payslip road with no employee shown (the last one deleted).
QString noEmployeePickedMessage();

} // namespace tv::tavelin::employees
