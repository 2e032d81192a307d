#include "eval/arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <system_error>
#include <vector>

namespace verimo::eval {

namespace {

using Int128 = __int128;

// Significant digits of a numeral that are read into a float past the exact
// bound: more than the float holds, so the digits dropped could never show.
constexpr std::size_t floatNumeralDigits = 110;

// The exact bound in bits: a part of up to exactDigits decimal digits is
// below 10^2000 < 2^6644.
constexpr std::size_t exactBits = 6644;

// Exponents of numerals saturate here, far beyond both order bounds.
constexpr long long exponentCap = 1'000'000'000'000LL;

constexpr std::int64_t powersOfTen[] = {1,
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// ---- Building values -------------------------------------------------------

Number zero(bool negative) {
    Number n;
    n.negative = negative;
    return n;
}

Number special(Number::Special kind, bool negative = false) {
    Number n;
    n.special = kind;
    n.negative = negative;
    return n;
}

bool isZero(const Number& n) {
    const auto* small = std::get_if<SmallRational>(&n.value);
    return n.special == Number::Special::None && small && small->num == 0;
}

bool isNaN(const Number& n) {
    return n.special == Number::Special::NaN;
}

bool isInfinite(const Number& n) {
    return n.special == Number::Special::Infinity;
}

// The sign bit: that of the value, of the zero or of the infinity.
bool signBit(const Number& n) {
    if (n.special != Number::Special::None)
        return n.negative;
    switch (n.value.index()) {
    case 0: {
        const auto& s = std::get<SmallRational>(n.value);
        return s.num < 0 || (s.num == 0 && n.negative);
    }
    case 1:
        return sgn(std::get<mpq_class>(n.value)) < 0;
    default:
        return mpfr_sgn(std::get<BigFloat>(n.value).get()) < 0;
    }
}

std::uint64_t magnitude(Int128 x) {
    return static_cast<std::uint64_t>(x < 0 ? -x : x);
}

bool fitsSmall(Int128 x) {
    return x > std::numeric_limits<std::int64_t>::min() &&
           x <= std::numeric_limits<std::int64_t>::max();
}

void setMpz(mpz_ptr z, Int128 x) {
    const bool negative = x < 0;
    const unsigned __int128 m =
        negative ? static_cast<unsigned __int128>(-x) : static_cast<unsigned __int128>(x);
    mpz_set_ui(z, static_cast<unsigned long>(m >> 64));
    mpz_mul_2exp(z, z, 64);
    mpz_add_ui(z, z, static_cast<unsigned long>(m));
    if (negative)
        mpz_neg(z, z);
}

mpq_class toMpq(const Number& n) {
    if (const auto* s = std::get_if<SmallRational>(&n.value)) {
        mpq_class q;
        mpz_set_si(q.get_num_mpz_t(), s->num);
        mpz_set_si(q.get_den_mpz_t(), s->den);
        return q;
    }
    return std::get<mpq_class>(n.value);
}

// A value as a float, rounded once.
BigFloat toFloat(const Number& n) {
    BigFloat f;
    switch (n.value.index()) {
    case 0: {
        const auto& s = std::get<SmallRational>(n.value);
        mpfr_set_si(f.get(), s.num, MPFR_RNDN);
        if (s.den != 1)
            mpfr_div_si(f.get(), f.get(), s.den, MPFR_RNDN);
        break;
    }
    case 1:
        mpfr_set_q(f.get(), std::get<mpq_class>(n.value).get_mpq_t(), MPFR_RNDN);
        break;
    default:
        f = std::get<BigFloat>(n.value);
        break;
    }
    return f;
}

// A reduced rational from 128-bit parts (den > 0), small when it fits.
Number fromParts(Int128 num, Int128 den) {
    Number n;
    if (fitsSmall(num) && den <= std::numeric_limits<std::int64_t>::max()) {
        n.value = SmallRational{static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
        return n;
    }
    mpq_class q;
    setMpz(q.get_num_mpz_t(), num);
    setMpz(q.get_den_mpz_t(), den);
    n.value = std::move(q);
    return n;
}

// Decimal order (floor of log10) of a non-zero float, from its binary
// exponent; exact enough to place the order bounds.
long long floatOrder(const BigFloat& f) {
    long exponent = 0;
    const double mantissa = mpfr_get_d_2exp(&exponent, f.get(), MPFR_RNDN);
    return static_cast<long long>(std::floor(std::log10(std::fabs(mantissa)) +
                                             static_cast<double>(exponent) * std::log10(2.0)));
}

// A float result: a zero keeps the sign the operation gives it, a magnitude
// past the order bounds becomes an infinity or a zero of its sign.
Number fromFloat(BigFloat f, bool negativeIfZero) {
    if (mpfr_zero_p(f.get()))
        return zero(negativeIfZero);
    const bool negative = mpfr_sgn(f.get()) < 0;
    const long long order = floatOrder(f);
    if (order > maxOrder)
        return special(Number::Special::Infinity, negative);
    if (order < minOrder)
        return zero(negative);
    Number n;
    n.value = std::move(f);
    return n;
}

// An exact result: small when it fits, GMP within the bound, a float past it.
Number fromRational(mpq_class q, bool negativeIfZero) {
    if (sgn(q) == 0)
        return zero(negativeIfZero);
    const mpz_class& num = q.get_num();
    const mpz_class& den = q.get_den();
    if (mpz_fits_slong_p(num.get_mpz_t()) && mpz_fits_slong_p(den.get_mpz_t()) &&
        mpz_get_si(num.get_mpz_t()) != std::numeric_limits<long>::min()) {
        Number n;
        n.value = SmallRational{mpz_get_si(num.get_mpz_t()), mpz_get_si(den.get_mpz_t())};
        return n;
    }
    if (mpz_sizeinbase(num.get_mpz_t(), 2) > exactBits ||
        mpz_sizeinbase(den.get_mpz_t(), 2) > exactBits) {
        BigFloat f;
        mpfr_set_q(f.get(), q.get_mpq_t(), MPFR_RNDN);
        return fromFloat(std::move(f), negativeIfZero);
    }
    Number n;
    n.value = std::move(q);
    return n;
}

bool isFloat(const Number& n) {
    return n.value.index() == 2;
}

// ---- Finite arithmetic ------------------------------------------------------

Int128 gcd128(Int128 a, Int128 b) {
    unsigned __int128 x = a < 0 ? -a : a;
    unsigned __int128 y = b < 0 ? -b : b;
    while (y != 0) {
        const unsigned __int128 t = x % y;
        x = y;
        y = t;
    }
    return static_cast<Int128>(x);
}

// Finite operations on two finite values. A zero result of add gets the sign
// `negativeIfZero`; of multiply and divide the exclusive or of the signs.
enum class Op : char { Add = '+', Multiply = '*', Divide = '/' };

std::optional<Number> smallOp(Op op, const SmallRational& a, const SmallRational& b,
                              bool negativeIfZero) {
    Int128 num = 0;
    Int128 den = 1;
    switch (op) {
    case Op::Add:
        if (a.den == b.den) {
            num = static_cast<Int128>(a.num) + b.num;
            den = a.den;
        } else {
            num = static_cast<Int128>(a.num) * b.den + static_cast<Int128>(b.num) * a.den;
            den = static_cast<Int128>(a.den) * b.den;
        }
        break;
    case Op::Multiply:
    case Op::Divide: {
        // Cross-reduced first, so the product is reduced and fits 128 bits.
        std::int64_t bn = b.num;
        std::int64_t bd = b.den;
        if (op == Op::Divide) {
            bn = b.num < 0 ? -b.den : b.den;
            bd = b.num < 0 ? -b.num : b.num;
        }
        const std::int64_t g1 = std::gcd(a.num, bd);
        const std::int64_t g2 = std::gcd(bn, a.den);
        num = static_cast<Int128>(a.num / g1) * (bn / g2);
        den = static_cast<Int128>(a.den / g2) * (bd / g1);
        if (num == 0)
            return zero(negativeIfZero);
        return fromParts(num, den);
    }
    }
    if (num == 0)
        return zero(negativeIfZero);
    if (den != 1) {
        const Int128 g = gcd128(num, den);
        if (g != 1) {
            num /= g;
            den /= g;
        }
    }
    return fromParts(num, den);
}

Number finiteOp(Op op, const Number& a, const Number& b, bool negativeIfZero) {
    const auto* sa = std::get_if<SmallRational>(&a.value);
    const auto* sb = std::get_if<SmallRational>(&b.value);
    if (sa && sb) {
        if (op == Op::Add && sa->den == 1 && sb->den == 1) {
            std::int64_t sum = 0;
            if (!__builtin_add_overflow(sa->num, sb->num, &sum) &&
                sum != std::numeric_limits<std::int64_t>::min()) {
                if (sum == 0)
                    return zero(negativeIfZero);
                Number n;
                n.value = SmallRational{sum, 1};
                return n;
            }
        }
        return *smallOp(op, *sa, *sb, negativeIfZero);
    }
    if (isFloat(a) || isFloat(b)) {
        BigFloat r;
        const BigFloat x = toFloat(a);
        const BigFloat y = toFloat(b);
        switch (op) {
        case Op::Add:
            mpfr_add(r.get(), x.get(), y.get(), MPFR_RNDN);
            break;
        case Op::Multiply:
            mpfr_mul(r.get(), x.get(), y.get(), MPFR_RNDN);
            break;
        case Op::Divide:
            mpfr_div(r.get(), x.get(), y.get(), MPFR_RNDN);
            break;
        }
        return fromFloat(std::move(r), negativeIfZero);
    }
    const mpq_class x = toMpq(a);
    const mpq_class y = toMpq(b);
    mpq_class r;
    switch (op) {
    case Op::Add:
        mpq_add(r.get_mpq_t(), x.get_mpq_t(), y.get_mpq_t());
        break;
    case Op::Multiply:
        mpq_mul(r.get_mpq_t(), x.get_mpq_t(), y.get_mpq_t());
        break;
    case Op::Divide:
        mpq_div(r.get_mpq_t(), x.get_mpq_t(), y.get_mpq_t());
        break;
    }
    return fromRational(std::move(r), negativeIfZero);
}

// ---- ECMAScript's operations ------------------------------------------------

Number negate(Number a) {
    if (isNaN(a))
        return a;
    if (a.special == Number::Special::Infinity || isZero(a)) {
        a.negative = !a.negative;
        return a;
    }
    switch (a.value.index()) {
    case 0: {
        auto& s = std::get<SmallRational>(a.value);
        s.num = -s.num;
        break;
    }
    case 1: {
        auto& q = std::get<mpq_class>(a.value);
        mpq_neg(q.get_mpq_t(), q.get_mpq_t());
        break;
    }
    default: {
        auto& f = std::get<BigFloat>(a.value);
        mpfr_neg(f.get(), f.get(), MPFR_RNDN);
        break;
    }
    }
    return a;
}

Number add(const Number& a, const Number& b) {
    if (isNaN(a) || isNaN(b))
        return special(Number::Special::NaN);
    if (isInfinite(a) && isInfinite(b))
        return a.negative == b.negative ? a : special(Number::Special::NaN);
    if (isInfinite(a))
        return a;
    if (isInfinite(b))
        return b;
    // Only the sum of two negative zeros is a negative zero.
    const bool bothNegativeZeros = isZero(a) && isZero(b) && a.negative && b.negative;
    return finiteOp(Op::Add, a, b, bothNegativeZeros);
}

Number multiply(const Number& a, const Number& b) {
    if (isNaN(a) || isNaN(b))
        return special(Number::Special::NaN);
    const bool negative = signBit(a) != signBit(b);
    if (isInfinite(a) || isInfinite(b)) {
        if (isZero(a) || isZero(b))
            return special(Number::Special::NaN);
        return special(Number::Special::Infinity, negative);
    }
    return finiteOp(Op::Multiply, a, b, negative);
}

Number divide(const Number& a, const Number& b) {
    if (isNaN(a) || isNaN(b))
        return special(Number::Special::NaN);
    const bool negative = signBit(a) != signBit(b);
    if (isInfinite(a))
        return isInfinite(b) ? special(Number::Special::NaN)
                             : special(Number::Special::Infinity, negative);
    if (isInfinite(b))
        return zero(negative);
    if (isZero(b))
        return isZero(a) ? special(Number::Special::NaN)
                         : special(Number::Special::Infinity, negative);
    if (isZero(a))
        return zero(negative);
    return finiteOp(Op::Divide, a, b, negative);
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
            n.value = SmallRational{mantissa * powersOfTen[scale], 1};
        } else {
            const std::int64_t den = powersOfTen[-scale];
            const std::int64_t g = std::gcd(mantissa, den);
            n.value = SmallRational{mantissa / g, den / g};
        }
        return n;
    }

    const bool exact = significant + std::max(scale, 0LL) <= exactDigits && -scale <= exactDigits;
    if (exact) {
        mpq_class q;
        mpz_set_str(q.get_num_mpz_t(), text.digits(first, last).c_str(), 10);
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(scale)));
        if (scale >= 0)
            q.get_num() *= power;
        else
            q.get_den() = power;
        q.canonicalize();
        return fromRational(std::move(q), false);
    }

