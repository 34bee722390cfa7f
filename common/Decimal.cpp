#include "common/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tv {

namespace {

using Raw = Decimal::Raw;
using URaw = unsigned __int128;

constexpr URaw kUnit = static_cast<URaw>(Decimal::unit());

// Subtracting from zero in unsigned arithmetic gives the magnitude even of the most negative Raw,
// whose signed negation would overflow.
URaw magnitude(Raw v) { return v < 0 ? URaw(0) - URaw(v) : URaw(v); }

Raw signedResult(URaw mag, bool negative) {
    if (mag > URaw(~URaw(0) >> 1)) throw std::overflow_error("Dépassement de capacité");
    return negative ? -Raw(mag) : Raw(mag);
}

URaw checkedMul(URaw a, URaw b) {
    URaw r;
    if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("Dépassement de capacité");
    return r;
}

URaw checkedAdd(URaw a, URaw b) {
    URaw r;
    if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("Dépassement de capacité");
    return r;
}

// (r * 10) / den and (r * 10) % den for r < den, without forming r * 10, which could exceed 128 bits
// when den is a very large amount.
URaw timesTenOver(URaw &r, URaw den) {
    // Adds r ten times modulo den and counts each wrap: with r = 3 and den = 7 it ends with digit
    // 4 and r = 2, as 30 = 4 * 7 + 2.
    URaw digit = 0, acc = 0;
    for (int k = 0; k < 10; ++k) {
        if (acc >= den - r) { // acc + r >= den
            acc -= den - r;
            ++digit;
        } else {
            acc += r;
        }
    }
    r = acc;
    return digit;
}

// num / den with `digits` decimal digits after the quotient's units, the rest rounded half away from zero.
URaw divideRounded(URaw num, URaw den, int digits) {
    URaw q = num / den;
    URaw r = num % den;
    // Long division: each pass shifts q one decimal place and appends the next quotient digit,
    // keeping r below den.
    for (int i = 0; i < digits; ++i) q = checkedAdd(checkedMul(q, 10), timesTenOver(r, den));
    // Example: 2 / 3 with no extra digits gives q = 0 and r = 2; since 2 >= 3 - 2, q rounds up to
    // 1.
    if (r >= den - r) q = checkedAdd(q, 1); // r >= den / 2
    return q;
}

URaw pow10(int n) {
    URaw p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

std::string digitsOf(URaw v) {
    if (v == 0) return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

std::string format(Raw raw, int decimals, char separator, bool trimZeros) {
    bool negative = raw < 0;
    URaw mag = magnitude(raw);
    std::string whole = digitsOf(mag / kUnit);
    std::string frac = digitsOf(mag % kUnit);
    // Pads the fraction to all 12 digits: 0,05 has a raw fraction of 5 * 10^10, written
    // "50000000000", which becomes "050000000000".
    frac.insert(frac.begin(), Decimal::Scale - frac.size(), '0');
    frac.resize(std::size_t(std::max(decimals, 0)), '0');
    if (trimZeros)
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
    std::string text = whole;
    if (!frac.empty()) text += separator + frac;
    if (negative && mag != 0) text.insert(text.begin(), '-');
    return text;
}

} // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    URaw whole = 0, frac = 0;
    int fracDigits = 0, digits = 0;
    bool inFraction = false, roundUp = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ',' || c == '.') {
            if (inFraction) return std::nullopt;
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        ++digits;
        int d = c - '0';
        if (!inFraction) {
            if (__builtin_mul_overflow(whole, URaw(10), &whole) || __builtin_add_overflow(whole, URaw(d), &whole))
                return std::nullopt;
        } else if (fracDigits < Scale) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == Scale) {
            // Only the 13th fraction digit decides the rounding; later digits are still checked to
            // be digits but are otherwise dropped, so "0,0000000000004999" rounds down.
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (digits == 0) return std::nullopt;
    try {
        // The fraction read is scaled up to 12 digits: "1,5" gives frac = 5 and fracDigits = 1, so
        // 5 * 10^11 is added to 1 * 10^12.
        URaw mag = checkedAdd(checkedMul(whole, kUnit), frac * pow10(Scale - std::min(fracDigits, Scale)));
        if (roundUp) mag = checkedAdd(mag, 1);
        return fromRaw(signedResult(mag, negative));
    } catch (const std::overflow_error &) {
        return std::nullopt;
    }
}

Decimal Decimal::of(std::string_view text) {
    auto d = parse(text);
    if (!d) throw std::invalid_argument("Nombre invalide : " + std::string(text));
    return *d;
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw std::invalid_argument("Nombre invalide");
    // Below a tenth of the last kept digit the value rounds to zero; its fixed form could be hundreds
    // of digits long.
    if (std::fabs(value) < 1e-13) return Decimal();
    // Keeps the fixed text within buf; a magnitude under this bound but beyond the Raw range is
    // refused by parse and becomes overflow_error below.
    if (std::fabs(value) >= 1e27) throw std::overflow_error("Dépassement de capacité");
    char buf[64];
    // With no precision given, to_chars writes the shortest fixed text that reads back to the same
    // double.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc()) throw std::overflow_error("Dépassement de capacité");
    auto d = parse(std::string_view(buf, res.ptr - buf));
    if (!d) throw std::overflow_error("Dépassement de capacité");
    return *d;
}

double Decimal::toDouble() const {
    double d = 0;
    std::string text = toInvariantText();
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

Decimal Decimal::operator+(Decimal o) const {
    Raw r;
    if (__builtin_add_overflow(raw_, o.raw_, &r)) throw std::overflow_error("Dépassement de capacité");
    return fromRaw(r);
}

Decimal Decimal::operator-(Decimal o) const {
    Raw r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r)) throw std::overflow_error("Dépassement de capacité");
    return fromRaw(r);
}

