#include "eval/functions.h"

#include "eval/scan.h"

#include <cmath>
#include <limits>
#include <string>

namespace verimo::eval {

namespace {

// The degree conversion uses this ten-decimal value of pi rather than the
// full-precision one; the rounding to 2 decimals hides the difference.
constexpr double kHalfTurnPi = 3.1415926535;
constexpr double kHalfTurnDegrees = 180;
constexpr int kDegreeDecimals = 2;
constexpr int kRadianDecimals = 9;
constexpr double kRoundingNudge = 1e-12;

constexpr double kLogBase = 10;
constexpr double kSearchTolerance = 1e-07;
constexpr double kStepDivisor = 10;
// A search for any double ends within a few hundred powers; past this many the
// search gives up and the logarithm is taken directly.
constexpr int kMaxSearchPowers = 5000;

double toRadians(double degrees) {
    return degrees * kHalfTurnPi / kHalfTurnDegrees;
}

int sign(double x) {
    return x > 0 ? 1 : x < 0 ? -1 : 0;
}

// The texts are compared as 20-byte fields, each padded with 19 spaces.
std::string comparedText(double x) {
    return (numeral13(x) + std::string(19, ' ')).substr(0, 20);
}

// True when y and x agree in 13 significant digits. Values further apart
// than 1e-11 of x can never agree, so most steps skip the text comparison.
bool agrees(double y, const std::string& target, double x) {
    if (std::fabs(y - x) > std::fabs(x) * 1e-11)
        return false;
    return comparedText(y) == target;
}

} // namespace

AngleUnit angleUnit(std::string_view angleMode) {
    return angleMode == "弧度制" ? AngleUnit::Radians : AngleUnit::Degrees;
}

double roundDecimals(double x, int decimals) {
    if (x == 0 || std::isnan(x))
        return x;
    const double scale = std::pow(10.0, decimals);
    const double v = std::fabs(x) * scale + kRoundingNudge;
    double r = std::floor(v);
    if (v - r >= 0.5)
        r += 1;
    return std::copysign(r / scale, x);
}

double factorial(double x) {
    const double n = std::trunc(x);
    double product = 1;
    // Once the product is infinite it stays so; the loop ends there.
    for (double i = 2; i <= n && !std::isinf(product); ++i)
        product *= i;
    return product;
}

double sine(double x, AngleUnit unit) {
    if (unit == AngleUnit::Radians)
        return roundDecimals(std::sin(x), kRadianDecimals);
    return roundDecimals(std::sin(toRadians(x)), kDegreeDecimals);
}

double cosine(double x, AngleUnit unit) {
    if (unit == AngleUnit::Radians)
        return roundDecimals(std::cos(x), kRadianDecimals);
    return roundDecimals(std::cos(toRadians(x)), kDegreeDecimals);
}

std::optional<double> tangent(double x, AngleUnit unit) {
    if (unit == AngleUnit::Radians)
        return roundDecimals(std::tan(x), kRadianDecimals);
    if (std::fmod(std::fabs(x), 2 * 90.0) == 90.0)
        return std::nullopt;
    return roundDecimals(std::tan(toRadians(x)), kDegreeDecimals);
}

double naturalLogarithm(double x) {
    return roundDecimals(std::log(x), kRadianDecimals);
}

std::optional<double> commonLogarithm(double x, const TranslateHooks& hooks) {
    if (x <= 0) {
        if (hooks.showMessage)
            hooks.showMessage(std::string(kLogarithmMessage), std::string(kLogarithmCaption));
        return std::nullopt;
    }
    // Below the smallest normal double the powers of the search lose their
    // precision and agree with x too early; there, and for infinity, the
    // logarithm is taken directly.
    if (!std::isfinite(x) || x < std::numeric_limits<double>::min())
        return std::log10(x);
    const std::string target = comparedText(x);
    double step = x - 1 < -kSearchTolerance ? -1 : 1;
    double exponent = 0;
    int powers = 0;
    for (;;) {
        const double previous = exponent;
        exponent = previous + step;
        double power = std::pow(kLogBase, exponent);
        if (power == x)
            return exponent;
        // Step back and refine while the power has gone past x.
        while (sign(power - x) * sign(step) > kSearchTolerance) {
            step /= kStepDivisor;
            exponent = previous + step;
            if (exponent == previous || ++powers > kMaxSearchPowers)
                return std::log10(x);
            power = std::pow(kLogBase, exponent);
        }
        if (exponent == previous || ++powers > kMaxSearchPowers)
            return std::log10(x);
        if (hooks.processPendingEvents)
            hooks.processPendingEvents();
        // The search stops on the step whose power agrees with x; of the
        // exponents before and after that step, the one whose power lies
        // nearer x is the logarithm (the earlier one on a tie, so that
        // log(1) is exactly 0).
        if (agrees(power, target, x)) {
            const double previousPower = std::pow(kLogBase, previous);
            return std::fabs(previousPower - x) <= std::fabs(power - x) ? previous : exponent;
        }
    }
}

} // namespace verimo::eval
