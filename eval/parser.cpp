// Numerals and the parser: the exact value of each decimal numeral, and the
// expression read by operator precedence over explicit stacks.

#include "eval/values.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace verimo::eval {

namespace {

// Significant digits of a numeral that are read into a float past the exact
// bound: more than the float holds, so the digits dropped could never show.
constexpr std::size_t floatNumeralDigits = 110;

// Exponents of numerals saturate here, far beyond both order bounds.
constexpr long long exponentCap = 1'000'000'000'000LL;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ---- Numerals --------------------------------------------------------------

// The digits of a numeral: the integer part and the fraction, read as one
// run with the point between them, and the exponent.
struct NumeralText {
    std::string_view integer;
    std::string_view fraction;
    long long exponent = 0;

    std::size_t size() const { return integer.size() + fraction.size(); }
    char digit(std::size_t i) const {
        return i < integer.size() ? integer[i] : fraction[i - integer.size()];
    }
    // The digits from `first` up to `last` (inclusive), without the point.
    std::string digits(std::size_t first, std::size_t last) const {
        std::string out;
        out.reserve(last - first + 1);
        for (std::size_t i = first; i <= last; ++i)
            out += digit(i);
        return out;
    }
};

// The exact value of a numeral, or nothing when its magnitude is beyond the
// largest order.
std::optional<Number> numeralNumber(const NumeralText& text) {
    const std::size_t count = text.size();
    std::size_t first = 0;
    while (first < count && text.digit(first) == '0')
        ++first;
    if (first == count)
        return zero(false);
    std::size_t last = count - 1;
    while (text.digit(last) == '0')
        --last;
    const long long significant = static_cast<long long>(last) - static_cast<long long>(first) + 1;
    const long long order = static_cast<long long>(text.integer.size()) -
                            static_cast<long long>(first) - 1 + text.exponent;
    if (order > maxOrder)
        return std::nullopt;
    if (order < minOrder)
        return zero(false);
    // value = mantissa × 10^scale, the mantissa being the significant digits.
    const long long scale = order - (significant - 1);

    if (significant <= 18 && scale >= -18 && significant + std::max(scale, 0LL) <= 18) {
        std::int64_t mantissa = 0;
        for (std::size_t i = first; i <= last; ++i)
            mantissa = mantissa * 10 + (text.digit(i) - '0');
        Number n;
        if (scale >= 0) {
            n.small = SmallRational{mantissa * powersOfTen[scale], 1};
        } else {
            const std::int64_t den = powersOfTen[-scale];
            const std::int64_t g = std::gcd(mantissa, den);
            n.small = SmallRational{mantissa / g, den / g};
        }
        return n;
    }

    const bool exact = significant + std::max(scale, 0LL) <= exactDigits && -scale <= exactDigits;
    if (exact)
        return exactNumeral(text.digits(first, last), scale);

    // Past the exact bound: the leading digits into the float.
    const std::size_t kept = std::min<std::size_t>(last - first + 1, floatNumeralDigits);
    return floatNumeral(text.digits(first, first + kept - 1),
                        order - static_cast<long long>(kept - 1));
}

// ---- The parser ------------------------------------------------------------

// ECMAScript white space and line terminators, as UTF-8 byte sequences.
std::size_t spaceLength(std::string_view s, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    if (c < 0xC2)
        return 0;
    static constexpr std::string_view wideSpaces[] = {
        "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
        "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
        "\u2029", "\u202F", "\u205F", "\u3000", "\uFEFF"};
    const std::string_view rest = s.substr(i);
    for (const std::string_view space : wideSpaces) {
        if (rest.starts_with(space))
            return space.size();
    }
    return 0;
}

// Operators waiting on the stack. Unary signs bind tighter than the products,
// which bind tighter than the sums; "(" waits for its ")".
enum class Pending : char {
    Open = '(',
    Negate = 'n',
    Add = '+',
    Subtract = '-',
    Multiply = '*',
    Divide = '/',
};

int precedence(Pending op) {
    switch (op) {
    case Pending::Open:
        return 0;
    case Pending::Add:
    case Pending::Subtract:
        return 1;
    case Pending::Multiply:
    case Pending::Divide:
        return 2;
    case Pending::Negate:
        return 3;
    }
    return 0;
}

// Operator precedence over one loop and two explicit stacks: nesting costs
// heap, never machine stack, so any depth that fits in memory evaluates.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Number> run() {
        for (;;) {
            if (!readOperand())
                return std::nullopt;
            // After an operand: ")" closes groups, then a binary operator
            // or the end.
            for (;;) {
                skipSpace();
                if (peek() != ')')
                    break;
                ++pos_;
                reduceWhile(1);
                if (ops_.empty() || ops_.back() != Pending::Open)
                    return std::nullopt;
                ops_.pop_back();
            }
            if (pos_ == text_.size())
                break;
            const char c = peek();
            Pending op;
            if (c == '+' || c == '-') {
                // "++" and "--" are the increment and decrement tokens.
                if (isDoubledSign())
                    return std::nullopt;
                op = c == '+' ? Pending::Add : Pending::Subtract;
            } else if (c == '*') {
                op = Pending::Multiply;
            } else if (c == '/') {
                op = Pending::Divide;
            } else {
                return std::nullopt;
            }
            ++pos_;
            reduceWhile(precedence(op));
            ops_.push_back(op);
        }
        reduceWhile(1);
        if (!ops_.empty() || values_.size() != 1)
            return std::nullopt;
        return std::move(values_.back());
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

