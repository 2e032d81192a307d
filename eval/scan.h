#pragma once
// Reading and writing numerals inside expression texts. Every text handled
// here is well-formed UTF-8 (text/utf8.h); all scans step over ASCII bytes
// only, and since no byte of a multi-byte UTF-8 character is ASCII, a match
// can never start inside "×", "÷", "π" or "√".

#include <cstddef>
#include <string>
#include <string_view>

namespace verimo::eval {

// "+", "-", "*" and "/": the characters that may stand where an operand is
// missing.
bool isOperatorChar(char c);

// Characters that would continue a numeral written next to them, so that the
// written value would merge with its neighbour into a different number.
bool joinsNumeral(char c);

// End of the longest numeral that starts at `from` (digits with at most one
// point, at least one digit, an optional exponent "e"/"E" with an optional
// sign and digits), with a leading sign when `signAllowed`. Returns `from`
// when no numeral starts there.
std::size_t numeralEnd(std::string_view text, std::size_t from, bool signAllowed);

// Start of the longest unsigned numeral that ends right before `end`, an
// exponent part such as "e+32" included. Returns `end` when none ends there.
std::size_t numeralStartBefore(std::string_view text, std::size_t end);

// The double nearest to a numeral accepted by numeralEnd; out-of-range
// magnitudes become infinity or zero.
double numeralValue(std::string_view numeral);

// The shortest text that reads back as the same double, "-0" for the
// negative zero; "inf", "-inf" and "nan" (texts that are no numerals) for
// the values that are no numbers.
std::string numeral(double x);

// numeral(x), in parentheses when it begins with "-" (the negative zero
// included), so that a computed value can stand after any operator without
// forming "--" or "+-" chains.
std::string placedNumeral(double x);

// The "%.13g" text of x: 13 significant digits, trailing zeros dropped.
std::string numeral13(double x);

} // namespace verimo::eval
