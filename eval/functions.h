#pragma once
// The values that translation computes: factorials, the trigonometric
// functions, the logarithms and the rounding they share.

#include "eval/angle_unit.h"
#include "eval/translate.h"

#include <optional>
#include <string_view>

namespace verimo::eval {

// x rounded to `decimals` decimals, half away from zero, after a nudge of
// 1e-12 that keeps values such as 0.49999999997 from rounding down.
double roundDecimals(double x, int decimals);

// 1 × 2 × … × n for n, x truncated toward zero; 1 for n of 0 or less,
// infinity beyond 170.
double factorial(double x);

// The trigonometric values: to 9 decimals in radians; in degrees, through a
// half turn of 3.1415926535, to 2 decimals. The tangent of an odd multiple of
// 90 degrees has no value.
double sine(double x, AngleUnit unit);
double cosine(double x, AngleUnit unit);
std::optional<double> tangent(double x, AngleUnit unit);

// The natural logarithm to 9 decimals.
double naturalLogarithm(double x);

// The message of the logarithm check and its caption.
inline constexpr std::string_view logarithmMessage = "底数或欲求其对数的数值不能小于等于零.";
inline constexpr std::string_view logarithmCaption = "信息：";

// The common logarithm, found one decimal digit of the exponent after another
// until the power agrees with x in 13 significant digits. An argument of 0 or
// less fails the check: the message is shown and there is no value.
std::optional<double> commonLogarithm(double x, const TranslateHooks& hooks);

} // namespace verimo::eval
