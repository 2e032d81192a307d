#include "eval/functions.h"

#include "eval/scan.h"

#include <cmath>
#include <limits>
#include <string>

namespace verimo::eval {

namespace {

// The degree conversion uses this ten-decimal value of pi rather than the
// full-precision one; the rounding to 2 decimals hides the difference.
constexpr double halfTurnPi = 3.1415926535;
constexpr double halfTurnDegrees = 180;
constexpr int degreeDecimals = 2;
constexpr int radianDecimals = 9;
constexpr double roundingNudge = 1e-12;

constexpr double logBase = 10;
constexpr double searchTolerance = 1e-07;
constexpr double stepDivisor = 10;
// A search for any double ends within a few hundred powers; past this many the
// search gives up and the logarithm is taken directly.
constexpr int maxSearchPowers = 5000;

double toRadians(double degrees) {
    return degrees * halfTurnPi / halfTurnDegrees;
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

double roundDecimals(double x, int decimals) {
    if (x == 0 || std::isnan(x))
        return x;
    const double scale = std::pow(10.0, decimals);
    const double v = std::fabs(x) * scale + roundingNudge;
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
        return roundDecimals(std::sin(x), radianDecimals);
    return roundDecimals(std::sin(toRadians(x)), degreeDecimals);
}

double cosine(double x, AngleUnit unit) {
    if (unit == AngleUnit::Radians)
        return roundDecimals(std::cos(x), radianDecimals);
    return roundDecimals(std::cos(toRadians(x)), degreeDecimals);
}

std::optional<double> tangent(double x, AngleUnit unit) {
    if (unit == AngleUnit::Radians)
        return roundDecimals(std::tan(x), radianDecimals);
    if (std::fmod(std::fabs(x), 2 * 90.0) == 90.0)
        return std::nullopt;
    return roundDecimals(std::tan(toRadians(x)), degreeDecimals);
}

double naturalLogarithm(double x) {
    return roundDecimals(std::log(x), radianDecimals);
}

std::optional<double> commonLogarithm(double x, const TranslateHooks& hooks) {
    if (x <= 0) {
        if (hooks.showMessage)
            hooks.showMessage(std::string(logarithmMessage), std::string(logarithmCaption));
        return std::nullopt;
    }
    // Below the smallest normal double the powers of the search lose their
    // precision and agree with x too early; there, and for infinity, the
    // logarithm is taken directly.
    if (!std::isfinite(x) || x < std::numeric_limits<double>::min())
        return std::log10(x);
    const std::string target = comparedText(x);
    double step = x - 1 < -searchTolerance ? -1 : 1;
    double exponent = 0;
    int powers = 0;
    for (;;) {
        const double previous = exponent;
        exponent = previous + step;
        double power = std::pow(logBase, exponent);
        if (power == x)
            return exponent;
        // Step back and refine while the power has gone past x.
        while (sign(power - x) * sign(step) > searchTolerance) {
            step /= stepDivisor;
            exponent = previous + step;
            if (exponent == previous || ++powers > maxSearchPowers)
                return std::log10(x);
            power = std::pow(logBase, exponent);
        }
        if (exponent == previous || ++powers > maxSearchPowers)
            return std::log10(x);
        if (hooks.processPendingEvents)
            hooks.processPendingEvents();
        // The search stops on the step whose power agrees with x; of the
        // exponents before and after that step, the one whose power lies
        // nearer x is the logarithm (the earlier one on a tie, so that
        // log(1) is exactly 0).
        if (agrees(power, target, x)) {
            const double previousPower = std::pow(logBase, previous);
            return std::fabs(previousPower - x) <= std::fabs(power - x) ? previous : exponent;
        }
    }
}

} // namespace verimo::eval
