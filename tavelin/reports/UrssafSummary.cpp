#include "tavelin/reports/UrssafSummary.h"

#include "common/FrenchText.h"
#include "common/Months.h"
#include "tavelin/reports/PayslipAmounts.h"

namespace tv::reports {

namespace {

// What one quarter adds up, exact.
struct QuarterSums {
    int bulletins = 0;
    Decimal prixHeure, heures, brut, retenues, remise, patronales, net;
};

QString amount(const Decimal &d) { return tv::formatAmount(d, 2); }

} // namespace

QString messageBulletinMalRenseigne() {
    return QString::fromUtf8("Un bulletin, mal renseigné, n'autorise pas ce calcul !");
}

UrssafFigures Calcul_Urssaf(const QList<Record> &records, tv::compute::ComputeState &state) {
    UrssafFigures out;
    std::array<Decimal, 12> heuresMois{};
    std::array<Decimal, 12> congesMois{};
    std::array<QuarterSums, 4> sums{};

    for (const Record &record : records) {
        const std::optional<PayslipAmounts> a = payslipAmounts(record, state);
        if (!a) {
            out.error = messageBulletinMalRenseigne();
            return out;
        }
        const int m = tv::monthNumber(a->mois); // 1..12, 0 for a name of no month
        if (m < 1 || m > 12)
            continue;
        const std::size_t mi = std::size_t(m - 1);
        const std::size_t qi = std::size_t((m - 1) / 3);

        // Month: hours, and the leave taken with it (a monthly-leave mark "M" or a catch-up entry
        // "35*" is leave acquired or settled otherwise: it adds no hours of leave taken). A leave
        // amount that says none of these stops the summary, and the message names its payslip.
        if (!a->heuresCPNull) {
            const std::optional<LeaveAmount> conges = leaveAmount(a->heuresCP);
            if (!conges) {
                out.error = messageBulletinMalRenseigne() + QStringLiteral("\n\n") +
                            unreadableLeaveAmount(a->mois, a->annee, a->heuresCP);
                return out;
            }
            if (conges->kind == LeaveAmount::Kind::Taken)
                congesMois[mi] += conges->hours;
        }
        heuresMois[mi] += a->heures + a->heuresS;
        out.LblNHMois[mi] = tv::shortText(heuresMois[mi]);

        // Quarter, each label showing the running total after this payslip.
        QuarterSums &s = sums[qi];
        UrssafQuarter &q = out.quarters[qi];
        s.bulletins += 1;
        s.prixHeure += a->prixHeure;
        q.LblSH = amount(s.prixHeure / Decimal(s.bulletins));

        s.heures += a->heures + a->heuresS;
        Decimal conges;
        for (std::size_t k = qi * 3; k < qi * 3 + 3; ++k)
            conges += congesMois[k];
        q.LblNH = tv::shortText(s.heures) + QLatin1Char('\n')
                  + (conges.isZero() ? QStringLiteral("(Pas de CP)")
                                     : QStringLiteral(" dont  ") + tv::shortText(conges) + QStringLiteral(" de CP"));

        s.brut += a->base;
        q.LblSB = amount(s.brut);
        s.retenues += a->retenues + a->csgDed + a->csgRds;
        q.LblRS = amount(s.retenues);
        s.net += a->net;

        // The net is the net hourly wage as shown times the hours; a quarter of allowances alone
        // (no hour) has no hourly wage and its net is the net its payslips show ("Salaire net :").
        if (s.heures.isZero()) {
            q.LblSHN = amount(Decimal());
            q.LblSN = amount(s.net);
        } else {
            q.LblSHN = amount((s.brut - s.retenues) / s.heures);
            q.LblSN = amount(tv::parseFrenchNumber(q.LblSHN).value_or(Decimal()) * s.heures);
        }

        s.remise += a->remise;
        q.LblRBS = amount(s.remise);
        s.patronales += a->patronales;
        q.LblCP = amount(s.patronales);
        q.LblRCT = amount(s.patronales - s.remise);
        q.LblCS = amount(s.retenues + s.patronales - s.remise);
    }
    return out;
}

} // namespace tv::reports
