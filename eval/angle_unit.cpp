/*
 * Matches the mode text exactly, so even an empty one gives degrees.
 */
#include "eval/angle_unit.h"

namespace verimo::eval {

AngleUnit angleUnit(std::string_view angleMode) {
    return angleMode == "弧度制" ? AngleUnit::Radians : AngleUnit::Degrees;
}

} // namespace verimo::eval