    // Past the exact bound: the leading digits into the float, written as an
    // integer with an exponent so that no locale's decimal point is involved.
    const std::size_t kept = std::min<std::size_t>(last - first + 1, floatNumeralDigits);
    std::string digits = text.digits(first, first + kept - 1);
    digits += 'e';
    digits += std::to_string(order - static_cast<long long>(kept - 1));
    BigFloat f;
    mpfr_set_str(f.get(), digits.c_str(), 10, MPFR_RNDN);
    return fromFloat(std::move(f), false);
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

// ---- The result text -------------------------------------------------------

constexpr int shownDigits = 15;

// The first 15 significant digits of a non-zero exact value n/d (n, d > 0),
// rounded once, half away from zero, and the decimal exponent of the first.
void roundedDigits(const mpz_class& n, const mpz_class& d, std::string& digits,
                   long long& exponent) {
    // An estimate from the bit lengths, off by at most one either way.
    const long long bits = static_cast<long long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                           static_cast<long long>(mpz_sizeinbase(d.get_mpz_t(), 2));
    exponent = static_cast<long long>(std::floor(static_cast<double>(bits) * std::log10(2.0)));
    mpz_class low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, shownDigits - 1);
    const mpz_class high = low * 10;
    mpz_class quotient;
    mpz_class remainder;
    mpz_class divisor;
    for (;;) {
        // quotient = floor(n × 10^(14 - exponent) / d)
        const long long shift = shownDigits - 1 - exponent;
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(shift)));
        const mpz_class dividend = shift >= 0 ? mpz_class(n * power) : n;
        divisor = shift >= 0 ? d : mpz_class(d * power);
        mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), dividend.get_mpz_t(),
                    divisor.get_mpz_t());
        if (quotient < low)
            --exponent;
        else if (quotient >= high)
            ++exponent;
        else
            break;
    }
    // The one rounding: up when the rest is at least half a unit.
    if (2 * remainder >= divisor)
        ++quotient;
    if (quotient == high) {
        quotient = low;
        ++exponent;
    }
    digits = quotient.get_str();
}

