/*
 * Implements the shared steps of the payslip computations: readers that turn a control's text into
 * a number or throw a StepFailure naming that control, the formatting helpers F, cents and
 * reformat, and startPayslip, which clears the amounts and loads the factors held in ComputeState.
 * A StepFailure thrown from any helper unwinds to runSteps, which uses failureMessage to turn it
 * into the result's error and errorControl, with meaning supplying the user's words for the
 * control. In the payslip computation, startPayslip runs first because the later steps read the
 * factors it stores.
 */
#include "tavelin/compute/ComputeSteps.h"

#include "common/FrenchText.h"
#include "tavelin/compute/Bulletin.h"

#include <QHash>
#include <QRegularExpression>

namespace tv::compute::steps {

bool isEmpty(const QString &text) { return text.trimmed().isEmpty(); }

Decimal required(const QString &text, const QString &control) {
    // Blankness is checked before parsing, so an empty box reports Missing rather than NotNumeric;
    // the typed text travels in the failure for the message.
    if (isEmpty(text))
        throw StepFailure{StepFailure::Kind::Missing, control, meaning(control), text};
    auto value = parseFrenchNumber(text);
    if (!value)
        throw StepFailure{StepFailure::Kind::NotNumeric, control, meaning(control), text};
    return *value;
}

Decimal zeroIfEmpty(const QString &text, const QString &control) {
    // Only a non-blank text is parsed, so a typed non-number still stops the step instead of
    // counting 0.
    return isEmpty(text) ? Decimal() : required(text, control);
}

Decimal requiredField(const std::optional<Decimal> &value, const QString &control) {
    if (!value)
        throw StepFailure{StepFailure::Kind::Missing, control, meaning(control), QString()};
    return *value;
}

QString meaning(const QString &control) {
    static const QHash<QString, QString> words = {
        {QStringLiteral("TxtHeure"), QStringLiteral("nombre d'heures travaillées")},
        {QStringLiteral("TxtPrix"), QStringLiteral("salaire horaire")},
        {QStringLiteral("TxtHeureS"), QStringLiteral("nombre d'heures supplémentaires")},
        {QStringLiteral("TxtAnciennete"), QStringLiteral("pourcentage d'ancienneté")},
        {QStringLiteral("TxtRDS"), QStringLiteral("taux de la R.D.S.")},
        {QStringLiteral("TxtCSG"), QStringLiteral("taux de la C.S.G.")},
        {QStringLiteral("TxtCSGD"), QStringLiteral("taux de la C.S.G. déductible")},
        {QStringLiteral("TxtRetPatF"), QStringLiteral("prélèvement fixe patronal")},
        {QStringLiteral("TxtRetSalF"), QStringLiteral("prélèvement fixe salarial")},
        {QStringLiteral("LblIndDiv"), QStringLiteral("indemnités diverses")},
        {QStringLiteral("LblInd"), QStringLiteral("indemnités exonérées de charges")},
        {QStringLiteral("PourcentHS"), QStringLiteral("majoration des heures supplémentaires")},
        {QStringLiteral("BaseCSG"), QStringLiteral("base CSG / RDS")},
    };
    auto it = words.constFind(control);
    if (it != words.constEnd())
        return *it;
    // Indexed line controls built by indexed(), such as TxtP(3), are not in the table; the pattern
    // turns their zero-based index into a one-based line number, so TxtS(0) reads as taux salarial
    // de la cotisation n° 1.
    static const QRegularExpression line(QStringLiteral(R"(^Txt([PS])\((\d+)\)$)"));
    const auto m = line.match(control);
    if (m.hasMatch())
        return (m.captured(1) == QLatin1String("P") ? QStringLiteral("taux patronal de la cotisation n° ")
                                                     : QStringLiteral("taux salarial de la cotisation n° "))
               + QString::number(m.captured(2).toInt() + 1);
    // Any other control name is shown to the user as it stands.
    return control;
}

QString indexed(const char *control, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(i);
}

QString F(const Decimal &value) { return formatAmount(value, 2); }

Decimal cents(const Decimal &value) { return value.rounded(2); }

void startPayslip(const PayslipInput &in, ComputeState &st) {
    // The previous payslip's amounts are cleared before the factors are read, so a failure on
    // PourcentHS or BaseCSG still leaves them at zero.
    st.SalaireBase = st.MontantAnciennete = st.MontantHS = Decimal();
    st.MontantConges = st.MontantIndemDiv = st.IndemnitesExo = Decimal();
    // Percentages are stored as fractions, so PourcentHS 25 gives 0.25; these two fields stop the
    // payslip when absent, while an absent PrelBase or Smic keeps the value already held.
    st.TauxMajorationHS = requiredField(in.PourcentHS, QStringLiteral("PourcentHS")) / Decimal(100);
    st.TauxBaseCSG = requiredField(in.BaseCSG, QStringLiteral("BaseCSG")) / Decimal(100);
    if (in.PrelBase)
        st.TauxBasePrel = *in.PrelBase / Decimal(100);
    if (in.Smic)
        st.SmicHoraire = *in.Smic;
}

void rewriteCsgRates(const PayslipInput &in, PayslipResult &out) {
    out.TxtRDS = reformat(in.TxtRDS);
    out.TxtCSG = reformat(in.TxtCSG);
    out.TxtCSGD = reformat(in.TxtCSGD);
}

Decimal lineAmount(const Written &rate, const char *box, int i, const Decimal &base, Written &label) {
    if (!rate || isEmpty(*rate)) {
        label = QString();
        return Decimal();
    }
    // The line amount is rounded to the cent so that it equals its label: a base of 1234.56 at
    // rate 7.5 gives 92.592, kept as 92.59.
    const Decimal amount = cents(base * required(*rate, indexed(box, i)) / Decimal(100));
    label = F(amount);
    return amount;
}

QString reformat(const QString &text, int decimals) {
    if (isEmpty(text))
        return text;
    auto value = parseFrenchNumber(text);
    // A text that does not parse is returned unchanged, so the later required() call on it reports
    // the failure.
    return value ? formatAmount(*value, decimals) : text;
}

QString allowanceText(const QString &text) {
    return isEmpty(text) ? QStringLiteral("0,00") : reformat(text);
}

QString surchargeText(const Decimal &tauxMajoration) {
    // The percentage is shown with seven significant digits at most, trailing zeros dropped.
    const Decimal pourcent = tauxMajoration * Decimal(100);
    const Decimal a = pourcent.isNegative() ? -pourcent : pourcent;
    int decimals = 7;
    // Each digit of the integer part costs one decimal: 12.5 % has two integer digits and keeps
    // five decimals. Below 1 %, each zero right after the comma adds one decimal, up to
    // Decimal::Scale, so 0.05 keeps eight.
    for (long long entier = a.toLongLong(); entier > 0 && decimals > 0; entier /= 10)
        --decimals;
    if (a < Decimal(1))
        for (Decimal x = a; !x.isZero() && x < Decimal::of("0.1") && decimals < Decimal::Scale; x *= Decimal(10))
            ++decimals;
    return QStringLiteral("(+") + shortText(pourcent.rounded(decimals)) + QStringLiteral("%)");
}

int leadingNumber(const QString &text) {
    const QString t = text.trimmed();
    int value = 0;
    for (QChar c : t) {
        // The guard stops before a further digit could overflow int. The first non-digit ends the
        // number, so "2004abc" gives 2004 and a leading sign gives 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || value > 100000000)
            break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString prefixeBulletin() { return QStringLiteral("Calcul du bulletin impossible"); }

QString failureMessage(const QString &prefix, const StepFailure &f) {
    switch (f.kind) {
    case StepFailure::Kind::Missing:
        return prefix + QStringLiteral(", valeur manquante : ") + f.what + QStringLiteral(".");
    case StepFailure::Kind::NotNumeric:
        return prefix + QStringLiteral(", valeur non numérique : ") + f.what + QStringLiteral(" (« ") + f.text
               + QStringLiteral(" »).");
    case StepFailure::Kind::BadDate:
        break;
    }
    // BadDate falls through the switch to this message, which shows the failure's text (the typed
    // month and year) instead of a meaning.
    return prefix + QStringLiteral(", date du bulletin non valide : ") + f.text + QStringLiteral(".");
}

} // namespace tv::compute::steps