    bool isDoubledSign() const { return pos_ + 1 < text_.size() && text_[pos_ + 1] == text_[pos_]; }

    // Signs and "(" before an operand, then the operand's numeral.
    bool readOperand() {
        for (;;) {
            skipSpace();
            const char c = peek();
            if (c == '+' || c == '-') {
                if (isDoubledSign())
                    return false;
                ++pos_;
                // Unary plus changes no number.
                if (c == '-')
                    ops_.push_back(Pending::Negate);
            } else if (c == '(') {
                ++pos_;
                ops_.push_back(Pending::Open);
            } else {
                return readNumeral();
            }
        }
    }

    // A decimal numeral: digits with an optional fraction ("5." and ".5"
    // included) and an optional exponent. A leading zero does not make it
    // octal.
    bool readNumeral() {
        NumeralText numeral;
        const std::size_t intStart = pos_;
        while (isDigit(peek()))
            ++pos_;
        numeral.integer = text_.substr(intStart, pos_ - intStart);
        if (peek() == '.') {
            const std::size_t fracStart = ++pos_;
            while (isDigit(peek()))
                ++pos_;
            numeral.fraction = text_.substr(fracStart, pos_ - fracStart);
        }
        if (numeral.size() == 0)
            return false;
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            bool negative = false;
            if (peek() == '+' || peek() == '-')
                negative = text_[pos_++] == '-';
            if (!isDigit(peek()))
                return false;
            long long exponent = 0;
            while (isDigit(peek()))
                exponent = std::min(exponent * 10 + (text_[pos_++] - '0'), exponentCap);
            numeral.exponent = negative ? -exponent : exponent;
        }
        auto value = numeralNumber(numeral);
        if (!value)
            return false;
        values_.push_back(std::move(*value));
        return true;
    }

    // Applies the waiting operators of at least `minimum` precedence.
    void reduceWhile(int minimum) {
        while (!ops_.empty() && ops_.back() != Pending::Open &&
               precedence(ops_.back()) >= minimum) {
            const Pending op = ops_.back();
            ops_.pop_back();
            if (op == Pending::Negate) {
                values_.back() = negate(std::move(values_.back()));
                continue;
            }
            Number right = std::move(values_.back());
            values_.pop_back();
            Number& left = values_.back();
            switch (op) {
            case Pending::Add:
                left = add(left, right);
                break;
            case Pending::Subtract:
                left = add(left, negate(std::move(right)));
                break;
            case Pending::Multiply:
                left = multiply(left, right);
                break;
            default:
                left = divide(left, right);
                break;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<Number> values_;
    std::vector<Pending> ops_;
};

} // namespace

std::optional<Number> computeArithmetic(std::string_view expression) {
    try {
        return Parser(expression).run();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace verimo::eval
