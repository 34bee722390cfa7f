/*
 * Writes the names as typed, checks the start date, and reads and writes Salarié records through a
 * DataControl. Each function sets the control's record source before refreshing it. Lookups go
 * first by row and names, as bound parameters, and fall back to the names alone. The counts open a
 * DataControl of their own on a base path. Writes go through addNew or edit, then update, and
 * cancel the pending change before rethrowing any exception.
 */
#include "tavelin/main/employees/EmployeeRecords.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "platform/DataControl.h"
#include "platform/DataError.h"
#include "platform/Selections.h"

namespace tv::tavelin::employees {

using tv::platform::DataControl;
using tv::platform::FieldValue;
using tv::platform::RecordSource;

QString promptNom() { return QStringLiteral("Clickez sur Nouveau ......"); }

QString promptDate() { return QStringLiteral("jj/mm/aaaa"); }

// The prompt is compared whole, so only the exact prompt escapes capitals.
QString surnameLeft(const QString &typed) {
    return typed == promptNom() ? typed : typed.toUpper();
}

QString firstNameLeft(const QString &typed) {
    // Each part begins after the start, a hyphen, a blank or an apostrophe (typed straight or curly).
    const auto startsAPart = [](QChar before) {
        return before == QLatin1Char('-') || before.isSpace() || before == QLatin1Char('\'') || before == QChar(0x2019);
    };
    QString written;
    written.reserve(typed.size());
    bool first = true;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A character outside the basic plane is two code units, changed together.
        const qsizetype length = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QString character = typed.mid(i, length);
        written += first ? character.toUpper() : character.toLower();
        // The next character starts a part only after a one-unit separator. For example, "d'ARC"
        // gives: d upper, the apostrophe unchanged, A upper because it follows the apostrophe,
        // then R and C lower, which makes "D'Arc".
        first = length == 1 && startsAPart(typed.at(i));
        // Skips the low surrogate already written with its pair.
        i += length - 1;
    }
    return written;
}

StartDate checkStartDate(const QString &typed) {
    // Length is checked first, so "1/2/2020" (8 characters) is WrongLength without being parsed.
    if (typed.size() != 10)
        return StartDate::WrongLength;
    return tv::parseFrenchDate(typed) ? StartDate::Valid : StartDate::NotADate;
}

QString EmployeeEntry::line() const { return nom + QStringLiteral("  ") + prenom; }

namespace {

QString salarie() { return QString::fromUtf8(tv::tables::Salarie); }

QString text(const FieldValue &v) { return v.isNull() ? QString(QLatin1String("")) : v.toText(); }

EmployeeEntry entryOf(const DataControl &data) {
    const auto &rs = data.recordset();
    // The row and names are those of the record the recordset is on, so the caller must have it
    // positioned.
    return {rs.rowId(), text(rs.value(tv::salarie::Nom)), text(rs.value(tv::salarie::Prenom))};
}

void writeFields(DataControl &data, const EmployeeFields &fields) {
    auto &rs = data.recordset();
    // Element i of the array goes to field ordinal i, so the array order must match the table's
    // columns.
    for (int i = 0; i < int(fields.size()); ++i)
        rs.setValue(i, FieldValue(fields[std::size_t(i)]));
}

} // namespace

QList<EmployeeEntry> readEmployees(DataControl &data) {
    // The source is set to the whole table before refreshing, which leaves data where addEmployee
    // expects it.
    data.setRecordSource(salarie());
    data.refresh();
    QList<EmployeeEntry> employees;
    auto &rs = data.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        employees.append(entryOf(data));
    return employees;
}

RecordSource employeeAtRow(qint64 row, const QString &nom, const QString &prenom) {
    return RecordSource::where(salarie(), QStringLiteral("rowid = ? AND \"Nom\" = ? AND \"Prenom\" = ?"),
                               {FieldValue::integer(row), FieldValue(nom), FieldValue(prenom)});
}

RecordSource rowOnly(qint64 row) {
    return RecordSource::where(salarie(), QStringLiteral("rowid = ?"), {FieldValue::integer(row)});
}

