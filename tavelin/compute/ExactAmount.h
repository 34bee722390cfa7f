#pragma once
// An exact decimal amount with as many fraction digits as its value needs.
//
// The payslips in francs carry their amounts from step to step without rounding: a contribution
// base with a monthly paid leave and a base share of 97,5 % already has 13 fraction digits, a CSG
// amount on it more than 20. Decimal keeps 12, which can move an amount lying a hair below half a
// centime onto the half and show it one centime too high. ExactAmount keeps every digit (up to what a
// 128-bit integer holds, far beyond any payslip) and rounds only when an amount is written.

#include "common/Decimal.h"

#include <QString>

namespace tv::compute {

class ExactAmount {
public:
    using Raw = __int128;

    ExactAmount() = default;
    ExactAmount(const Decimal &value);   // NOLINT: every Decimal is an exact amount

    ExactAmount operator+(const ExactAmount &o) const;
    ExactAmount operator-(const ExactAmount &o) const;
    ExactAmount operator*(const ExactAmount &o) const;
    ExactAmount &operator+=(const ExactAmount &o) { return *this = *this + o; }

    // Divided by 10 to the power `n` (a percentage is shifted by 2, a tenth by 1).
    ExactAmount shifted(int n) const;

    // Rounded half away from zero to `decimals` fraction digits (0 to 12).
    Decimal rounded(int decimals) const;
    // The value / `divisor`, rounded half away from zero to `decimals` fraction digits.
    Decimal quotientRounded(const Decimal &divisor, int decimals) const;
    // The value / `divisor` with its digits beyond the twelfth dropped (toward zero), which keeps the
    // cent of the exact quotient: 395,7149999999995... stays below the half centime.
    Decimal quotientTruncated(const Decimal &divisor) const;
    // The value with its digits beyond the twelfth dropped (toward zero): rounding it to the cent
    // later gives the same cent as rounding the exact value.
    Decimal toDecimal() const;

private:
    ExactAmount(Raw mantissa, int scale);
    ExactAmount normalized() const;
    ExactAmount withOneDigitLess() const;
    Decimal quotient(const Decimal &divisor, int decimals, bool roundHalfAway) const;

    Raw m_ = 0;     // the value is m_ / 10^s_
    int s_ = 0;
};

// The amount in francs, two blanks, a slash, two blanks and the same amount in euros, each rounded
// to the cent: "5000,00  /  762,25".
QString twoAmounts(const ExactAmount &francs);

} // namespace tv::compute
