#include "tavelin/reports/AnnualSummary.h"

#include "common/FrenchText.h"
#include "common/Months.h"
#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/ComputeSteps.h"
#include "tavelin/reports/PayslipAmounts.h"
#include "tavelin/reports/UrssafSummary.h"

namespace tv::reports {

AnnualResult Calcul_Bilan(const QList<Record> &records, tv::compute::ComputeState &state) {
    AnnualResult result;
    if (records.isEmpty()) {
        result.error = messageBulletinMalRenseigne();
        return result;
    }
    AnnualSums &s = result.sums;
    for (const Record &record : records) {
        const std::optional<PayslipAmounts> a = payslipAmounts(record, state);
        if (!a) {
            result.error = messageBulletinMalRenseigne();
            result.sums = {};
            return result;
        }
        s.heures += a->heures + a->heuresS;
        s.brut += a->brut;
        s.indemnites += a->indemExo;
        // Before 2002 the exempt allowances always count as taxable.
        if (a->indemImposables || tv::compute::estBulletinEnFrancs(a->annee))
            s.indemnitesImposables += a->indemExo;
        s.csgRds += a->csgRds;
        s.csgDed += a->csgDed;
        s.salarie += a->retenues;
        s.net = s.brut - s.salarie - s.csgRds - s.csgDed;
        s.patronales += a->patronales - a->remise;
        const int m = tv::monthNumber(a->mois);
        if (m >= 1 && m <= 12)
            s.trimestres[std::size_t((m - 1) / 3)] += a->retenues + a->patronales + a->csgRds + a->csgDed - a->remise;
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

AnnualLabels annualLabels(const AnnualSums &s, const QString &anneeBilan, const QString &nomDevise) {
    enum class Branche { Euros, AutreDevise, Francs };
    const int annee = tv::compute::steps::leadingNumber(anneeBilan.trimmed());
    const Branche branche = annee < 2002 ? Branche::Francs
                            : nomDevise.toUpper().contains(QStringLiteral("EURO")) ? Branche::Euros
                                                                                   : Branche::AutreDevise;
    AnnualLabels out;
    out.frameCaption = branche == Branche::Euros    ? QStringLiteral("Euros / Francs")
                       : branche == Branche::Francs ? QStringLiteral("Francs / Euros")
                                                    : nomDevise;
    out.secondColumnVisible = branche != Branche::AutreDevise;

    const Decimal annuel = s.trimestres[0] + s.trimestres[1] + s.trimestres[2] + s.trimestres[3];
    const QMap<QString, Decimal> quantites = {
        {QStringLiteral("LblNH"), s.heures},
        {QStringLiteral("LblSB"), s.brut},
        {QStringLiteral("LblCSGnd"), s.csgRds},
        {QStringLiteral("LblCSGd"), s.csgDed},
        {QStringLiteral("LblCSG"), s.csgDed + s.csgRds},
        {QStringLiteral("LblRS"), s.csgRds + s.salarie + s.csgDed},
        {QStringLiteral("LblSN"), s.net},
        {QStringLiteral("LblSI"), s.net + s.csgRds + s.indemnitesImposables},
        {QStringLiteral("LblCP"), s.patronales},
        {QStringLiteral("LblInd"), s.indemnites},
        {QStringLiteral("LblCS1"), s.trimestres[0]},
        {QStringLiteral("LblCS2"), s.trimestres[1]},
        {QStringLiteral("LblCS3"), s.trimestres[2]},
        {QStringLiteral("LblCS4"), s.trimestres[3]},
        {QStringLiteral("LblCSA"), annuel},
    };
    const Decimal taux = tv::compute::FrancsParEuro();
    for (const AnnualLabelPair &p : annualLabelPairs()) {
        const Decimal q = quantites.value(QString::fromLatin1(p.first));
        out.texts.insert(QString::fromLatin1(p.first), tv::formatAmount(q, 2));
        if (*p.second == '\0' || branche == Branche::AutreDevise)
            continue;
        const Decimal autre = branche == Branche::Euros ? q * taux : q / taux;
        out.texts.insert(QString::fromLatin1(p.second), tv::formatAmount(autre, 2));
    }
    return out;
}

} // namespace tv::reports
