#include "tavelin/reports/LeaveBalance.h"

#include "common/FrenchText.h"
#include "common/Months.h"
#include "common/Tables.h"
#include "tavelin/reports/PayslipAmounts.h"

#include <QDate>

namespace tv::reports {

namespace {

using tv::platform::FieldValue;

// A quotient that is not whole becomes its whole part plus one.
Decimal roundedUp(const Decimal &d) {
    const Decimal whole = d.truncated(0);
    return whole == d ? d : whole + Decimal(1);
}

// Sums of one 1 June - 31 May period.
struct Sums {
    int bulletins = 0;   // payslips of the period
    Decimal acquis;
    Decimal utilises;
    Decimal rattrapages; // catch-up entries, each a tenth rounded up
};

// The balance cannot be computed; `cause` names the payslip at fault when its leave amount is what
// no report reads.
struct Failed {
    QString cause;
};

// One pass over the payslips of the period ending on 31 May of `anneeRef`; catch-up entries of
// anneeRef - 1 and anneeRef are counted when `avecRattrapages`.
Sums faitTable(const QList<Record> &records, int anneeRef, bool avecRattrapages) {
    namespace b = tv::bulletin;
    Sums s;
    const QString anneeRefTexte = QString::number(anneeRef);
    for (const Record &r : records) {
        const QString annee = r[b::Annee].toText();
        const int anneeNum = annee.trimmed().toInt();
        if (annee != anneeRefTexte && anneeNum != anneeRef - 1)
            continue;
        const int m = tv::monthNumber(r[b::Mois].toText());
        const bool dansPeriode = (m >= 6 && anneeNum == anneeRef - 1) || (m >= 1 && m <= 5 && annee == anneeRefTexte);
        const QString heuresCP = r[b::HeuresCP].toText();
        const bool rattrapage = heuresCP.trimmed().endsWith(QLatin1Char('*'));
        if (dansPeriode) {
            ++s.bulletins;
            const std::optional<Decimal> heures = r[b::Heure].toNumber();
            if (!heures)
                throw Failed{};
            // Overtime hours left empty count none, as on the payslip.
            const Decimal heuresS = r[b::HeureS].toNumber().value_or(Decimal());
            if (!r[b::CongesMensuels].toBool())
                s.acquis += *heures + heuresS;
            // "M" marks leave settled with each monthly payslip: nothing taken here. A leave amount
            // that says nothing the payslip knows leaves the balance uncountable.
            if (r[b::Conges].toBool() && !rattrapage) {
                const std::optional<LeaveAmount> conges = leaveAmount(heuresCP);
                if (!conges)
                    throw Failed{unreadableLeaveAmount(r[b::Mois].toText(), annee, heuresCP)};
                if (conges->kind == LeaveAmount::Kind::Taken)
                    s.utilises += conges->hours;
            }
        }
        if (avecRattrapages && rattrapage) {
            const std::optional<LeaveAmount> v = leaveAmount(heuresCP);
            if (!v)
                throw Failed{unreadableLeaveAmount(r[b::Mois].toText(), annee, heuresCP)};
            s.rattrapages += roundedUp(v->hours / Decimal(10));
        }
    }
    return s;
}

} // namespace

int anneeCongesParDefaut(const QDate &today) {
    return today < QDate(today.year(), 6, 1) ? today.year() - 1 : today.year();
}

std::optional<LeaveFigures> Calcul_Conges(const QList<Record> &records, const QString &anneeConges, bool enJours,
                                          int joursCongesAnnuels, QString *cause) {
    bool ok = false;
    const int y = anneeConges.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    try {
        LeaveFigures f;
        // Pass 1: the leave acquired over the reference period.
        const Sums acquis = faitTable(records, y, false);
        Decimal acquises = enJours ? Decimal(joursCongesAnnuels) : roundedUp(acquis.acquis / Decimal(10));
        // Pass 2: the leave used over the next period, and the catch-up entries of Y and Y + 1.
        const Sums suivante = faitTable(records, y + 1, true);
        if (acquis.bulletins == 0 && suivante.bulletins == 0) {
            f.aucunBulletin = true;
            return f;
        }
        acquises += suivante.rattrapages;
        f.LblHeuresAcquises = tv::shortText(acquises);
        f.LblHeuresUtilisees = tv::shortText(suivante.utilises);
        const Decimal restantes = acquises - suivante.utilises;
        f.LblHeuresRestantes =
            restantes.truncated(0) == restantes ? tv::shortText(restantes) : tv::formatAmount(restantes, 2);
        // Pass 3: the leave being acquired over the next period.
        f.LblHeuresEnCours = enJours ? QStringLiteral("non calculable")
                                     : tv::shortText(roundedUp(suivante.acquis / Decimal(10)));
        return f;
    } catch (const Failed &f) {
        if (cause)
            *cause = f.cause;
        return std::nullopt;
    }
}

} // namespace tv::reports
