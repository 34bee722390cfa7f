#pragma once
// The small operations every step of the payslip computation is made of: reading a control's text
// as a number, writing an amount with two decimals, re-writing a typed rate or amount, and the stop
// of a computation on a text that is no number.

#include "common/Decimal.h"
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
// A rate re-written with three decimals when three or more were typed, else two.
QString reformatRate(const QString &text);

// Francs, two blanks, a slash, two blanks, and the same amount in euros: "5000,00  /  762,25".
QString twoAmounts(const Decimal &francs);

// "(+10%)", "(+12,5%)" for the overtime surcharge.
QString surchargeText(const Decimal &tauxMajoration);

// The leading whole number of a text, as VB's Val reads a year: "2004" gives 2004, "" gives 0.
int leadingNumber(const QString &text);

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
