#pragma once
// The script evaluator: ECMAScript arithmetic (numerals, "+", "-", "*", "/",
// unary signs, parentheses, white space) computed on exact rationals.

#include <string>
#include <string_view>

// The result text of an arithmetic expression; empty text on any failure.
std::string evaluate(std::string_view expression); // empty text on any failure