bool findEmployee(DataControl &data, const EmployeeEntry &employee) {
    data.setRecordSource(employeeAtRow(employee.row, employee.nom, employee.prenom));
    data.refresh();
    // A row whose names have changed, or a row number met in another base, fails here and falls
    // through to the name lookup.
    if (data.recordset().recordCount() > 0)
        return true;
    data.setRecordSource(tv::platform::selections::employeeByName(employee.nom, employee.prenom));
    data.refresh();
    return data.recordset().recordCount() > 0;
}

QList<qint64> rowsNamed(const QString &base, const QString &nom, const QString &prenom) {
    // A control of its own, so the caller's control keeps its record source.
    DataControl data;
    data.setDatabaseName(base);
    data.setRecordSource(tv::platform::selections::employeeByName(nom, prenom));
    data.refresh();
    QList<qint64> rows;
    auto &rs = data.recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append(rs.rowId());
    return rows;
}

int payslipCount(const QString &base, const QString &nom, const QString &prenom) {
    DataControl data;
    data.setDatabaseName(base);
    data.setRecordSource(tv::platform::selections::payslipsOfEmployee(nom, prenom));
    data.refresh();
    return data.recordset().recordCount();
}

EmployeeEntry addEmployee(DataControl &data, const EmployeeFields &fields) {
    auto &rs = data.recordset();
    rs.addNew();
    // Any failure while writing or updating cancels the added record before the exception is
    // rethrown.
    try {
        writeFields(data, fields);
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
    return entryOf(data);
}

std::optional<EmployeeEntry> rewriteEmployee(DataControl &data, qint64 row, const EmployeeFields &fields) {
    data.setRecordSource(rowOnly(row));
    data.refresh();
    auto &rs = data.recordset();
    // A deleted row gives an empty selection and nullopt before edit is called.
    if (rs.recordCount() == 0)
        return std::nullopt;
    rs.edit();
    try {
        writeFields(data, fields);
        rs.update();
    } catch (...) {
        rs.cancelUpdate();
        throw;
    }
    return entryOf(data);
}

namespace {

QString bulletins(int n) {
    // Only one takes the singular; zero or more than one take the plural, e.g. 0 gives "0
    // bulletins enregistrés".
    return n == 1 ? QStringLiteral("1 bulletin enregistré") : QStringLiteral("%1 bulletins enregistrés").arg(n);
}

} // namespace

QString duplicateMessage(const QString &nom, const QString &prenom) {
    // The arguments are prenom then nom, so the text names the first name first, as in "Marie
    // DUPONT".
    return QStringLiteral("Un salarié nommé %1 %2 est déjà enregistré.\n"
                          "Un second enregistrement des mêmes nom et prénom ne pourrait jamais être retrouvé : "
                          "changez le nom ou le prénom.")
        .arg(prenom, nom);
}

QString renameRefusedMessage(const QString &nom, const QString &prenom, int payslips) {
    return QStringLiteral("Le nom et le prénom de %1 %2 ne peuvent pas être changés : %3 à ce nom.\n"
                          "Chaque bulletin garde le nom sous lequel il a été établi ; le cumul imposable de "
                          "l'année, les filtres de « Consulter bulletins » et le modèle du bulletin suivant le "
                          "retrouvent par ce nom.\n\n"
                          "Le nom et le prénom ont été remis ; les autres données peuvent être enregistrées.")
        .arg(prenom, nom, bulletins(payslips));
}

QString deleteWithPayslipsQuestion(const QString &nom, const QString &prenom, int payslips) {
    return QStringLiteral("%1 %2 a encore %3.\n"
                          "Ces bulletins ne seront pas supprimés : ils resteront dans la liste, sans fiche de "
                          "salarié.\n\n"
                          "Supprimer quand même la fiche de ce salarié ?")
        .arg(prenom, nom, bulletins(payslips));
}

QString writeFailedMessage(const QString &why) {
    return QStringLiteral("Le salarié n'a pas pu être enregistré :\n%1\n\nRien n'a été modifié dans la base "
                          "de données.")
        .arg(why);
}

QString noEmployeePickedMessage() {
    return QString::fromUtf8("Aucun salarié n'est choisi : la liste des salariés est vide.\n\n"
                             "Le nouveau bulletin n'est pas créé. Enregistrez d'abord le salarié avec "
                             "« un nouveau salarié ».");
}

} // namespace tv::tavelin::employees
