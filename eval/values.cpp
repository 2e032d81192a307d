// The exact and float values: small rationals in 64-bit parts, GMP's
// rationals within the exact bound, MPFR's floats past it; ECMAScript's
// operations on them, the numerals that need GMP, and the digits and the
// nearest double of a big value.

#include "eval/values.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <variant>

namespace verimo::eval {

namespace {

// The exact bound in bits: a part of up to exactDigits decimal digits is
// below 10^2000 < 2^6644.
constexpr std::size_t exactBits = 6644;

// A binary float of floatBits bits (MPFR), every operation rounded to the
// nearest.
class BigFloat {
public:
    BigFloat() { mpfr_init2(value_, floatBits); }
    BigFloat(const BigFloat& other) : BigFloat() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    BigFloat(BigFloat&& other) noexcept : BigFloat() { mpfr_swap(value_, other.value_); }
    BigFloat& operator=(const BigFloat& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    BigFloat& operator=(BigFloat&& other) noexcept {
        mpfr_swap(value_, other.value_);
        return *this;
    }
    ~BigFloat() { mpfr_clear(value_); }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

} // namespace

class BigValue {
public:
    std::variant<mpq_class, BigFloat> value;
};

void BigValueDeleter::operator()(BigValue* big) const noexcept {
    delete big;
}

Number::Number(const Number& other)
    : special(other.special), negative(other.negative), small(other.small),
      big(other.big ? new BigValue(*other.big) : nullptr) {}

Number& Number::operator=(const Number& other) {
    if (this != &other)
        *this = Number(other);
    return *this;
}

namespace {

// ---- Building values -------------------------------------------------------

const mpq_class* rationalOf(const Number& n) {
    return n.big ? std::get_if<mpq_class>(&n.big->value) : nullptr;
}

const BigFloat* floatOf(const Number& n) {
    return n.big ? std::get_if<BigFloat>(&n.big->value) : nullptr;
}

template <class Value> Number bigNumber(Value value) {
    Number n;
    n.big.reset(new BigValue{std::move(value)});
    return n;
}

bool isNaN(const Number& n) {
    return n.special == Number::Special::NaN;
}

bool isInfinite(const Number& n) {
    return n.special == Number::Special::Infinity;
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
    if (!n.big) {
        mpq_class q;
        mpz_set_si(q.get_num_mpz_t(), n.small.num);
        mpz_set_si(q.get_den_mpz_t(), n.small.den);
        return q;
    }
    return std::get<mpq_class>(n.big->value);
}

// A value as a float, rounded once.
BigFloat toFloat(const Number& n) {
    BigFloat f;
    if (const BigFloat* big = floatOf(n)) {
        f = *big;
    } else if (const mpq_class* q = rationalOf(n)) {
        mpfr_set_q(f.get(), q->get_mpq_t(), MPFR_RNDN);
    } else {
        mpfr_set_si(f.get(), n.small.num, MPFR_RNDN);
        if (n.small.den != 1)
            mpfr_div_si(f.get(), f.get(), n.small.den, MPFR_RNDN);
    }
    return f;
}

// A reduced rational from 128-bit parts (den > 0), small when it fits.
Number fromParts(Int128 num, Int128 den) {
    if (fitsSmall(num) && den <= std::numeric_limits<std::int64_t>::max()) {
        Number n;
        n.small = SmallRational{static_cast<std::int64_t>(num), static_cast<std::int64_t>(den)};
        return n;
    }
    mpq_class q;
    setMpz(q.get_num_mpz_t(), num);
    setMpz(q.get_den_mpz_t(), den);
    return bigNumber(std::move(q));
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
    return bigNumber(std::move(f));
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
        n.small = SmallRational{mpz_get_si(num.get_mpz_t()), mpz_get_si(den.get_mpz_t())};
        return n;
    }
    if (mpz_sizeinbase(num.get_mpz_t(), 2) > exactBits ||
        mpz_sizeinbase(den.get_mpz_t(), 2) > exactBits) {
        BigFloat f;
        mpfr_set_q(f.get(), q.get_mpq_t(), MPFR_RNDN);
        return fromFloat(std::move(f), negativeIfZero);
    }
    return bigNumber(std::move(q));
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
    const SmallRational* sa = a.big ? nullptr : &a.small;
    const SmallRational* sb = b.big ? nullptr : &b.small;
    if (sa && sb) {
        if (op == Op::Add && sa->den == 1 && sb->den == 1) {
            std::int64_t sum = 0;
            if (!__builtin_add_overflow(sa->num, sb->num, &sum) &&
                sum != std::numeric_limits<std::int64_t>::min()) {
                if (sum == 0)
                    return zero(negativeIfZero);
                Number n;
                n.small = SmallRational{sum, 1};
                return n;
            }
        }
        return *smallOp(op, *sa, *sb, negativeIfZero);
    }
    if (floatOf(a) || floatOf(b)) {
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

} // namespace

// ---- Values ------------------------------------------------------------------

Number zero(bool negative) {
    Number n;
    n.negative = negative;
    return n;
}

Number special(Number::Special kind, bool negative) {
    Number n;
    n.special = kind;
    n.negative = negative;
    return n;
}

bool isZero(const Number& n) {
    return n.special == Number::Special::None && !n.big && n.small.num == 0;
}

bool signBit(const Number& n) {
    if (n.special != Number::Special::None)
        return n.negative;
    if (!n.big)
        return n.small.num < 0 || (n.small.num == 0 && n.negative);
    if (const mpq_class* q = rationalOf(n))
        return sgn(*q) < 0;
    return mpfr_sgn(floatOf(n)->get()) < 0;
}

// ---- ECMAScript's operations ------------------------------------------------

Number negate(Number a) {
    if (isNaN(a))
        return a;
    if (a.special == Number::Special::Infinity || isZero(a)) {
        a.negative = !a.negative;
        return a;
    }
    if (!a.big) {
        a.small.num = -a.small.num;
    } else if (auto* q = std::get_if<mpq_class>(&a.big->value)) {
        mpq_neg(q->get_mpq_t(), q->get_mpq_t());
    } else {
        auto& f = std::get<BigFloat>(a.big->value);
        mpfr_neg(f.get(), f.get(), MPFR_RNDN);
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

// ---- Numerals past the small range ---------------------------------------------

Number exactNumeral(const std::string& digits, long long scale) {
    mpq_class q;
    mpz_set_str(q.get_num_mpz_t(), digits.c_str(), 10);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(scale)));
    if (scale >= 0)
        q.get_num() *= power;
    else
        q.get_den() = power;
    q.canonicalize();
    return fromRational(std::move(q), false);
}

Number floatNumeral(const std::string& digits, long long scale) {
    // Written as an integer with an exponent, so that no locale's decimal
    // point is involved.
    const std::string text = digits + 'e' + std::to_string(scale);
    BigFloat f;
    mpfr_set_str(f.get(), text.c_str(), 10, MPFR_RNDN);
    return fromFloat(std::move(f), false);
}

// ---- Digits and doubles of big values ------------------------------------------

Number exactRational(const SmallRational& s) {
    mpq_class q;
    mpz_set_si(q.get_num_mpz_t(), s.num);
    mpz_set_si(q.get_den_mpz_t(), s.den);
    return bigNumber(std::move(q));
}

namespace {

// The first `count` significant digits of a non-zero exact value n/d (n, d >
// 0), rounded once, half away from zero, and the decimal exponent of the first.
void roundedDigits(const mpz_class& n, const mpz_class& d, int count, std::string& digits,
                   long long& exponent) {
    // An estimate from the bit lengths, off by at most one either way.
    const long long bits = static_cast<long long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                           static_cast<long long>(mpz_sizeinbase(d.get_mpz_t(), 2));
    exponent = static_cast<long long>(std::floor(static_cast<double>(bits) * std::log10(2.0)));
    mpz_class low;
    mpz_ui_pow_ui(low.get_mpz_t(), 10, static_cast<unsigned long>(count - 1));
    const mpz_class high = low * 10;
    mpz_class quotient;
    mpz_class remainder;
    mpz_class divisor;
    for (;;) {
        // quotient = floor(n × 10^(count - 1 - exponent) / d)
        const long long shift = count - 1 - exponent;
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
// to `count`, halves away from zero, so that a half that the float holds
// exactly rounds as an exact one does.
void roundedFloatDigits(const BigFloat& f, int count, std::string& digits, long long& exponent) {
    const std::string all = floatDigits(f, 40, exponent);
    const auto kept = static_cast<std::size_t>(count);
    digits = all.substr(0, kept);
    if (all[kept] >= '5') {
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

void roundedBigDigits(const BigValue& big, int count, std::string& digits, long long& exponent) {
    if (const auto* f = std::get_if<BigFloat>(&big.value)) {
        roundedFloatDigits(*f, count, digits, exponent);
        return;
    }
    const auto& q = std::get<mpq_class>(big.value);
    roundedDigits(abs(q.get_num()), q.get_den(), count, digits, exponent);
}

double bigMagnitudeToDouble(const BigValue& big) {
    if (const auto* f = std::get_if<BigFloat>(&big.value))
        return std::fabs(mpfr_get_d(f->get(), MPFR_RNDN));
    const auto& q = std::get<mpq_class>(big.value);
    return nearestDouble(abs(q.get_num()), q.get_den());
}

} // namespace verimo::eval
