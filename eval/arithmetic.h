#pragma once
// The arithmetic evaluator: ECMAScript's arithmetic expressions (decimal
// numerals, binary "+", "-", "*", "/", unary signs, parentheses) computed on
// exact rationals.
//
// Number model:
// - Every numeral is read as its exact decimal value (fraction, exponent and
//   leading zeros included), and "+", "-", "*" and "/" are exact. The only
//   rounding is that of the result text: the exact value rounded once to 15
//   significant digits, halves away from zero.
// - Exactness is bounded so that no text can cost seconds or gigabytes: a
//   value stays exact while its numerator and denominator both have at most
//   exactDigits decimal digits (values.h). A value that would pass the bound
//   is carried on in a binary float of floatBits bits (MPFR, rounding to the
//   nearest), and so is everything computed from it; its result text is
//   rounded from that float.
// - Magnitudes are bounded too: a result of a decimal order above maxOrder
//   becomes an infinity, one below minOrder a (signed) zero; a numeral above
//   maxOrder is no number at all.
// - Infinities, NaN and the sign of zero follow ECMAScript's doubles.
// The translation computes powers, roots, factorials and the functions in
// doubles and writes each value as the shortest text that reads back as that
// double; the evaluator takes that text at its exact decimal value.
//
// The files: parser.cpp reads numerals and expressions, values.cpp holds
// the exact and float values (the one file that calls GMP and MPFR),
// result_text.cpp writes the result text.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace verimo::eval {

// A rational whose parts fit 64 bits, the usual case: reduced, den > 0, and
// num never the most negative value, so that negation cannot overflow.
struct SmallRational {
    std::int64_t num = 0;
    std::int64_t den = 1;
};

// A value that does not fit a SmallRational: a rational of GMP within the
// exact bound or a binary float of MPFR past it. Its type is known only to
// values.cpp, so no header of the engine includes GMP or MPFR.
class BigValue;

struct BigValueDeleter {
    void operator()(BigValue* big) const noexcept;
};

// A value of the evaluator. A finite value is a small rational, or the big
// value when `big` is set; every zero is the small rational 0, its sign kept
// in `negative`, which also gives the sign of an infinity.
struct Number {
    enum class Special : std::uint8_t { None, Infinity, NaN };
    Special special = Special::None;
    bool negative = false;
    SmallRational small;
    std::unique_ptr<BigValue, BigValueDeleter> big;

    Number() = default;
    Number(const Number& other);
    Number& operator=(const Number& other);
    Number(Number&&) noexcept = default;
    Number& operator=(Number&&) noexcept = default;
    ~Number() = default;
};

// The value of an arithmetic expression, or nothing when the text is not one.
// Parentheses and signs may nest to any depth. Never throws.
std::optional<Number> computeArithmetic(std::string_view expression);

// The result text of a value: 15 significant digits rounded half away from
// zero, trailing zeros dropped, plain decimal for magnitudes from 1e-7 up to
// but not including 1e15, otherwise exponent form with a capital "E";
// "Infinity", "-Infinity", "NaN"; "0" for both zeros.
std::string resultText(const Number& number);

// The double nearest to a value.
double toDouble(const Number& number);

} // namespace verimo::eval
