#include "tavelin/print/PrintedNames.h"

#include "common/Tables.h"
#include "platform/Recordset.h"

#include <QRegularExpression>
#include <QStringList>

namespace tv::tavelin {

namespace {

// The parts of a key, one to a line: no part can hold a line feed that moves another.
QString keyOf(const QStringList &parts) {
    QStringList escaped;
    for (const QString &part : parts)
        escaped << QString(part)
                       .replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                       .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return escaped.join(QLatin1Char('\n'));
}

QString flag(bool conges) {
    return conges ? QStringLiteral("1") : QStringLiteral("0");
}

// The social-security number as the file's name shows it: its blanks run together.
QString numero(const PayslipIdentity &p) {
    return p.matricule.simplified();
}

// The social-security number as it tells an employee: without blanks, so that "2 75 03" and "27503"
// are one number.
QString person(const PayslipIdentity &p) {
    return QString(p.matricule).remove(QRegularExpression(QStringLiteral("\\s")));
}

// "Bulletin <surname> <first name> [<between>] <month> <year>[ congés payés]", blanks run together.
QString payslipName(const PayslipIdentity &p, const QString &between = QString()) {
    return QStringList{QStringLiteral("Bulletin"),
                       p.nom,
                       p.prenom,
                       between,
                       p.mois,
                       p.annee,
                       p.conges ? QString::fromUtf8("congés payés") : QString()}
        .join(QLatin1Char(' '))
        .simplified();
}

// The name with the social-security number, for a payslip that has one.
QString payslipNameWithNumber(const PayslipIdentity &p) {
    return payslipName(p, QLatin1Char('(') + numero(p) + QLatin1Char(')'));
}

// What the payslip's file is: the employee's name, the month and year, the leave payslip or the
// ordinary one. Its record is not part of it: the payslip made again is the same document. Nor is
// the social-security number, stored with each payslip as the employee's record had it then: it is
// the job's person (PageSurface.h), which tells two employees of the same name apart where both
// payslips have one.
QString payslipKey(const PayslipIdentity &p) {
    return keyOf({QStringLiteral("Bulletin"), p.nom, p.prenom, p.annee, p.mois, flag(p.conges)});
}

// The record the payslip is printed from, in its base.
QString payslipRecord(const PayslipIdentity &p) {
    return keyOf({p.base, QString::number(p.index)});
}

// The key the files of this record carried when printed by the versions that named the record in it.
QString olderPayslipKey(const PayslipIdentity &p) {
    return keyOf({QStringLiteral("Bulletin"), QString::number(p.index), p.nom, p.prenom, p.matricule, p.annee, p.mois,
                  flag(p.conges)});
}

// Whether `other` is another payslip of the same document as `p`.
bool sameDocument(const PayslipIdentity &p, const PayslipIdentity &other) {
    return other.index != p.index && payslipKey(other) == payslipKey(p);
}

// Whether `other` is a payslip of another employee of the same name: another social-security number
// stored with it (a payslip without one may be anyone's of that name).
bool namesake(const PayslipIdentity &p, const PayslipIdentity &other) {
    return other.nom == p.nom && other.prenom == p.prenom && !person(p).isEmpty() && !person(other).isEmpty() &&
           person(other) != person(p);
}

} // namespace

PayslipIdentity payslipIdentity(const tv::platform::Recordset &rs) {
    namespace b = tv::bulletin;
    PayslipIdentity p;
    p.index = rs.value(b::Index).toInteger();
    p.nom = rs.value(b::Nom).toText();
    p.prenom = rs.value(b::Prenom).toText();
    p.matricule = rs.value(b::MatriculeSal).toText();
    p.mois = rs.value(b::Mois).toText();
    p.annee = rs.value(b::Annee).toText();
    p.conges = rs.value(b::Conges).toBool();
    return p;
}

void namePayslipJob(tv::platform::PrintJob &job, const PayslipIdentity &payslip,
                    const std::optional<QList<PayslipIdentity>> &sameName) {
    job.documentName = payslipName(payslip);
    job.documentKey = payslipKey(payslip);
    job.documentPerson = person(payslip);
    job.documentRecord = payslipRecord(payslip);
    job.olderKeys = QStringList{olderPayslipKey(payslip)};
    job.otherRecords.clear();
    job.otherRecordsKnown = sameName.has_value();
    bool namesakes = false;
    for (const PayslipIdentity &other : sameName.value_or(QList<PayslipIdentity>())) {
        if (sameDocument(payslip, other))
            job.otherRecords << payslipRecord(other);
        namesakes = namesakes || namesake(payslip, other);
    }
    const bool numbered = !numero(payslip).isEmpty();
    job.otherFileNames.clear();
    if (numbered && namesakes)
        job.otherFileNames << payslipNameWithNumber(payslip);

    // The other payslip of the month this record may have been printed as: the leave payslip for the
    // ordinary one, and the other way round.
    PayslipIdentity other = payslip;
    other.conges = !payslip.conges;
    tv::platform::FormerDocument former;
    former.fileNames << payslipName(other);
    if (numbered)
        former.fileNames << payslipNameWithNumber(other);
    former.documentKey = payslipKey(other);
    former.olderKeys << olderPayslipKey(other);
    job.formerDocuments = {former};
    // The name with its number, once the other employee of the name has no payslip left: a file of
    // this payslip there shows it as it was.
    if (numbered && !namesakes)
        job.formerDocuments << tv::platform::FormerDocument{
            {payslipNameWithNumber(payslip)}, job.documentKey, job.olderKeys};
}

void nameAnnualSummaryJob(tv::platform::PrintJob &job, const QString &annee, const QString &nom,
                          const QString &prenom) {
    job.documentName = QStringList{QStringLiteral("Bilan"), annee, nom, prenom}.join(QLatin1Char(' '));
    job.documentKey = keyOf({QStringLiteral("Bilan"), annee, nom, prenom});
    job.otherFileNames.clear();
}

} // namespace tv::tavelin
