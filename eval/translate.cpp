#include "eval/translate.h"

#include "eval/arithmetic.h"
#include "eval/functions.h"
#include "eval/scan.h"
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace verimo::eval;

namespace {

constexpr std::string_view timesSign = "×";
constexpr std::string_view divideSign = "÷";
constexpr std::string_view piSign = "π";
constexpr std::string_view rootSign = "√";
constexpr std::string_view eText = "2.7182818";
constexpr std::string_view piText = "3.141592653";

constexpr std::size_t npos = std::string::npos;

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(text, start);
    return out;
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

// ASCII white space, which may stand before an operand: the operands of "!",
// "√" and "^" are read after it, as a numeral is read after leading white
// space.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t skipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// Whether a value written after this text would continue a numeral: the
// text ends in a digit, a point or an exponent mark, or in an exponent mark
// and its sign (‹4E+!3› must not become 4E+6).
bool endJoinsNumeral(std::string_view built) {
    if (built.empty())
        return false;
    if (joinsNumeral(built.back()))
        return true;
    const std::size_t n = built.size();
    return n >= 2 && isSign(built[n - 1]) && (built[n - 2] == 'e' || built[n - 2] == 'E');
}

// The same for a value written after `built` and then `pending`, the text
// that lies between the last rewrite and the value.
bool endJoinsNumeral(std::string_view built, std::string_view pending) {
    std::string tail(built.substr(built.size() - std::min<std::size_t>(2, built.size())));
    tail += pending.substr(pending.size() - std::min<std::size_t>(2, pending.size()));
    return endJoinsNumeral(tail);
}

// The display's operator symbols become ASCII, a leading "*" or "/"
// gets a 0 to act on, and one dangling operator at the end is dropped.
std::string replaceSymbols(std::string_view display) {
    std::string text = replaceAll(replaceAll(display, timesSign, "*"), divideSign, "/");
    if (!text.empty() && (text.front() == '*' || text.front() == '/'))
        text.insert(text.begin(), '0');
    if (!text.empty() && isOperatorChar(text.back()))
        text.pop_back();
    return text;
}

// The length of the constant ("e" or "π") at `at`; 0 when none starts there.
std::size_t constantLength(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == 'e')
        return 1;
    return text.substr(at).starts_with(piSign) ? piSign.size() : 0;
}

// Whether the character before `at` or the one at `at` would glue to a
// constant: a digit, a point or another constant.
bool gluesBefore(std::string_view text, std::size_t at) {
    if (at == 0)
        return false;
    const char c = text[at - 1];
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' ||
           (at >= piSign.size() && text.substr(at - piSign.size(), piSign.size()) == piSign);
}

bool gluesAt(std::string_view text, std::size_t at) {
    if (at >= text.size())
        return false;
    const char c = text[at];
    return (c >= '0' && c <= '9') || c == '.' || constantLength(text, at) > 0;
}

// Every "e" is the constant e, every "π" the constant pi. A constant next to
// a digit, a point or another constant (‹π2›, ‹3e›, ‹πe›) is no product and
// no numeral: its value is written in parentheses, so that the text holds a
// numeral beside a parenthesis, which no step computes and the evaluator
// rejects.
std::string replaceConstants(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = constantLength(text, i);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        const std::string_view value = length == 1 ? eText : piText;
        if (gluesBefore(text, i) || gluesAt(text, i + length)) {
            out += '(';
            out += value;
            out += ')';
        } else {
            out += value;
        }
        i += length;
    }
    return out;
}

// Factorials and square roots: a marker written in front of its operand, the
// numeral after it (and after any white space). A missing operand counts as
// 0 where the text ends or an operator character stands in its place;
// anywhere else, or where the value would merge with a neighbouring numeral,
// the marker stays and the expression fails later.
template <class Function>
std::string computePrefixOperator(std::string_view text, std::string_view marker, bool signAllowed,
                                  Function function) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(marker); at != npos; at = text.find(marker, start)) {
        out.append(text, start, at - start);
        const std::size_t from = skipSpaces(text, at + marker.size());
        const std::size_t end = numeralEnd(text, from, signAllowed);
        std::optional<double> operand;
        if (end > from) {
            if (end == text.size() || !joinsNumeral(text[end]))
                operand = numeralValue(text.substr(from, end - from));
        } else if (from == text.size() ||
                   (isOperatorChar(text[from]) && !(signAllowed && isSign(text[from])))) {
            // A sign where a signed operand may stand belongs to that operand,
            // and without a numeral after it the operand is malformed.
            operand = 0.0;
        }
        if (operand && !endJoinsNumeral(out)) {
            out += placedNumeral(function(*operand));
            start = end;
        } else {
            out += marker;
            start = at + marker.size();
        }
    }
    out.append(text, start);
    return out;
}