Decimal Decimal::operator*(Decimal o) const {
    bool negative = (raw_ < 0) != (o.raw_ < 0);
    URaw a = magnitude(raw_), b = magnitude(o.raw_);
    // With a = aw * unit + af and b = bw * unit + bf, a * b / unit is
    // aw * bw * unit + aw * bf + af * bw + af * bf / unit: only the last term has digits to round, and
    // no term is larger than the result, so a product that fits never overflows on the way.
    URaw aw = a / kUnit, af = a % kUnit, bw = b / kUnit, bf = b % kUnit;
    URaw mag = checkedMul(checkedMul(aw, bw), kUnit);
    mag = checkedAdd(mag, checkedMul(aw, bf));
    mag = checkedAdd(mag, checkedMul(af, bw));
    // af and bf are each below 10^12, so their product stays under 10^24 and needs no overflow
    // check.
    mag = checkedAdd(mag, divideRounded(af * bf, kUnit, 0));
    return fromRaw(signedResult(mag, negative));
}

Decimal Decimal::operator/(Decimal o) const {
    if (o.raw_ == 0) throw std::domain_error("Division par zéro");
    bool negative = (raw_ < 0) != (o.raw_ < 0);
    // Dividing the raw magnitudes gives the plain ratio; the 12 extra digits turn it back into a
    // raw count: 1 / 3 gives 333333333333, that is 0,333333333333.
    URaw mag = divideRounded(magnitude(raw_), magnitude(o.raw_), Scale);
    return fromRaw(signedResult(mag, negative));
}

Decimal Decimal::rounded(int decimals) const {
    if (decimals >= Scale) return *this;
    URaw step = pow10(Scale - decimals);
    // Example: rounded(2) of 2,675 divides its magnitude by step = 10^10 to get 267,5, rounds that
    // to 268 and multiplies back to exactly 2,68.
    URaw mag = divideRounded(magnitude(raw_), step, 0) * step;
    return fromRaw(signedResult(mag, raw_ < 0));
}

Decimal Decimal::truncated(int decimals) const {
    if (decimals >= Scale) return *this;
    URaw step = pow10(Scale - decimals);
    URaw mag = magnitude(raw_) / step * step;
    return fromRaw(signedResult(mag, raw_ < 0));
}

Decimal Decimal::floor() const {
    Decimal t = truncated(0);
    // Only a negative value that lost digits moves down: -2,5 truncates to -2 and floors to -3,
    // while 2,5 stays 2.
    return (raw_ < 0 && t.raw_ != raw_) ? t - Decimal(1) : t;
}

long long Decimal::toLongLong() const {
    Raw whole = raw_ / unit();
    if (whole > Raw(INT64_MAX) || whole < Raw(INT64_MIN)) throw std::overflow_error("Dépassement de capacité");
    return static_cast<long long>(whole);
}

std::string Decimal::toText(int decimals) const {
    // Rounding first lets format simply cut the fraction, and turns a value like -0,001 into 0, so
    // "-0,00" is never written.
    return format(rounded(decimals).raw_, decimals, ',', false);
}

std::string Decimal::toShortText() const { return format(raw_, Scale, ',', true); }

std::string Decimal::toInvariantText() const { return format(raw_, Scale, '.', true); }

} // namespace tv
