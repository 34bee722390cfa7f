#pragma once
// The small operations every step of the payslip computation is made of: reading a control's text
// as a number, writing an amount with two decimals, re-writing a typed rate or amount, and the stop
// of a computation on a text that is no number.

#include "common/Decimal.h"
#include "tavelin/compute/ComputeState.h"
#include "tavelin/compute/PayslipInput.h"
#include "tavelin/compute/PayslipResult.h"

#include <QString>

#include <exception>
#include <optional>

namespace tv::compute::steps {

// A step stopped: the control (or field) whose text is no number, its meaning for the user and its
// text. Thrown inside a computation, turned into the result's Failure at its end.
struct StepFailure {
    enum class Kind { Missing, NotNumeric, BadDate };
    Kind kind;
    QString control;
    QString what;
    QString text;
};

// True for "" (and for blanks only).
bool isEmpty(const QString &text);

// The number of a text that must hold one; an empty text is missing.
Decimal required(const QString &text, const QString &control);
// The number of a text that counts 0 when empty.
Decimal zeroIfEmpty(const QString &text, const QString &control);
// A record number that must be there.
Decimal requiredField(const std::optional<Decimal> &value, const QString &control);

// What a control holds, in the user's words ("nombre d'heures travaillées" for TxtHeure).
QString meaning(const QString &control);
// "TxtP(3)".
QString indexed(const char *control, int i);

// The amount written with two decimals, decimal comma, rounded half away from zero.
QString F(const Decimal &value);
// The value that the text F(value) reads back.
Decimal cents(const Decimal &value);

// A box or label re-written with `decimals` decimals: an empty text stays empty, a text that is no
// number stays as it is (the step that needs its number then stops).
QString reformat(const QString &text, int decimals = 2);

// An allowance re-written with two decimals, "0,00" when empty.
QString allowanceText(const QString &text);

// "(+10%)", "(+12,5%)" for the overtime surcharge.
QString surchargeText(const Decimal &tauxMajoration);

// The leading whole number of a text, as VB's Val reads a year: "2004" gives 2004, "" gives 0.
int leadingNumber(const QString &text);

// The start of a payslip: the amounts of the contribution base back to 0, then the payslip's
// factors (an empty base share or SMIC keeps the one held; an empty surcharge or CSG base stops it).
void startPayslip(const PayslipInput &in, ComputeState &st);

// The pay as earned, to the cent as its labels show it.
struct PayAsEarned {
    Decimal heures;      // TxtHeure
    Decimal heuresS;     // TxtHeureS, 0 when empty
    Decimal anciennete;  // TxtAnciennete, 0 when empty
    Decimal montant;     // LblMontant: hours x hourly wage
    Decimal montantHS;   // LblMontantHS: overtime wage (as written) x overtime hours
    Decimal montantAnc;  // LblMontAnc: seniority percentage of the two
};

// Writes the base salary, the overtime wage, the overtime amount and the seniority bonus in that
// order, each rounded to the cent and used as written by the next; a box that is no number stops it
// with the earlier ones written. `out` is any result with those four members.
template <typename Result>
PayAsEarned payAsEarned(const PayslipInput &in, const Decimal &tauxMajorationHS, Result &out) {
    PayAsEarned pay;
    pay.heures = required(in.TxtHeure, QStringLiteral("TxtHeure"));
    const Decimal prix = required(in.TxtPrix, QStringLiteral("TxtPrix"));
    pay.montant = cents(pay.heures * prix);
    out.LblMontant = F(pay.montant);
    const Decimal prixS = cents(prix + prix * tauxMajorationHS);
    out.TxtPrixS = F(prixS);
    pay.heuresS = zeroIfEmpty(in.TxtHeureS, QStringLiteral("TxtHeureS"));
    pay.montantHS = cents(prixS * pay.heuresS);
    out.LblMontantHS = F(pay.montantHS);
    pay.anciennete = zeroIfEmpty(in.TxtAnciennete, QStringLiteral("TxtAnciennete"));
    pay.montantAnc = cents(pay.anciennete * (pay.montant + pay.montantHS) / Decimal(100));
    out.LblMontAnc = F(pay.montantAnc);
    return pay;
}

// The RDS, CSG and deductible CSG rates re-written with two decimals.
void rewriteCsgRates(const PayslipInput &in, PayslipResult &out);

// The amount of one contribution line, base x rate / 100 with the rate as shown, to the cent as
// written into the line's label; a line without a rate has its label emptied and counts 0. `box` and
// `i` name the rate box ("TxtP", 3) when its text is no number.
Decimal lineAmount(const Written &rate, const char *box, int i, const Decimal &base, Written &label);

// The words a failure of the payslip computation starts with, in either currency.
QString prefixeBulletin();

// The message of a failure, after the computation's own words ("Calcul du bulletin impossible").
QString failureMessage(const QString &prefix, const StepFailure &failure);

// Runs a computation body; a StepFailure or an arithmetic overflow becomes the result's Failure.
template <typename Body>
void runSteps(Failure &result, const QString &prefix, Body &&body) {
    try {
        body();
    } catch (const StepFailure &f) {
        result.error = failureMessage(prefix, f);
        result.errorControl = f.control;
    } catch (const std::exception &) {
        result.error = prefix + QStringLiteral(" : dépassement de capacité.");
    }
}

} // namespace tv::compute::steps
