#pragma once
// The values of the evaluator and ECMAScript's operations on them, for
// parser.cpp and result_text.cpp. The big values' digits and doubles come
// from values.cpp too, the one file that calls GMP and MPFR.

#include "eval/arithmetic.h"

#include <cstdint>
#include <string>

namespace verimo::eval {

// Values with numerator and denominator of at most this many decimal digits
// are kept exact.
inline constexpr int exactDigits = 2000;
// Precision of the float that carries values past the exact bound.
inline constexpr int floatBits = 320;
// Decimal orders beyond which a value is an infinity or a zero.
inline constexpr long long maxOrder = 67108864;
inline constexpr long long minOrder = -67108864;

inline constexpr std::int64_t powersOfTen[] = {1,
                                               10,
                                               100,
                                               1000,
                                               10000,
                                               100000,
                                               1000000,
                                               10000000,
                                               100000000,
                                               1000000000,
                                               10000000000,
                                               100000000000,
                                               1000000000000,
                                               10000000000000,
                                               100000000000000,
                                               1000000000000000,
                                               10000000000000000,
                                               100000000000000000,
                                               1000000000000000000};

using Int128 = __int128;

// |x| for an x that fits 64 bits.
inline std::uint64_t magnitude(Int128 x) {
    return static_cast<std::uint64_t>(x < 0 ? -x : x);
}

Number zero(bool negative);
Number special(Number::Special kind, bool negative = false);
bool isZero(const Number& n);
// The sign bit: that of the value, of the zero or of the infinity.
bool signBit(const Number& n);

// ECMAScript's operations, rounded only where a result passes the exact
// bound.
Number negate(Number a);
Number add(const Number& a, const Number& b);
Number multiply(const Number& a, const Number& b);
Number divide(const Number& a, const Number& b);

// digits × 10^scale, exactly: `digits` are significant decimal digits
// without leading zeros, and the value lies within the exact bound.
Number exactNumeral(const std::string& digits, long long scale);
// The float nearest to digits × 10^scale (past the exact bound), an
// infinity or a zero beyond the order bounds.
Number floatNumeral(const std::string& digits, long long scale);

// A small rational held as a big one, for the digits and doubles whose
// scaling passes 128 bits.
Number exactRational(const SmallRational& s);

// The first `count` significant digits of a big value's magnitude, rounded
// once, half away from zero, and the decimal exponent of the first.
void roundedBigDigits(const BigValue& big, int count, std::string& digits, long long& exponent);
// The double nearest to a big value's magnitude.
double bigMagnitudeToDouble(const BigValue& big);

} // namespace verimo::eval
