/*
 * Builds an employee's annual summary. Calcul_Bilan computes each record with payslipAmounts and,
 * through add, sums the amounts twice: in the payslips' own currency and in the euros they show
 * beside it. annualLabels turns both sums, via quantites, into formatted texts keyed by the names
 * annualLabelPairs lists.
 */
#include "tavelin/reports/AnnualSummary.h"

#include "common/FrenchText.h"
#include "common/Months.h"
#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"
#include "tavelin/reports/PayslipAmounts.h"
#include "tavelin/reports/UrssafSummary.h"

namespace tv::reports {

namespace {

// One payslip's amounts added to the year's sums; `mois` places it in its quarter (none for a name
// of no month).
void add(AnnualSums &s, const ShownAmounts &a, const QString &mois) {
    s.brut += a.brut;
    s.indemnites += a.indemExo;
    s.csgRds += a.csgRds;
    s.csgDed += a.csgDed;
    s.salarie += a.retenues;
    s.net += a.net;
    s.netImposable += a.netImposable;
    s.patronales += a.patronales - a.remise;
    const int m = tv::monthNumber(mois);
    // A month number m goes to quarter index (m - 1) / 3, so 5 gives 1 (the second quarter) and 12
    // gives 3. A name monthNumber cannot place in 1..12 counts in the year's sums but in no
    // quarter, so it is also missing from LblCSA.
    if (m >= 1 && m <= 12)
        s.trimestres[std::size_t((m - 1) / 3)] += a.retenues + a.patronales + a.csgRds + a.csgDed - a.remise;
}

// The quantity of each first-column label.
QMap<QString, Decimal> quantites(const AnnualSums &s) {
    // LblCSG and LblRS are derived: with csgDed 10, csgRds 5 and salarie 100, LblCSG shows 15 and
    // LblRS 115. LblCSA is the four quarters added.
    return {
        {QStringLiteral("LblNH"), s.heures},
        {QStringLiteral("LblSB"), s.brut},
        {QStringLiteral("LblCSGnd"), s.csgRds},
        {QStringLiteral("LblCSGd"), s.csgDed},
        {QStringLiteral("LblCSG"), s.csgDed + s.csgRds},
        {QStringLiteral("LblRS"), s.csgRds + s.salarie + s.csgDed},
        {QStringLiteral("LblSN"), s.net},
        {QStringLiteral("LblSI"), s.netImposable},
        {QStringLiteral("LblCP"), s.patronales},
        {QStringLiteral("LblInd"), s.indemnites},
        {QStringLiteral("LblCS1"), s.trimestres[0]},
        {QStringLiteral("LblCS2"), s.trimestres[1]},
        {QStringLiteral("LblCS3"), s.trimestres[2]},
        {QStringLiteral("LblCS4"), s.trimestres[3]},
        {QStringLiteral("LblCSA"), s.trimestres[0] + s.trimestres[1] + s.trimestres[2] + s.trimestres[3]},
    };
}

} // namespace

AnnualResult Calcul_Bilan(const QList<Record> &records, tv::compute::ComputeState &state) {
    AnnualResult result;
    if (records.isEmpty()) {
        result.error = messageBulletinMalRenseigne();
        return result;
    }
    AnnualSums &s = result.sums;
    for (const Record &record : records) {
        const std::optional<PayslipAmounts> a = payslipAmounts(record, state);
        // One payslip that cannot be computed voids the whole summary: both sums are cleared so
        // that no partial total is shown.
        if (!a) {
            result.error = messageBulletinMalRenseigne();
            result.sums = {};
            result.euros = {};
            return result;
        }
        // Hours are added only to the own-currency sums; add leaves heures alone, so euros.heures
        // stays zero.
        s.heures += a->heures + a->heuresS;
        add(s, *a, a->mois);
        add(result.euros, a->euros, a->mois);
    }
    return result;
}

const std::array<AnnualLabelPair, 15> &annualLabelPairs() {
    static const std::array<AnnualLabelPair, 15> pairs = {{
        {"LblNH", ""},
        {"LblSB", "LblSBE"},
        {"LblRS", "LblRSE"},
        {"LblSN", "LblSNE"},
        {"LblInd", "LblIndE"},
        {"LblCSGnd", "LblCSGndE"},
        {"LblCSGd", "LblCSGdE"},
        {"LblCSG", "LblCSGE"},
        {"LblSI", "LblSIE"},
        {"LblCP", "LblCPE"},
        {"LblCS1", "LblCS1E"},
        {"LblCS2", "LblCS2E"},
        {"LblCS3", "LblCS3E"},
        {"LblCS4", "LblCS4E"},
        {"LblCSA", "LblCSAE"},
    }};
    return pairs;
}

AnnualLabels annualLabels(const AnnualSums &s, const AnnualSums &euros, const QString &anneeBilan,
                          const QString &nomDevise) {
    enum class Branche { Euros, AutreDevise, Francs };
    // With a year below 2002 the currency name is ignored: "2001" gives the francs branch whatever
    // nomDevise says.
    const int annee = tv::compute::steps::leadingNumber(anneeBilan.trimmed());
    // From 2002, a name containing EURO in any case, such as "Euros", takes the euro branch.
    // "Dollars" takes the other branch, captioned with its own name and with no second column.
    const Branche branche = annee < 2002 ? Branche::Francs
                            : nomDevise.toUpper().contains(QStringLiteral("EURO")) ? Branche::Euros
                                                                                   : Branche::AutreDevise;
    AnnualLabels out;
    out.frameCaption = branche == Branche::Euros    ? QStringLiteral("Euros / Francs")
                       : branche == Branche::Francs ? QStringLiteral("Francs / Euros")
                                                    : nomDevise;
    out.secondColumnVisible = branche != Branche::AutreDevise;

    // The payslips before 2002 show their euros: the second column adds those up; from 2002 the
    // payslips show no francs, and the first column's sums are converted.
    const QMap<QString, Decimal> premiere = quantites(s);
    const QMap<QString, Decimal> enEuros = quantites(euros);
    const Decimal taux = tv::compute::FrancsParEuro();
    for (const AnnualLabelPair &p : annualLabelPairs()) {
        const QString nom = QString::fromLatin1(p.first);
        const Decimal q = premiere.value(nom);
        out.texts.insert(nom, tv::formatAmount(q, 2));
        // LblNH has no partner and another currency has no second column, so in those cases only
        // the first text is set.
        if (*p.second == '\0' || branche == Branche::AutreDevise)
            continue;
        // In euros, the euro sum times francs per euro gives the francs. In francs, the second
        // column reads the matching euro sum from the payslips rather than converting.
        const Decimal autre = branche == Branche::Euros ? q * taux : enEuros.value(nom);
        out.texts.insert(QString::fromLatin1(p.second), tv::formatAmount(autre, 2));
    }
    return out;
}

} // namespace tv::reports
