/*
 * Finds where numerals begin and end in a text, and converts between numerals and doubles. The
 * forward and backward scans report that there is no numeral by returning the position they were
 * given, so callers compare the result with it. Reading strips the sign first and settles
 * out-of-range magnitudes itself. Writing has two precisions: one that reads back to the same
 * double, and one of 13 digits for comparing values that differ only by rounding noise.
 */
#include "eval/scan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace verimo::eval {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Start of the longest run of digits with at most one point (at least one
// digit) that ends right before `end`; `end` when there is none.
std::size_t mantissaStartBefore(std::string_view text, std::size_t end) {
    std::size_t start = end;
    bool point = false;
    bool digit = false;
    while (start > 0) {
        const char c = text[start - 1];
        if (isDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // A second point ends the run: before the end of "1.2.3" it is "2.3".
            break;
        }
        --start;
    }
    return digit ? start : end;
}

// Decimal exponent of the first significant digit of a numeral, exponent
// part included (saturated far beyond any double's range). Only extreme
// magnitudes need it, to tell an overflow from an underflow.
long long decimalOrder(std::string_view numeral) {
    const std::size_t mark = numeral.find_first_of("eE");
    const std::string_view mantissa = numeral.substr(0, mark);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    // A mantissa without a point counts as having one at its end: "250" has order 2, and "0.05"
    // has order -2.
    long long order = first < point ? static_cast<long long>(point - first) - 1
                                    : -static_cast<long long>(first - point);
    if (mark != std::string_view::npos) {
        std::string_view exponent = numeral.substr(mark + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.remove_prefix(1);
        long long value = 0;
        // The cap is applied at each digit, so an exponent of any length cannot overflow the sum.
        for (const char c : exponent)
            value = std::min(value * 10 + (c - '0'), 1000000000LL);
        order += negative ? -value : value;
    }
    return order;
}

std::string shortest(double x, std::chars_format format, int precision) {
    char buffer[64];
    // A negative precision selects the overload that writes the fewest digits that read back to
    // the same double; the format is then ignored.
    const auto result = precision < 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, x)
                            : std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
    return std::string(buffer, result.ptr);
}

} // namespace

bool isOperatorChar(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/';
}

bool joinsNumeral(char c) {
    return isDigit(c) || c == '.' || c == 'e' || c == 'E';
}

std::size_t numeralEnd(std::string_view text, std::size_t from, bool signAllowed) {
    const std::size_t n = text.size();
    std::size_t i = from;
    if (signAllowed && i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    // "5." and ".5" are both numerals, but a lone point is not: the point is taken only when a
    // digit stands on either side.
    if (i < n && text[i] == '.') {
        std::size_t j = i + 1;
        while (j < n && isDigit(text[j])) {
            ++j;
            ++digits;
        }
        if (digits > 0)
            i = j;
    }
    if (digits == 0)
        return from;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t k = j;
        while (k < n && isDigit(text[k]))
            ++k;
        // The mark and its sign belong to the numeral only when a digit follows; "2e+" ends after
        // the "2".
        if (k > j)
            i = k;
    }
    return i;
}

std::size_t numeralStartBefore(std::string_view text, std::size_t end) {
    std::size_t digitsStart = end;
    while (digitsStart > 0 && isDigit(text[digitsStart - 1]))
        --digitsStart;
    // The digits may be an exponent, so the scan looks past a sign and a mark for a mantissa:
    // "1.5e-3" starts at the "1". In "2-3" no mark precedes the sign, so the numeral is just "3".
    // A leading sign is never included.
    if (digitsStart < end) {
        std::size_t mark = digitsStart;
        if (mark > 0 && (text[mark - 1] == '+' || text[mark - 1] == '-'))
            --mark;
        if (mark > 0 && (text[mark - 1] == 'e' || text[mark - 1] == 'E')) {
            const std::size_t start = mantissaStartBefore(text, mark - 1);
            if (start < mark - 1)
                return start;
        }
    }
    return mantissaStartBefore(text, end);
}

double numeralValue(std::string_view numeral) {
    bool negative = false;
    // from_chars does not accept a leading "+", so signs are handled here. Negating at the end
    // also makes "-0" a negative zero.
    if (!numeral.empty() && (numeral.front() == '+' || numeral.front() == '-')) {
        negative = numeral.front() == '-';
        numeral.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(numeral.data(), numeral.data() + numeral.size(), value);
    // from_chars leaves the value untouched when out of range, so the order decides: "1e400"
    // becomes infinity and "1e-400" becomes zero.
    if (result.ec == std::errc::result_out_of_range)
        value = decimalOrder(numeral) > 0 ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

std::string numeral(double x) {
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";
    // A computed zero keeps its sign, as "%.13g" writes it: 1/-0 is -Infinity.
    if (x == 0)
        return std::signbit(x) ? "-0" : "0";
    return shortest(x, std::chars_format::general, -1);
}

// The parentheses keep a minus sign from meeting an operator before it: "3-" followed by "-5"
// would form "--", which the parser rejects.
std::string placedNumeral(double x) {
    std::string text = numeral(x);
    return text.front() == '-' ? "(" + text + ")" : text;
}

// Doubles that differ only past the 13th significant digit give the same text: 0.1 + 0.2 is
// written as 0.3. The search in commonLogarithm relies on this to recognise a matching power.
std::string numeral13(double x) {
    return shortest(x, std::chars_format::general, 13);
}

} // namespace verimo::eval
