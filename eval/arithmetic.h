#pragma once
// The arithmetic evaluator: ECMAScript's arithmetic expressions computed in
// exact decimal with 50 significant digits.

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace verimo::eval {

using Decimal = boost::multiprecision::cpp_dec_float_50;

// A value of the evaluator. The decimal type has no negative zero, so the
// sign of a zero is kept beside it: it decides the sign of an infinity that a
// division by that zero gives, as in ECMAScript.
struct Number {
    Decimal value;
    bool negativeZero = false;
};

// The value of an arithmetic expression, or nothing when the text is not one
// (or nests deeper than the evaluator allows). Never throws.
std::optional<Number> computeArithmetic(std::string_view expression);

// The result text of a value: 15 significant digits rounded half away from
// zero, plain decimal for magnitudes from 1e-7 up to but not including 1e15,
// otherwise exponent form with a capital "E"; "Infinity", "-Infinity", "NaN".
std::string resultText(const Number& number);

// The double nearest to a value.
double toDouble(const Number& number);

} // namespace verimo::eval
