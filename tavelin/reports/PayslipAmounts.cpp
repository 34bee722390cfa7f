/*
 * Computes each stored payslip from its own record with the same routine the payslip uses, francs
 * or euros depending on its year. The amounts are then read back from the resulting label texts,
 * so a report adds exactly what the payslip shows. Before 2002 each label holds "francs / euros":
 * the franc half fills the base amounts and the euro half fills the euros member. The compute
 * state is passed by reference and moves along with each payslip computed. leaveAmount sorts the
 * stored leave text into taken, monthly, catch-up or unreadable.
 */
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

// Which side of the "/" a label's amount is read from.
enum class Half { Francs, Euros };

// The amount a label shows: from 2002 the amount; before 2002 the franc amount in front of "  /  "
// or the euro amount after it.
Decimal shown(const std::optional<QString> &text, Half half = Half::Francs) {
    // A label the result does not fill counts as 0.
    if (!text)
        return Decimal();
    // For "1 234,56  /  188,21" Francs reads "1 234,56" and Euros reads "188,21". A text without
    // "/" gives the whole text for Francs and an empty section, so 0, for Euros. Unparsable text
    // is also 0.
    const QString part = text->section(QLatin1Char('/'), half == Half::Francs ? 0 : 1, half == Half::Francs ? 0 : 1);
    return tv::parseFrenchNumber(part.trimmed()).value_or(Decimal());
}

// The payslip's amounts in one half of its labels.
ShownAmounts shownAmounts(const tv::compute::PayslipResult &r, Half half) {
    ShownAmounts s;
    s.brut = shown(r.LblSalBrut, half);
    s.base = shown(r.LblBaseRet, half);
    s.indemExo = shown(r.LblIndAP, half);
    s.csgRds = shown(r.LblRDS, half) + shown(r.LblCSG, half);
    s.csgDed = shown(r.LblCSGD, half);
    // LblRetS includes RDS and both CSG parts. For example RetS 200, RDS + CSG 30 and deductible
    // CSG 50 leave 120.
    s.retenues = shown(r.LblRetS, half) - s.csgRds - s.csgDed;
    s.patronales = shown(r.LblRetP, half);
    s.net = shown(r.LblSalNet, half);
    s.netImposable = shown(r.LblImpF, half);
    return s;
}

Decimal numberOrZero(const FieldValue &v) { return v.toNumber().value_or(Decimal()); }

} // namespace

// Examples: "" gives Taken 0, "M" gives Monthly, "35*" gives CatchUp 35, "*" and "M*" give CatchUp
// 0, and "7,5" gives Taken 7.5. Any other text that is not a number gives nullopt.
std::optional<LeaveAmount> leaveAmount(const QString &heuresCP) {
    const QString text = heuresCP.trimmed();
    if (text.isEmpty())
        return LeaveAmount{};
    if (text == QLatin1String("M"))
        return LeaveAmount{LeaveAmount::Kind::Monthly, Decimal()};
    const bool rattrapage = text.endsWith(QLatin1Char('*'));
    // Removes the trailing "*" before reading the number.
    const QString amount = rattrapage ? text.chopped(1) : text;
    // The catch-up menu ticked over an empty leave box or over the monthly mark: nothing to catch up.
    if (rattrapage && (amount.trimmed().isEmpty() || amount.trimmed() == QLatin1String("M")))
        return LeaveAmount{LeaveAmount::Kind::CatchUp, Decimal()};
    const std::optional<Decimal> hours = tv::parseFrenchNumber(amount);
    if (!hours)
        return std::nullopt;
    return LeaveAmount{rattrapage ? LeaveAmount::Kind::CatchUp : LeaveAmount::Kind::Taken, *hours};
}

QString unreadableLeaveAmount(const QString &mois, const QString &annee, const QString &heuresCP) {
    return QString::fromUtf8("Bulletin de %1 %2 : les congés payés inscrits, « %3 », ne sont ni un nombre "
                             "d'heures (ou de jours), ni « M ».\nModifiez ce bulletin pour les corriger.")
        .arg(mois.trimmed(), annee.trimmed(), heuresCP);
}

std::optional<PayslipAmounts> payslipAmounts(const QList<FieldValue> &record, tv::compute::ComputeState &state,
                                             QString *error) {
    namespace b = tv::bulletin;
    // The record must reach the Index field; a shorter one is rejected before any computation.
    if (record.size() <= b::Index) {
        if (error)
            *error = QString::fromUtf8("enregistrement incomplet");
        return std::nullopt;
    }
    QVariantList fields;
    fields.reserve(record.size());
    // Each field is converted into the value type the compute input expects.
    for (const FieldValue &v : record)
        fields.append(tv::tavelin::valeurPourCalcul(v));

    const tv::compute::PayslipInput in = tv::compute::payslipFromRecord(fields);
    // The payslip's own year picks the franc or euro routine. The state passed in is changed by
    // that computation.
    const bool francs = tv::compute::estBulletinEnFrancs(in.Annee);
    const tv::compute::PayslipResult r =
        francs ? tv::compute::Calcul_Bulletin_Francs(in, state) : tv::compute::Calcul_Bulletin(in, state);
    // A failed computation carries its reason in r.error.
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }

    PayslipAmounts a;
    a.annee = record[b::Annee].toText();
    a.mois = record[b::Mois].toText();
    // Read from the computed input texts; text that cannot be parsed counts as 0.
    a.heures = tv::parseFrenchNumber(in.TxtHeure).value_or(Decimal());
    a.heuresS = tv::parseFrenchNumber(in.TxtHeureS).value_or(Decimal());
    a.prixHeure = numberOrZero(record[b::PrixHeure]);
    a.conges = record[b::Conges].toBool();
    a.congesMensuels = record[b::CongesMensuels].toBool();
    // Kept apart because toText turns Null into "", which an empty stored text would also give.
    a.heuresCPNull = record[b::HeuresCP].isNull();
    a.heuresCP = record[b::HeuresCP].toText();

    // Assigns only the ShownAmounts base part; the record fields set above stay as they are.
    static_cast<ShownAmounts &>(a) = shownAmounts(r, Half::Francs);
    a.remise = record[b::RemiseBS].toNumber().value_or(Decimal()); // an old record without it: none
    if (francs) {
        a.euros = shownAmounts(r, Half::Euros);
        // The stored reduction is in francs only, so it is divided by FrancsParEuro and rounded to
        // the centime.
        a.euros.remise = (a.remise / tv::compute::FrancsParEuro()).rounded(2);
    }
    return a;
}

} // namespace tv::reports
