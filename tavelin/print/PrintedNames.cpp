#include "tavelin/print/PrintedNames.h"

#include "common/Tables.h"
#include "platform/Recordset.h"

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

void namePayslipJob(tv::platform::PrintJob &job, const PayslipIdentity &payslip) {
    job.documentName = payslipName(payslip);
    job.documentKey = keyOf({QStringLiteral("Bulletin"), QString::number(payslip.index), payslip.nom, payslip.prenom,
                             payslip.matricule, payslip.annee, payslip.mois,
                             payslip.conges ? QStringLiteral("1") : QStringLiteral("0")});
    job.otherFileNames.clear();
    if (!payslip.matricule.trimmed().isEmpty())
        job.otherFileNames << payslipName(payslip,
                                          QLatin1Char('(') + payslip.matricule.simplified() + QLatin1Char(')'));
}

void nameAnnualSummaryJob(tv::platform::PrintJob &job, const QString &annee, const QString &nom,
                          const QString &prenom) {
    job.documentName = QStringList{QStringLiteral("Bilan"), annee, nom, prenom}.join(QLatin1Char(' '));
    job.documentKey = keyOf({QStringLiteral("Bilan"), annee, nom, prenom});
    job.otherFileNames.clear();
}

} // namespace tv::tavelin