// The same for a small rational in 128-bit integers, the usual case; false
// when the scaling would not fit them (orders far from 1).
bool roundedSmallDigits(const SmallRational& s, std::string& digits, long long& exponent) {
    using U128 = unsigned __int128;
    const U128 n = magnitude(s.num);
    const U128 d = static_cast<U128>(s.den);
    const U128 low = static_cast<U128>(powersOfTen[shownDigits - 1]);
    const U128 high = low * 10;
    exponent = static_cast<long long>(
        std::floor(std::log10(static_cast<double>(n) / static_cast<double>(d))));
    for (int attempt = 0; attempt < 3; ++attempt) {
        // n < 2^63 and 10^18 < 2^60, so the scaled parts stay below 2^123.
        const long long shift = shownDigits - 1 - exponent;
        if (shift > 18 || shift < -18)
            return false;
        const U128 power = static_cast<U128>(powersOfTen[shift < 0 ? -shift : shift]);
        const U128 dividend = shift >= 0 ? n * power : n;
        const U128 divisor = shift >= 0 ? d : d * power;
        U128 quotient = dividend / divisor;
        const U128 remainder = dividend % divisor;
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
        if (quotient == high) {
            quotient = low;
            ++exponent;
        }
        digits = std::to_string(static_cast<std::uint64_t>(quotient));
        return true;
    }
    return false;
}

