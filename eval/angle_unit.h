#pragma once
// The unit in which the trigonometric functions read their arguments. The
// window keeps the angle mode as its text ("角度制", "弧度制") and converts
// it once, where it calls the engine.

#include <string_view>

namespace verimo::eval {

enum class AngleUnit { Degrees, Radians };

// "弧度制" means radians; every other angle mode means degrees.
AngleUnit angleUnit(std::string_view angleMode);

} // namespace verimo::eval