std::string computeFactorials(std::string_view text) {
    return computePrefixOperator(text, "!", false,
                                 [](double x) { return verimo::eval::factorial(x); });
}

std::string computeRoots(std::string_view text) {
    return computePrefixOperator(text, rootSign, true, [](double x) { return std::sqrt(x); });
}

// Powers, from the last "^" to the first, so that chains are
// computed right to left. The base is the whole numeral ending before "^",
// the exponent the numeral after it with an optional sign, white space
// between them and "^" allowed; only that text is replaced. The text left of the "^" being handled
// lives in `left`; the finished text right of it is kept reversed in `rightReversed`, so that every
// character is moved once.
std::string computePowers(std::string text) {
    std::string& left = text;
    std::string rightReversed;
    const auto charAfter = [&](std::size_t at) -> std::optional<char> {
        if (at < left.size())
            return left[at];
        if (!rightReversed.empty())
            return rightReversed.back();
        return std::nullopt;
    };
    std::size_t searchEnd = left.size();
    while (searchEnd > 0) {
        const std::size_t at = left.rfind('^', searchEnd - 1);
        if (at == npos)
            break;
        searchEnd = at;
        std::size_t baseEnd = at;
        while (baseEnd > 0 && isSpace(left[baseEnd - 1]))
            --baseEnd;
        const std::size_t start = numeralStartBefore(left, baseEnd);
        const std::string_view before = std::string_view(left).substr(0, start);
        std::optional<double> base;
        if (start < baseEnd) {
            if (!endJoinsNumeral(before))
                base = numeralValue(std::string_view(left).substr(start, baseEnd - start));
        } else if ((start == 0 || isOperatorChar(left[start - 1])) && !endJoinsNumeral(before)) {
            base = 0.0;
        }
        const std::size_t from = skipSpaces(left, at + 1);
        std::size_t end = numeralEnd(left, from, true);
        std::optional<double> exponent;
        if (end > from) {
            const auto next = charAfter(end);
            if (!next || !joinsNumeral(*next))
                exponent = numeralValue(std::string_view(left).substr(from, end - from));
        } else {
            // A sign after "^" is the exponent's own: without a numeral
            // after it the power is malformed and stays.
            const auto next = charAfter(from);
            if (!next || (isOperatorChar(*next) && !isSign(*next)))
                exponent = 0.0;
            end = from;
        }
        if (!base || !exponent)
            continue;
        for (std::size_t k = left.size(); k > end; --k)
            rightReversed += left[k - 1];
        left.resize(start);
        left += placedNumeral(std::pow(*base, *exponent));
        searchEnd = start;
    }
    left.append(rightReversed.rbegin(), rightReversed.rend());
    return text;
}

struct FunctionPass {
    char letter;
    std::string_view name;
};

// The function passes, in their order. A pass runs only when the text holds
// its letter, and each occurrence of the letter starts a search for the
// name from there (the "s" of "cos(" can start a sine search).
constexpr std::array<FunctionPass, 5> functionPasses = {{
    {'s', "sin("},
    {'c', "cos("},
    {'t', "tan("},
    {'I', "In("},
    {'l', "log("},
}};

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::size_t findIgnoringCase(std::string_view text, std::string_view name, std::size_t from) {
    for (std::size_t at = from; at + name.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < name.size() && lowerAscii(text[at + k]) == lowerAscii(name[k]))
            ++k;
        if (k == name.size())
            return at;
    }
    return npos;
}