// The leading decimal digits of a float (no sign) and the decimal exponent of
// the first of them.
std::string floatDigits(const BigFloat& f, std::size_t count, long long& exponent) {
    mpfr_exp_t point = 0;
    char* raw = mpfr_get_str(nullptr, &point, 10, count, f.get(), MPFR_RNDN);
    std::string digits = raw[0] == '-' ? raw + 1 : raw;
    mpfr_free_str(raw);
    exponent = static_cast<long long>(point) - 1;
    return digits;
}

// The same for a float: 40 digits rounded to the nearest, then the rounding
// to 15, halves away from zero, so that a half that the float holds exactly
// rounds as an exact one does.
void roundedFloatDigits(const BigFloat& f, std::string& digits, long long& exponent) {
    const std::string all = floatDigits(f, 40, exponent);
    digits = all.substr(0, shownDigits);
    if (all[shownDigits] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i - 1];
        }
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

// The double nearest to n/d (n, d > 0): a 64-bit quotient with the rest
// folded into its lowest bit, which the hardware conversion then rounds to 53
// bits correctly, and the binary exponent put back.
double nearestDouble(mpz_class n, mpz_class d) {
    const long long bits = static_cast<long long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                           static_cast<long long>(mpz_sizeinbase(d.get_mpz_t(), 2));
    // Below the smallest normal double the unit is 2^-1074: round to it by
    // hand, so that the subnormal result is not rounded a second time.
    constexpr long long subnormalShift = 1074;
    if (bits <= -1021 && mpz_class(n << 1022) < d) {
        mpz_class q;
        mpz_class r;
        mpz_class scaled = n << subnormalShift;
        mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled.get_mpz_t(), d.get_mpz_t());
        const int half = cmp(mpz_class(r << 1), d);
        if (half > 0 || (half == 0 && mpz_odd_p(q.get_mpz_t())))
            ++q;
        return std::ldexp(mpz_get_d(q.get_mpz_t()), -static_cast<int>(subnormalShift));
    }
    const long long shift = 63 - bits;
    if (shift >= 0)
        mpz_mul_2exp(n.get_mpz_t(), n.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    else
        mpz_mul_2exp(d.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    mpz_class q;
    mpz_class r;
    mpz_fdiv_qr(q.get_mpz_t(), r.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
    std::uint64_t top = 0;
    mpz_export(&top, nullptr, -1, sizeof top, 0, 0, q.get_mpz_t());
    if (sgn(r) != 0)
        top |= 1;
    const long long scale = std::clamp<long long>(-shift, -100000, 100000);
    return std::ldexp(static_cast<double>(top), static_cast<int>(scale));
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
    if (number.special == Number::Special::NaN)
        return "NaN";
    if (number.special == Number::Special::Infinity)
        return number.negative ? "-Infinity" : "Infinity";
    if (isZero(number))
        return "0";
    const bool negative = signBit(number);
    std::string digits;
    long long exponent = 0;
    if (const auto* s = std::get_if<SmallRational>(&number.value);
        s && s->den == 1 && magnitude(s->num) < 1'000'000'000'000'000ULL) {
        // A whole number of at most 15 digits is its own text.
        return std::to_string(s->num);
    }
    const auto* small = std::get_if<SmallRational>(&number.value);
    if (isFloat(number)) {
        roundedFloatDigits(std::get<BigFloat>(number.value), digits, exponent);
    } else if (!small || !roundedSmallDigits(*small, digits, exponent)) {
        const mpq_class q = toMpq(number);
        roundedDigits(abs(q.get_num()), q.get_den(), digits, exponent);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const bool plain = exponent >= -7 && exponent < 15;
    const std::string text = plain ? plainText(digits, exponent) : exponentText(digits, exponent);
    return negative ? "-" + text : text;
}

double toDouble(const Number& number) {
    if (number.special == Number::Special::NaN)
        return std::numeric_limits<double>::quiet_NaN();
    if (number.special == Number::Special::Infinity)
        return number.negative ? -HUGE_VAL : HUGE_VAL;
    if (isZero(number))
        return number.negative ? -0.0 : 0.0;
    const bool negative = signBit(number);
    if (const auto* s = std::get_if<SmallRational>(&number.value); s && s->den == 1)
        return static_cast<double>(s->num);
    double result = 0;
    if (isFloat(number)) {
        result = std::fabs(mpfr_get_d(std::get<BigFloat>(number.value).get(), MPFR_RNDN));
    } else {
        const mpq_class q = toMpq(number);
        result = nearestDouble(abs(q.get_num()), q.get_den());
    }
    return negative ? -result : result;
}

} // namespace verimo::eval
