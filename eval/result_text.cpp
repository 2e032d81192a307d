// The result text of a value, and its nearest double.

#include "eval/values.h"

#include <cmath>
#include <limits>

namespace verimo::eval {

namespace {

constexpr int shownDigits = 15;

// The first 15 significant digits of a non-zero small rational, rounded once,
// half away from zero, and the decimal exponent of the first, in 128-bit
// integers; false when the scaling would not fit them (orders far from 1).
bool roundedSmallDigits(const SmallRational& s, std::string& digits, long long& exponent) {
    using U128 = unsigned __int128;
    const U128 n = magnitude(s.num);
    const U128 d = static_cast<U128>(s.den);
    const U128 low = static_cast<U128>(powersOfTen[shownDigits - 1]);
    const U128 high = low * 10;
    // The doubles give only an estimate of the exponent, which may be one off near a power of ten;
    // the loop below corrects it. The value must not be zero, since its logarithm has no finite
    // floor.
    exponent = static_cast<long long>(
        std::floor(std::log10(static_cast<double>(n) / static_cast<double>(d))));
    for (int attempt = 0; attempt < 3; ++attempt) {
        // n < 2^63 and 10^18 < 2^60, so the scaled parts stay below 2^123.
        const long long shift = shownDigits - 1 - exponent;
        // Scaling by 10^shift leaves 15 digits before the point. For 1/3 the exponent is -1 and
        // the shift 15, so the quotient is 333333333333333, remainder 1. An exponent below -4
        // needs a shift past 18 and is left to the caller's exact route.
        if (shift > 18 || shift < -18)
            return false;
        const U128 power = static_cast<U128>(powersOfTen[shift < 0 ? -shift : shift]);
        const U128 dividend = shift >= 0 ? n * power : n;
        const U128 divisor = shift >= 0 ? d : d * power;
        U128 quotient = dividend / divisor;
        const U128 remainder = dividend % divisor;
        // Fewer than 15 digits means the estimate was too high, more than 15 that it was too low.
        // The division is then redone from the exact parts, so nothing is rounded before the final
        // attempt.
        if (quotient < low) {
            --exponent;
            continue;
        }
        if (quotient >= high) {
            ++exponent;
            continue;
        }
        if (2 * remainder >= divisor)
            ++quotient;
        // Rounding can carry into a sixteenth digit: 1999999999999999/2 rounds to 10^15, which is
        // stored as 10^14 with the exponent raised from 14 to 15, and so prints as 1E+15.
        if (quotient == high) {
            quotient = low;
            ++exponent;
        }
        digits = std::to_string(static_cast<std::uint64_t>(quotient));
        return true;
    }
    return false;
}

// The exponent is that of the first digit: "125" gives 0.00125 for -3, 12.5 for 1 and 12500 for 4.
// The last case puts back zeros that resultText trimmed.
std::string plainText(const std::string& digits, long long exponent) {
    std::string text;
    if (exponent < 0) {
        text = "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return digits + std::string(whole - digits.size(), '0');
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

// The exponent has a sign and at least two digits: "15" with 20 gives 1.5E+20, and "1" with -8
// gives 1E-08.
std::string exponentText(const std::string& digits, long long exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1)
        text += "." + digits.substr(1);
    text += exponent < 0 ? "E-" : "E+";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    if (magnitude.size() < 2)
        text += '0';
    return text + magnitude;
}

} // namespace

std::string resultText(const Number& number) {
    if (number.special == Number::Special::NaN)
        return "NaN";
    if (number.special == Number::Special::Infinity)
        return number.negative ? "-Infinity" : "Infinity";
    if (isZero(number))
        return "0";
    const bool negative = signBit(number);
    std::string digits;
    long long exponent = 0;
    if (!number.big) {
        // A whole number of at most 15 digits is its own text.
        const SmallRational& s = number.small;
        // 10^15 itself is excluded because it has 16 digits and must take the exponent form below.
        if (s.den == 1 && magnitude(s.num) < 1'000'000'000'000'000ULL)
            return std::to_string(s.num);
    }
    if (number.big) {
        roundedBigDigits(*number.big, shownDigits, digits, exponent);
    } else if (!roundedSmallDigits(number.small, digits, exponent)) {
        // Orders far from 1 scale beyond 128 bits: the exact division.
        Number big = exactRational(number.small);
        roundedBigDigits(*big.big, shownDigits, digits, exponent);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The bounds apply to the exponent after rounding: 10^-7 is still written as 0.0000001, while
    // 10^-8 becomes 1E-08.
    const bool plain = exponent >= -7 && exponent < 15;
    const std::string text = plain ? plainText(digits, exponent) : exponentText(digits, exponent);
    return negative ? "-" + text : text;
}

double toDouble(const Number& number) {
    if (number.special == Number::Special::NaN)
        return std::numeric_limits<double>::quiet_NaN();
    if (number.special == Number::Special::Infinity)
        return number.negative ? -HUGE_VAL : HUGE_VAL;
    // An integer numerator cannot hold a minus zero, so the sign comes from the separate flag.
    if (isZero(number))
        return number.negative ? -0.0 : 0.0;
    const bool negative = signBit(number);
    if (!number.big && number.small.den == 1)
        return static_cast<double>(number.small.num);
    double result = 0;
    if (number.big) {
        result = bigMagnitudeToDouble(*number.big);
    } else {
        // The fraction is converted from its exact form; dividing two doubles could round the
        // numerator, the denominator and the quotient in turn.
        Number big = exactRational(number.small);
        result = bigMagnitudeToDouble(*big.big);
    }
    return negative ? -result : result;
}

} // namespace verimo::eval
