/*
 * Builds the record sources that the payslip program's data controls read, for the Bulletin,
 * Salarie and Employeur tables. Each condition is assembled from field names taken from the table
 * layouts by ordinal and quoted. Each criterion becomes a "?" placeholder. The parameter list of
 * each source must follow the placeholders in the same order, so the order of fields in a call to
 * equalities and the order of its values go together.
 */
#include "platform/Selections.h"

#include <QStringList>

namespace tv::platform::selections {

namespace {

// Names come from the layout by ordinal, so a renamed field in the layout changes every condition
// built here.
QString payslipField(int ordinal) { return quoteIdentifier(bulletinLayout().fieldName(ordinal)); }
QString employeeField(int ordinal) { return quoteIdentifier(salarieLayout().fieldName(ordinal)); }

// "<field> = ?" for each field, joined by AND.
QString equalities(const QStringList &fields) {
    QStringList terms;
    // For two fields A and B the result is "A = ? AND B = ?", with one placeholder per field.
    for (const QString &f : fields) terms << f + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

// A Boolean field as 0 / 1, Null counting as false.
QString flag(int ordinal) { return QStringLiteral("(IFNULL(%1, 0) <> 0)").arg(payslipField(ordinal)); }

QString leaveTaken() {
    // Holds no placeholder. When it is joined before equalities, the first parameter given still
    // answers the first "?".
    return QStringLiteral("%1 = 1 AND %2 = 0").arg(flag(bulletin::Conges), flag(bulletin::CongesMensuels));
}

// Every Bulletin selection with a condition goes through here. `parameters` are bound to the "?"
// of `condition` in order.
RecordSource payslips(const QString &condition, QList<FieldValue> parameters) {
    return RecordSource::where(QString::fromUtf8(tables::Bulletin), condition, std::move(parameters));
}

} // namespace

RecordSource allPayslips() { return RecordSource::wholeTable(QString::fromUtf8(tables::Bulletin)); }

RecordSource payslipsOfYearForEmployee(const QString &annee, const QString &nom, const QString &prenom) {
    return payslips(equalities({payslipField(bulletin::Annee), payslipField(bulletin::Nom),
                                payslipField(bulletin::Prenom)}),
                    {annee, nom, prenom});
}

RecordSource payslipsOfYear(const QString &annee) {
    return payslips(equalities({payslipField(bulletin::Annee)}), {annee});
}

RecordSource payslipsOfEmployee(const QString &nom, const QString &prenom) {
    return payslips(equalities({payslipField(bulletin::Nom), payslipField(bulletin::Prenom)}), {nom, prenom});
}

RecordSource leavePayslipsOfEmployee(const QString &nom, const QString &prenom) {
    // The parameters {nom, prenom} answer the two placeholders that follow the leave test.
    return payslips(leaveTaken() + QStringLiteral(" AND ") +
                        equalities({payslipField(bulletin::Nom), payslipField(bulletin::Prenom)}),
                    {nom, prenom});
}

RecordSource leavePayslipsOfAll() { return payslips(leaveTaken(), {}); }

RecordSource payslipByIndex(qint64 index) {
    // The parameter is an integer value, so Index is compared as a number and not as text.
    return payslips(equalities({payslipField(bulletin::Index)}), {FieldValue::integer(index)});
}

RecordSource employeePayslipsOfYear(const QString &nom, const QString &prenom, const QString &annee) {
    return payslips(equalities({payslipField(bulletin::Nom), payslipField(bulletin::Prenom),
                                payslipField(bulletin::Annee)}),
                    {nom, prenom, annee});
}

RecordSource shownPayslipAgain(const QString &nom, const QString &prenom, const QString &annee, const QString &mois,
                               bool conges) {
    // The last term compares the 0/1 flag expression rather than the raw field. A Null Conges
    // therefore matches when `conges` is false.
    return payslips(equalities({payslipField(bulletin::Nom), payslipField(bulletin::Prenom),
                                payslipField(bulletin::Annee), payslipField(bulletin::Mois),
                                flag(bulletin::Conges)}),
                    {nom, prenom, annee, mois, FieldValue::boolean(conges)});
}

RecordSource allEmployees() { return RecordSource::wholeTable(QString::fromUtf8(tables::Salarie)); }

RecordSource employeeByName(const QString &nom, const QString &prenom) {
    return RecordSource::where(QString::fromUtf8(tables::Salarie),
                               equalities({employeeField(salarie::Nom), employeeField(salarie::Prenom)}),
                               {nom, prenom});
}

RecordSource employerRecord() { return RecordSource::wholeTable(QString::fromUtf8(tables::Employeur)); }

} // namespace tv::platform::selections
