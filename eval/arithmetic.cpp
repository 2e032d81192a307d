#include "eval/arithmetic.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace verimo::eval {

namespace {

namespace mp = boost::multiprecision;

// Parentheses and unary signs nest by recursion; this bound keeps a long run
// of "(" or "-" from exhausting the stack, far above any expression a person
// types.
constexpr int maxDepth = 256;

// Significant digits kept when a numeral is read; the decimal type holds
// fewer, so the digits dropped here could never show.
constexpr std::size_t maxNumeralDigits = 100;

constexpr long long maxOrder = std::numeric_limits<Decimal>::max_exponent10;
constexpr long long minOrder = std::numeric_limits<Decimal>::min_exponent10;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// 10^k, exact in the decimal type. Multiplying by it only moves the decimal
// point, so it scales a value without any rounding.
Decimal powerOfTen(long long k) {
    constexpr long long tableSpan = 64;
    static const auto table = [] {
        std::array<Decimal, 2 * tableSpan + 1> powers;
        for (long long i = -tableSpan; i <= tableSpan; ++i)
            powers[static_cast<std::size_t>(i + tableSpan)] =
                Decimal(("1e" + std::to_string(i)).c_str());
        return powers;
    }();
    if (k >= -tableSpan && k <= tableSpan)
        return table[static_cast<std::size_t>(k + tableSpan)];
    return Decimal(("1e" + std::to_string(k)).c_str());
}

bool isNegative(const Number& n) {
    return n.value.backend().isneg() || (n.value.is_zero() && n.negativeZero);
}

Number negate(const Number& a) {
    Number r = a;
    if (mp::isnan(a.value))
        return r;
    if (a.value.is_zero())
        r.negativeZero = !a.negativeZero;
    else
        r.value = -a.value;
    return r;
}

Number add(const Number& a, const Number& b) {
    Number r;
    r.value = a.value + b.value;
    // Only the sum of two negative zeros is a negative zero.
    r.negativeZero = r.value.is_zero() && a.value.is_zero() && b.value.is_zero() &&
                     a.negativeZero && b.negativeZero;
    return r;
}

Number multiply(const Number& a, const Number& b) {
    Number r;
    r.value = a.value * b.value;
    r.negativeZero = r.value.is_zero() && (isNegative(a) != isNegative(b));
    return r;
}

Number divide(const Number& a, const Number& b) {
    if (b.value.is_zero()) {
        Number r;
        if (a.value.is_zero() || mp::isnan(a.value))
            r.value = std::numeric_limits<Decimal>::quiet_NaN();
        else if (isNegative(a) != isNegative(b))
            r.value = -std::numeric_limits<Decimal>::infinity();
        else
            r.value = std::numeric_limits<Decimal>::infinity();
        return r;
    }
    Number r;
    r.value = a.value / b.value;
    r.negativeZero = r.value.is_zero() && (isNegative(a) != isNegative(b));
    return r;
}

// ECMAScript white space and line terminators, as UTF-8 byte sequences.
std::size_t spaceLength(std::string_view s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    if (c < 0xC2)
        return 0;
    static constexpr std::string_view wideSpaces[] = {"\u00A0", "\u1680", "\u2000", "\u2001", "\u2002",
                                                 "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
                                                 "\u2008", "\u2009", "\u200A", "\u2028", "\u2029",
                                                 "\u202F", "\u205F", "\u3000", "\uFEFF"};
    const std::string_view rest = s.substr(i);
    for (const std::string_view space : wideSpaces) {
        if (rest.starts_with(space))
            return space.size();
    }
    return 0;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Number> run() {
        Number value;
        if (!parseSum(value))
            return std::nullopt;
        skipSpace();
        if (pos_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    void skipSpace() {
        while (pos_ < text_.size()) {
            const std::size_t length = spaceLength(text_, pos_);
            if (length == 0)
                return;
            pos_ += length;
        }
    }

    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    // A "+" or "-" followed at once by the same character is the increment
    // or decrement token, which has no place in arithmetic.
    bool isDoubledSign() const { return pos_ + 1 < text_.size() && text_[pos_ + 1] == text_[pos_]; }

    bool parseSum(Number& out) {
        if (!parseProduct(out))
            return false;
        for (;;) {
            skipSpace();
            const char op = peek();
            if (op != '+' && op != '-')
                return true;
            if (isDoubledSign())
                return false;
            ++pos_;
            Number right;
            if (!parseProduct(right))
                return false;
            out = add(out, op == '+' ? right : negate(right));
        }
    }

    bool parseProduct(Number& out) {
        if (!parseUnary(out))
            return false;
        for (;;) {
            skipSpace();
            const char op = peek();
            if (op != '*' && op != '/')
                return true;
            ++pos_;
            Number right;
            if (!parseUnary(right))
                return false;
            out = op == '*' ? multiply(out, right) : divide(out, right);
        }
    }

    bool parseUnary(Number& out) {
        skipSpace();
        const char op = peek();
        if (op != '+' && op != '-')
            return parsePrimary(out);
        if (isDoubledSign() || ++depth_ > maxDepth)
            return false;
        ++pos_;
        Number operand;
        if (!parseUnary(operand))
            return false;
        --depth_;
        out = op == '-' ? negate(operand) : operand;
        return true;
    }

    bool parsePrimary(Number& out) {
        skipSpace();
        if (peek() == '(') {
            if (++depth_ > maxDepth)
                return false;
            ++pos_;
            if (!parseSum(out))
                return false;
            skipSpace();
            if (peek() != ')')
                return false;
            ++pos_;
            --depth_;
            return true;
        }
        return parseNumeral(out);
    }

    // A decimal numeral: digits with an optional fraction ("5." and ".5"
    // included) and an optional exponent. A leading zero does not make it
    // octal.
    bool parseNumeral(Number& out) {
        std::string digits;
        std::size_t intDigits = 0;
        while (isDigit(peek())) {
            digits += text_[pos_++];
            ++intDigits;
        }
        if (peek() == '.') {
            ++pos_;
            while (isDigit(peek()))
                digits += text_[pos_++];
        }
        if (digits.empty())
            return false;
        long long exponent = 0;
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            bool negative = false;
            if (peek() == '+' || peek() == '-')
                negative = text_[pos_++] == '-';
            if (!isDigit(peek()))
                return false;
            while (isDigit(peek()))
                exponent = std::min(exponent * 10 + (text_[pos_++] - '0'), 1'000'000'000'000LL);
            if (negative)
                exponent = -exponent;
        }
        return makeNumber(digits, intDigits, exponent, out);
    }

    static bool makeNumber(const std::string& digits, std::size_t intDigits, long long exponent,
                           Number& out) {
        const std::size_t first = digits.find_first_not_of('0');
        out = Number{};
        if (first == std::string::npos)
            return true;
        // Decimal exponent of the first significant digit.
        const long long order =
            static_cast<long long>(intDigits) - static_cast<long long>(first) - 1 + exponent;
        if (order > maxOrder)
            return false;
        if (order < minOrder)
            return true;
        // Up to 19 significant digits fit an unsigned 64-bit integer, the
        // fast and usual case; longer numerals go through the decimal
        // type's own reading.
        const std::size_t last = digits.find_last_not_of('0');
        const std::size_t count = last - first + 1;
        if (count <= 19) {
            unsigned long long mantissa = 0;
            for (std::size_t i = first; i <= last; ++i)
                mantissa = mantissa * 10 + static_cast<unsigned>(digits[i] - '0');
            out.value = Decimal(mantissa) * powerOfTen(order - static_cast<long long>(count - 1));
        } else {
            std::string text = "0.";
            text.append(digits, first, maxNumeralDigits);
            text += 'e';
            text += std::to_string(order + 1);
            out.value = Decimal(text.c_str());
        }
        return mp::isfinite(out.value);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

// The first `count` significant digits of a finite, non-zero value, rounded
// half away from zero, and the decimal exponent of the first of them. Only
// the next digit decides the rounding: the value is exact, so a 5 there
// means at least half a unit.
void roundedDigits(const Decimal& value, int count, std::string& digits, long long& exponent) {
    const Decimal magnitude = mp::abs(value);
    exponent = magnitude.backend().order();
    // The scale is applied in two halves: near the ends of the exponent
    // range a single power of ten would itself overflow.
    const long long scale = count - exponent;
    const Decimal scaled = magnitude * powerOfTen(scale / 2) * powerOfTen(scale - scale / 2);
    unsigned long long leading = scaled.backend().extract_unsigned_long_long();
    const unsigned next = static_cast<unsigned>(leading % 10);
    leading /= 10;
    if (next >= 5)
        ++leading;
    digits = std::to_string(leading);
    if (digits.size() > static_cast<std::size_t>(count)) {
        digits.pop_back();
        ++exponent;
    }
}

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

std::optional<Number> computeArithmetic(std::string_view expression) {
    try {
        return Parser(expression).run();
    } catch (...) {
        return std::nullopt;
    }
}

std::string resultText(const Number& number) {
    const Decimal& value = number.value;
    if (mp::isnan(value))
        return "NaN";
    if (mp::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value.is_zero())
        return "0";
    std::string digits;
    long long exponent = 0;
    roundedDigits(value, 15, digits, exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const bool plain = exponent >= -7 && exponent < 15;
    const std::string text = plain ? plainText(digits, exponent) : exponentText(digits, exponent);
    return value < 0 ? "-" + text : text;
}

double toDouble(const Number& number) {
    const Decimal& value = number.value;
    if (mp::isnan(value))
        return std::numeric_limits<double>::quiet_NaN();
    if (mp::isinf(value))
        return value < 0 ? -HUGE_VAL : HUGE_VAL;
    if (value.is_zero())
        return number.negativeZero ? -0.0 : 0.0;
    const std::string text = value.str(0, std::ios_base::scientific);
    double result = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) {
        const bool huge = text.find("e+") != std::string::npos;
        result = huge ? (value < 0 ? -HUGE_VAL : HUGE_VAL) : (value < 0 ? -0.0 : 0.0);
    }
    return result;
}

} // namespace verimo::eval
