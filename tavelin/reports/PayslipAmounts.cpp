#include "tavelin/reports/PayslipAmounts.h"

#include "common/FrenchText.h"
#include "common/Tables.h"
#include "tavelin/compute/Bulletin.h"
#include "tavelin/compute/PayslipRecord.h"
#include "tavelin/main/ComputeBridge.h"

#include <QVariantList>

namespace tv::reports {

using tv::platform::FieldValue;

namespace {

// The amount a label shows: before 2002 the franc amount in front of "  /  ".
Decimal shown(const std::optional<QString> &text) {
    if (!text)
        return Decimal();
    const QString first = text->section(QStringLiteral("/"), 0, 0).trimmed();
    return tv::parseFrenchNumber(first).value_or(Decimal());
}

Decimal numberOrZero(const FieldValue &v) { return v.toNumber().value_or(Decimal()); }

} // namespace

std::optional<LeaveAmount> leaveAmount(const QString &heuresCP) {
    const QString text = heuresCP.trimmed();
    if (text.isEmpty())
        return LeaveAmount{};
    if (text == QLatin1String("M"))
        return LeaveAmount{LeaveAmount::Kind::Monthly, Decimal()};
    const bool rattrapage = text.endsWith(QLatin1Char('*'));
    const std::optional<Decimal> hours = tv::parseFrenchNumber(rattrapage ? text.chopped(1) : text);
    if (!hours)
        return std::nullopt;
    return LeaveAmount{rattrapage ? LeaveAmount::Kind::CatchUp : LeaveAmount::Kind::Taken, *hours};
}


std::optional<PayslipAmounts> payslipAmounts(const QList<FieldValue> &record, tv::compute::ComputeState &state,
                                             QString *error) {
    namespace b = tv::bulletin;
    if (record.size() <= b::Index) {
        if (error)
            *error = QString::fromUtf8("enregistrement incomplet");
        return std::nullopt;
    }
    QVariantList fields;
    fields.reserve(record.size());
    for (const FieldValue &v : record)
        fields.append(tv::tavelin::valeurPourCalcul(v));

    const tv::compute::PayslipInput in = tv::compute::payslipFromRecord(fields);
    const bool francs = tv::compute::estBulletinEnFrancs(in.Annee);
    const tv::compute::PayslipResult r =
        francs ? tv::compute::Calcul_Bulletin_Francs(in, state) : tv::compute::Calcul_Bulletin(in, state);
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }

    PayslipAmounts a;
    a.annee = record[b::Annee].toText();
    a.mois = record[b::Mois].toText();
    a.heures = tv::parseFrenchNumber(in.TxtHeure).value_or(Decimal());
    a.heuresS = tv::parseFrenchNumber(in.TxtHeureS).value_or(Decimal());
    a.prixHeure = numberOrZero(record[b::PrixHeure]);
    a.conges = record[b::Conges].toBool();
    a.congesMensuels = record[b::CongesMensuels].toBool();
    a.heuresCPNull = record[b::HeuresCP].isNull();
    a.heuresCP = record[b::HeuresCP].toText();
    a.indemImposables = record[b::IndImposables].toBool();

    a.brut = shown(r.LblSalBrut);
    a.base = shown(r.LblBaseRet);
    a.indemExo = shown(r.LblInd);
    a.csgRds = shown(r.LblRDS) + shown(r.LblCSG);
    a.csgDed = shown(r.LblCSGD);
    if (francs) {
        // No fixed amounts nor reduction in points before 2002: the lines alone.
        for (int i = 0; i < tv::compute::NombreLignes; ++i) {
            a.retenues += shown(r.LblS[std::size_t(i)]);
            a.patronales += shown(r.LblP[std::size_t(i)]);
        }
    } else {
        // The payslip's own totals: employee lines with the fixed amount, employer lines with the
        // fixed amount less the "salaire réel" reduction.
        a.retenues = shown(r.LblRetS) - shown(r.LblRDS) - shown(r.LblCSG) - shown(r.LblCSGD);
        a.patronales = shown(r.LblRetP);
    }
    a.remise = record[b::RemiseBS].toNumber().value_or(Decimal()); // an old record without it: none
    return a;
}

} // namespace tv::reports
