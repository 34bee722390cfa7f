/*
 * Implements ExactAmount, a decimal held as an integer mantissa m_ and a count of fraction digits
 * s_, with the value m_ × 10^-s_. Each constructor normalizes the value, and addition,
 * multiplication and shifting keep every digit until a Raw mantissa would overflow or the scale
 * would pass kMaxDigits. Only then does withOneDigitLess round away the last digit; at scale 0 it
 * throws overflow_error, which runSteps reports as an overflow. Results leave through rounded,
 * toDecimal or quotient, and twoAmounts writes francs with their euro equivalent.
 */
#include "tavelin/compute/ExactAmount.h"

#include "common/FrenchText.h"
#include "tavelin/compute/Bulletin.h"

#include <stdexcept>

namespace tv::compute {

namespace {

using Raw = ExactAmount::Raw;

// Largest power of ten the mantissa may be multiplied or divided by.
constexpr int kMaxDigits = 36;

Raw pow10(int n) {
    Raw p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Raw magnitude(Raw v) { return v < 0 ? -v : v; }

// num / den rounded half away from zero (den > 0).
Raw divideRounded(Raw num, Raw den) {
    // Integer division truncates toward zero, so the remainder is compared with what is left of
    // the divisor: 25/10 gives q 2 and r 5, and 5 >= 5 rounds to 3, while -25/10 rounds to -3.
    const Raw q = num / den;
    const Raw r = magnitude(num % den);
    if (r >= den - r)
        return num < 0 ? q - 1 : q + 1;
    return q;
}

bool multiplyFits(Raw a, Raw b, Raw &out) { return !__builtin_mul_overflow(a, b, &out); }

} // namespace

ExactAmount::ExactAmount(const Decimal &value) : ExactAmount(value.raw(), Decimal::Scale) {}

ExactAmount::ExactAmount(Raw mantissa, int scale) : m_(mantissa), s_(scale) { *this = normalized(); }

ExactAmount ExactAmount::normalized() const {
    ExactAmount r;
    r.m_ = m_;
    r.s_ = s_;
    // Dropping trailing zeros keeps scales as small as possible, which keeps later alignments and
    // products within Raw; zero always ends with scale 0.
    while (r.s_ > 0 && r.m_ % 10 == 0) {
        r.m_ /= 10;
        --r.s_;
    }
    if (r.m_ == 0)
        r.s_ = 0;
    return r;
}

// Only when a mantissa would no longer fit: the last digit is rounded away.
ExactAmount ExactAmount::withOneDigitLess() const {
    if (s_ == 0)
        throw std::overflow_error("amount too large");
    return ExactAmount(divideRounded(m_, 10), s_ - 1);
}

ExactAmount ExactAmount::operator+(const ExactAmount &o) const {
    ExactAmount a = *this, b = o;
    for (;;) {
        // The operand with more fraction digits sets the scale, and the other is multiplied up to
        // it: 1.5 (15, 1) plus 2.25 (225, 2) becomes 150 + 225 = 375 at scale 2. If the alignment
        // or the sum overflows, one digit of the finer operand is rounded off and the loop
        // retries.
        ExactAmount &fine = a.s_ >= b.s_ ? a : b;
        const ExactAmount &coarse = a.s_ >= b.s_ ? b : a;
        Raw aligned = 0, sum = 0;
        if (fine.s_ - coarse.s_ <= kMaxDigits && multiplyFits(coarse.m_, pow10(fine.s_ - coarse.s_), aligned)
            && !__builtin_add_overflow(fine.m_, aligned, &sum))
            return ExactAmount(sum, fine.s_);
        fine = fine.withOneDigitLess();
    }
}

ExactAmount ExactAmount::operator-(const ExactAmount &o) const {
    ExactAmount negated = o;
    negated.m_ = -negated.m_;
    return *this + negated;
}

ExactAmount ExactAmount::operator*(const ExactAmount &o) const {
    ExactAmount a = *this, b = o;
    for (;;) {
        Raw product = 0;
        if (a.s_ + b.s_ <= kMaxDigits && multiplyFits(a.m_, b.m_, product))
            return ExactAmount(product, a.s_ + b.s_);
        // On each retry, the operand with more fraction digits loses one digit.
        if (a.s_ >= b.s_)
            a = a.withOneDigitLess();
        else
            b = b.withOneDigitLess();
    }
}

ExactAmount ExactAmount::shifted(int n) const {
    ExactAmount r = *this;
    r.s_ += n;
    // Raising the scale divides by 10^n without any arithmetic, so shifted(2) turns a percentage
    // into a fraction.
    while (r.s_ > kMaxDigits)
        r = r.withOneDigitLess();
    return r.normalized();
}

Decimal ExactAmount::rounded(int decimals) const {
    if (s_ <= decimals)
        return Decimal::fromRaw(m_ * pow10(Decimal::Scale - s_));
    return Decimal::fromRaw(divideRounded(m_, pow10(s_ - decimals)) * pow10(Decimal::Scale - decimals));
}

Decimal ExactAmount::quotientRounded(const Decimal &divisor, int decimals) const {
    return quotient(divisor, decimals, true);
}

Decimal ExactAmount::quotientTruncated(const Decimal &divisor) const {
    return quotient(divisor, Decimal::Scale, false);
}

Decimal ExactAmount::quotient(const Decimal &divisor, int decimals, bool roundHalfAway) const {
    if (divisor.isZero())
        throw std::domain_error("division by zero");
    // value / divisor x 10^decimals = m x 10^(12 + decimals - s) / raw(divisor)
    ExactAmount a = *this;
    Raw den = divisor.raw();
    // A negative divisor is made positive by moving its sign onto the mantissa, so that
    // divideRounded always gets den > 0.
    if (den < 0) {
        den = -den;
        a.m_ = -a.m_;
    }
    for (;;) {
        // e is the power of ten the mantissa needs. When e is negative, it is applied to the
        // divisor instead; if neither fits, the amount loses a digit and the loop retries.
        const int e = Decimal::Scale + decimals - a.s_;
        Raw num = a.m_, scaledDen = den;
        if ((e >= 0 && multiplyFits(a.m_, pow10(e), num)) || (e < 0 && -e <= kMaxDigits
                                                               && multiplyFits(den, pow10(-e), scaledDen)))
            return Decimal::fromRaw((roundHalfAway ? divideRounded(num, scaledDen) : num / scaledDen)
                                    * pow10(Decimal::Scale - decimals));
        a = a.withOneDigitLess();
    }
}

Decimal ExactAmount::toDecimal() const {
    if (s_ <= Decimal::Scale)
        return Decimal::fromRaw(m_ * pow10(Decimal::Scale - s_));
    // Digits beyond Decimal::Scale are truncated toward zero here, not rounded.
    return Decimal::fromRaw(m_ / pow10(s_ - Decimal::Scale));
}

QString twoAmounts(const ExactAmount &francs) {
    // The euro side divides the exact francs by FrancsParEuro() and rounds once to the cent,
    // rather than converting the already-rounded francs.
    return formatAmount(francs.rounded(2), 2) + QStringLiteral("  /  ")
           + formatAmount(francs.quotientRounded(FrancsParEuro(), 2), 2);
}

} // namespace tv::compute
