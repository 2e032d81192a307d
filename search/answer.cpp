#include "search/answer.h"

#include "eval/equals.h"

#include <QStringView>
#include <array>

namespace {

// What makes a text an expression: something to compute with, and something
// that computes. ASCII "*" and "/" are there because a keyboard types them.
constexpr QStringView constants = u"πe";
constexpr QStringView operators = u"+-×÷*/^!√";
constexpr std::array<QStringView, 5> functions = {u"sin(", u"cos(", u"tan(", u"In(", u"log("};

// Equals reads every trigonometric argument in the angle mode the window
// starts in.
constexpr verimo::eval::AngleUnit startAngleUnit = verimo::eval::AngleUnit::Degrees;

bool isExpression(QStringView text) {
    bool operand = false;
    bool computes = false;
    for (const QChar c : text) {
        operand = operand || (c >= u'0' && c <= u'9') || constants.contains(c);
        computes = computes || operators.contains(c);
    }
    for (const QStringView function : functions)
        computes = computes || text.contains(function);
    return operand && computes;
}

} // namespace

QString typedText(const QStringList& terms) {
    return terms.join(u' ');
}

QString expressionOf(const QString& typed) {
    QString expression = typed;
    expression.removeIf([](QChar c) { return c.isSpace(); });
    return expression;
}

std::optional<SearchAnswer> answerFor(const QString& typed) {
    const QString expression = expressionOf(typed);
    if (!isExpression(expression))
        return std::nullopt;
    const std::string result = equalsResult(expression.toStdString(), startAngleUnit);
    if (result.empty() || result == errorResult)
        return std::nullopt;
    return SearchAnswer{
        .id = typed, .title = QString::fromStdString(result), .description = typed.simplified()};
}