// A function's argument is arithmetic; the empty argument counts as 0.
std::optional<double> argumentValue(std::string_view argument) {
    if (argument.empty())
        return 0.0;
    // A plain numeral, the usual argument, needs no decimal arithmetic.
    if (numeralEnd(argument, 0, true) == argument.size())
        return numeralValue(argument);
    const auto value = computeArithmetic(argument);
    if (!value)
        return std::nullopt;
    return toDouble(*value);
}

enum class CallOutcome { Value, Unchanged, CheckFailed };

struct Call {
    CallOutcome outcome;
    double value = 0;
};

Call callFunction(std::size_t pass, double x, AngleUnit unit, const TranslateHooks& hooks) {
    switch (pass) {
    case 0:
        return {CallOutcome::Value, sine(x, unit)};
    case 1:
        return {CallOutcome::Value, cosine(x, unit)};
    case 2: {
        const auto value = tangent(x, unit);
        return value ? Call{CallOutcome::Value, *value} : Call{CallOutcome::Unchanged};
    }
    case 3:
        return {CallOutcome::Value, naturalLogarithm(x)};
    default: {
        const auto value = commonLogarithm(x, hooks);
        return value ? Call{CallOutcome::Value, *value} : Call{CallOutcome::CheckFailed};
    }
    }
}

// One function pass. A call whose argument is no arithmetic, whose ")" is
// missing, which has no value, whose name differs in letter case, or whose
// value would merge with a neighbouring numeral stays in the text, so the
// expression fails. A failed logarithm check ends the translation there;
// `checkFailed` reports it.
std::string computePass(std::string_view text, std::size_t pass, AngleUnit unit,
                        const TranslateHooks& hooks, bool& checkFailed) {
    const FunctionPass& function = functionPasses[pass];
    std::size_t letter = text.find(function.letter);
    if (letter == npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t nameFrom = 0;
    std::size_t close = 0;
    while (letter != npos) {
        const std::size_t at = findIgnoringCase(text, function.name, std::max(letter, nameFrom));
        if (at == npos)
            break;
        const std::size_t argumentStart = at + function.name.size();
        if (close < argumentStart)
            close = text.find(')', argumentStart);
        if (close == npos)
            break;
        nameFrom = at + 1;
        const auto x = argumentValue(text.substr(argumentStart, close - argumentStart));
        const bool before = endJoinsNumeral(out, text.substr(copied, at - copied));
        const bool after = close + 1 < text.size() && joinsNumeral(text[close + 1]);
        bool replaced = false;
        if (x && !before && !after) {
            const Call call = callFunction(pass, *x, unit, hooks);
            if (call.outcome == CallOutcome::CheckFailed) {
                checkFailed = true;
                break;
            }
            // The name is found ignoring letter case, but only a call
            // written exactly as the key writes it is replaced.
            const bool exactName = text.compare(at, function.name.size(), function.name) == 0;
            if (call.outcome == CallOutcome::Value && exactName) {
                out.append(text, copied, at - copied);
                out += placedNumeral(call.value);
                copied = close + 1;
                nameFrom = copied;
                replaced = true;
            }
        }
        // The next letter of the rewritten text: one inside the replaced
        // call is gone with it.
        letter = text.find(function.letter, letter + 1);
        if (replaced && letter != npos && letter >= at && letter < copied)
            letter = text.find(function.letter, copied);
    }
    out.append(text, copied);
    return out;
}

// The function calls, pass after pass; the logarithms come last, so a
// failed logarithm check leaves nothing undone but the rest of its pass.
std::string computeFunctions(std::string text, AngleUnit unit, const TranslateHooks& hooks) {
    for (std::size_t pass = 0; pass < functionPasses.size(); ++pass) {
        bool checkFailed = false;
        text = computePass(text, pass, unit, hooks, checkFailed);
        if (checkFailed)
            break;
    }
    return text;
}

} // namespace

// The rewriting runs in a fixed order, each stage on the text the one before
// it left: symbols, constants, factorials, square roots, powers, functions.
std::string translate(std::string_view display, AngleUnit unit, const TranslateHooks& hooks) {
    std::string text = replaceSymbols(verimo::text::validUtf8(display));
    text = replaceConstants(text);
    text = computeFactorials(text);
    text = computeRoots(text);
    text = computePowers(std::move(text));
    return computeFunctions(std::move(text), unit, hooks);
}
