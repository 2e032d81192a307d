/*
 * Computes an expression and formats its value; a missing value and an exception both become empty
 * text.
 */
#include "eval/evaluate.h"

#include "eval/arithmetic.h"

std::string evaluate(std::string_view expression) {
    try {
        const auto value = verimo::eval::computeArithmetic(expression);
        return value ? verimo::eval::resultText(*value) : std::string();
    } catch (...) {
        return {};
    }
}
