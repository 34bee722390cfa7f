#pragma once
// Exact decimal numbers for money, hours, rates and factors.
//
// A value is a 128-bit integer counting 10^-12 units. Sums and differences are exact; a product or a
// quotient keeps 12 fraction digits, the digits beyond the twelfth rounded half away from zero.
// Nothing else rounds: texts with two or three decimals are made by rounded()/toText().

// The meta-object compiler cannot read the standard <compare> header nor the three-way comparison:
// they are hidden from it, so a window header may include this one before its Qt headers.
#ifndef Q_MOC_RUN
#include <compare>
#endif
#include <optional>
#include <string>
#include <string_view>

namespace tv {

class Decimal {
public:
    using Raw = __int128;
    static constexpr int Scale = 12;

    constexpr Decimal() = default;
    Decimal(int value) : raw_(Raw(value) * unit()) {}           // NOLINT: an integer is a decimal
    Decimal(long long value) : raw_(Raw(value) * unit()) {}     // NOLINT
    static constexpr Decimal fromRaw(Raw raw) { Decimal d; d.raw_ = raw; return d; }

    // Text with a decimal comma or a period, an optional sign and blanks around it ("151,67", "-0.5",
    // "12"). No thousands separator, no exponent. Empty or anything else: nullopt.
    // More than 12 fraction digits are rounded half away from zero.
    static std::optional<Decimal> parse(std::string_view text);
    // Parses text known to be a number (a constant of the program); throws std::invalid_argument.
    static Decimal of(std::string_view text);
    // A number read from the data base (SQLite REAL): its shortest round-trip decimal form, so a
    // stored 12.5 or 0.97 comes back exactly. A value below 1e-13 gives 0; throws std::overflow_error
    // beyond the range of a Decimal and std::invalid_argument for an infinite or NaN value.
    static Decimal fromDouble(double value);
    // Only for storing a number in the data base.
    double toDouble() const;

    Raw raw() const { return raw_; }
    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }

    Decimal operator-() const { return fromRaw(-raw_); }
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const;   // throws std::domain_error on division by zero
    Decimal &operator+=(Decimal o) { return *this = *this + o; }
    Decimal &operator-=(Decimal o) { return *this = *this - o; }
    Decimal &operator*=(Decimal o) { return *this = *this * o; }
    Decimal &operator/=(Decimal o) { return *this = *this / o; }
#ifndef Q_MOC_RUN
    auto operator<=>(const Decimal &) const = default;
#endif
    bool operator==(const Decimal &) const = default;

    // Rounded half away from zero to `decimals` fraction digits (0 to 12).
    Decimal rounded(int decimals) const;
    // Fraction digits dropped (toward zero), like VB's Fix.
    Decimal truncated(int decimals = 0) const;
    // Largest whole number not above the value, like VB's Int.
    Decimal floor() const;
    // Whole part toward zero.
    long long toLongLong() const;

    // Text rounded half away from zero to exactly `decimals` digits, decimal comma, "-" for a negative
    // value that does not round to zero: toText(2) of 1352.0345 is "1352,03".
    std::string toText(int decimals) const;
    // Shortest text: no trailing zeros, decimal comma only when there are fraction digits ("8,7", "10").
    std::string toShortText() const;
    // The same with a period (settings files, data-base text).
    std::string toInvariantText() const;

    static constexpr Raw unit() {
        Raw u = 1;
        for (int i = 0; i < Scale; ++i) u *= 10;
        return u;
    }

private:
    Raw raw_ = 0;
};

} // namespace tv
