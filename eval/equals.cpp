#include "eval/equals.h"

#include "eval/evaluate.h"

std::string equalsResult(std::string_view display, verimo::eval::AngleUnit unit,
                         const TranslateHooks& hooks) {
    std::string result = evaluate(translate(display, unit, hooks));
    // Results in exponent form are the only ones that hold a capital "E";
    // the display shows the error text for them.
    if (result.find('E') != std::string::npos)
        return std::string(errorResult);
    return result;
}
