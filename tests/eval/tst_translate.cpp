// Translation of display texts, checked together with the result that equals
// shows for them, in both angle modes.

#include "eval/equals.h"
#include "eval/evaluate.h"
#include "eval/translate.h"

#include <QTest>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using verimo::eval::AngleUnit;
constexpr AngleUnit degreesMode = AngleUnit::Degrees;
constexpr AngleUnit radiansMode = AngleUnit::Radians;

// Copies every byte unchanged, so the rows with invalid UTF-8 reach translate as they are written.
std::string text(const QByteArray& bytes) {
    return bytes.toStdString();
}

QByteArray bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

} // namespace

// Follows display texts through translate and on to the result of equalsResult. The large table
// fixes both stages for each text, since a translation that looks odd is often meant to be refused
// by the evaluator. The remaining tests cover what a table of texts cannot show: how often the
// hooks are called, how accurate the common logarithm is and that its search ends, and that a text
// with thousands of markers is still worked out correctly. Hooks are passed only where a test
// counts their calls.
class TranslateTest : public QObject {
    Q_OBJECT

private slots:
    void translation_data();
    void translation();
    void logarithmCheckShowsMessageOnce();
    void logarithmSearchIsExact_data();
    void logarithmSearchIsExact();
    void logarithmSearchEndsEverywhere_data();
    void logarithmSearchEndsEverywhere();
    void pendingEventsRunDuringSearch();
    void longInputsStayLinear();
};

// The translated column holds what translate returns even when the evaluator refuses it, so a row
// shows at which stage a text fails. An empty result with a non-empty translation means that the
// evaluator rejected it.
void TranslateTest::translation_data() {
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<AngleUnit>("mode");
    QTest::addColumn<QByteArray>("translated");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("messages");

    // The message count defaults to 0, so a row that does not name one also checks that no message
    // appears.
    const auto row = [](const char* name, const QByteArray& display, AngleUnit mode,
                        const QByteArray& translated, const QByteArray& result, int messages = 0) {
        QTest::newRow(name) << display << mode << translated << result << messages;
    };

    // Symbols, the leading 0 and dangling operators.
    row("empty", "", degreesMode, "", "");
    // A leading operator gets a 0 in front as its left operand.
    row("leading times", "×5", degreesMode, "0*5", "0");
    row("dangling plus", "5+", degreesMode, "5", "5");
    row("dangling times", "5×", radiansMode, "5", "5");
    row("times alone", "×", degreesMode, "0", "0");
    row("divide", "8÷4", degreesMode, "8/4", "2");
    row("leading divide", "÷4", radiansMode, "0/4", "0");
    // Only one dangling operator is dropped. The plus that remains makes the evaluator fail.
    row("two dangling", "5+-", degreesMode, "5+", "");

    // Constants: every "e" is the constant; one glued to a digit, a point or
    // a constant is written in parentheses, which the evaluator rejects.
    row("pi", "2×π", degreesMode, "2*3.141592653", "6.283185306");
    row("e", "e", radiansMode, "2.7182818", "2.7182818");
    // A lowercase "e" never marks an exponent, so this is not 100000. The parentheses stop the
    // digits from running together into one numeral, and the evaluator knows no implied product.
    row("e inside a numeral", "1e5", degreesMode, "1(2.7182818)5", "");
    row("pi before e", "πe", degreesMode, "(3.141592653)(2.7182818)", "");

    // Factorials: only the computed occurrence is replaced.
    row("factorial", "!5", degreesMode, "120", "120");
    row("factorial of 0", "!0", degreesMode, "1", "1");
    row("factorial alone", "!", radiansMode, "1", "1");
    row("factorial truncates", "!2.9", degreesMode, "2", "2");
    row("factorials apart", "!3+!35", degreesMode, "6+1.0333147966386144e+40", "出错");
    row("factorial then power", "!3^2", degreesMode, "36", "36");
    // The sign is not taken as part of the operand. The factorial has none and counts as 1, and
    // the rest is subtracted from it.
    row("factorial before operator", "!-3", degreesMode, "1-3", "-2");
    // 170! is the last factorial that fits in a double. The evaluator does not read "inf", so the
    // result is empty and not Infinity.
    row("factorial overflows", "!171", degreesMode, "inf", "");
    row("huge factorial ends", "!1E9", radiansMode, "inf", "");
    row("factorial before parenthesis", "!(3)", degreesMode, "!(3)", "");
    // One factorial is computed and its value is not used as the operand of another, so a marker
    // is left over for the evaluator to refuse.
    row("double factorial", "!!3", degreesMode, "!6", "");
    row("factorial after digit", "5!3", degreesMode, "5!3", "");
    row("factorial of bad numeral", "!3.5.2", degreesMode, "!3.5.2", "");
    // An uppercase "E" does belong to a numeral, so the operand is 10.
    row("factorial of exponent form", "!1E1", degreesMode, "3628800", "3628800");
    row("factorial after space", "! 5", degreesMode, "120", "120");
    row("factorial after spaces and tab", "!  \t3+1", degreesMode, "6+1", "7");
    row("factorial before space", "!3 +1", degreesMode, "6 +1", "7");
    row("factorial of space alone", "! ", degreesMode, "1", "1");
    row("root after space", "√ 9", radiansMode, "3", "3");

    // A computed value never completes an exponent typed before it: after
    // "E" and its sign the value stays uncomputed and the text fails.
    row("factorial after exponent sign", "4E+!3", degreesMode, "4E+!3", "");
    row("factorial after exponent minus", "4E-!3", degreesMode, "4E-!3", "");
    // With the value 1 in place the text would read "4E-1", a valid numeral worth 0.4 that nobody
    // typed.
    row("call after exponent sign", "4E-cos(0)", degreesMode, "4E-cos(0)", "");
    row("call after exponent plus", "4E+sin(30)", radiansMode, "4E+sin(30)", "");
    // The same call appears twice. The first is computed and the second stays, so the decision
    // depends on the place and not on the text of the call.
    row("call after exponent sign behind a call", "cos(0)+4E-cos(0)", degreesMode, "1+4E-cos(0)",
        "");
    row("root after exponent sign", "4E-√16", degreesMode, "4E-√16", "");
    row("missing base after exponent sign", "2E-^", degreesMode, "2E-^", "");
    // The base is the whole numeral 2E+3, not the 3 next to the operator: 2000 squared is 4000000.
    row("power of typed exponent form", "2E+3^2", degreesMode, "4e+06", "4000000");
    row("factorial after exponent", "4E!3", degreesMode, "4E!3", "");
    // A value placed here would form "1E2" and give 100.
    row("call before exponent", "cos(0)E2", degreesMode, "cos(0)E2", "");
    row("factorial after sign", "4+!3", degreesMode, "4+6", "10");

    // Square roots, computed right after the factorials.
    row("root", "√9", degreesMode, "3", "3");
    row("root after times", "2×√16", radiansMode, "2*4", "8");
    row("root of negative", "√-4", degreesMode, "nan", "");
    row("root alone", "√", degreesMode, "0", "0");
    row("root of bare sign", "√-(4)", degreesMode, "√-(4)", "");
    // The factorial is ready before the root is taken, so the root sees 24.
    row("root of factorial", "√!4", degreesMode, "4.898979485566356", "4.89897948556636");
    row("double root", "√√16", degreesMode, "√4", "");

    // Powers: whole numerals as operands, chains right to left.
    row("power", "2^10", degreesMode, "1024", "1024");
    row("power after sum", "1+2^3", degreesMode, "1+8", "9");
    // The right pair goes first: 3^2 is 9 and 2^9 is 512. From left to right it would be 64.
    row("power chain", "2^3^2", radiansMode, "512", "512");
    row("negative exponent", "2^-1", degreesMode, "0.5", "0.5");
    // The text "2^3" also occurs inside "12^3". Replacing it wherever it occurs would give "8+18",
    // so only the computed place may change.
    row("powers apart", "2^3+12^3", degreesMode, "8+1728", "1736");
    row("power in parentheses", "(2^3)", degreesMode, "(8)", "8");
    // The value of the call arrives too late to serve as a base, and the evaluator has no power
    // operator.
    row("power of call", "sin(30)^2", degreesMode, "0.5^2", "");
    row("exponent in parentheses", "2^(3)", degreesMode, "2^(3)", "");
    // An absent exponent counts as 0, and an absent base, as in "^2" below, also counts as 0.
    row("missing exponent", "2^", degreesMode, "1", "1");
    row("exponent of bare sign", "2^-(3)", degreesMode, "2^-(3)", "");
    row("exponent before times", "2^×3", degreesMode, "1*3", "3");
    row("missing base", "^2", degreesMode, "0", "0");
    row("exponent is whole", "3^30", degreesMode, "205891132094649", "205891132094649");
    row("power overflows", "10^400", degreesMode, "inf", "");
    row("exponent-form result", "10^30", radiansMode, "1e+30", "出错");
    // The factorial of 25 is itself written with an exponent, and its sign must stay inside the
    // base when the power looks for its left operand.
    row("base in exponent form", "!25^2", degreesMode, "2.4059763700833204e+50", "出错");
    // The sign applies to the rest of the chain: 2^-(3^2) is 1/512.
    row("negative exponent chain", "2^-3^2", degreesMode, "0.001953125", "0.001953125");
    // A minus before the base is left outside the power, so the result is -4 and not 4.
    row("minus before power", "-2^2", degreesMode, "-4", "-4");
    row("pi squared", "π^2", degreesMode, "9.86960439738358", "9.86960439738358");
    row("power with spaces", "2 ^ 3", degreesMode, "8", "8");
    row("power with tabs", "2\t^\t3", radiansMode, "8", "8");
    row("power with space before", "1+2 ^3", degreesMode, "1+8", "9");
    row("power with space after", "2^ -1", degreesMode, "0.5", "0.5");
    row("power of spaced exponent form", "1E-2 ^ 2", degreesMode, "1e-04", "0.0001");
    row("missing exponent before space", "2 ^ ", degreesMode, "1", "1");
    row("missing base before space", "1+ ^2", degreesMode, "1+0", "1");
    // A sign belongs to the exponent only when the digit follows it directly. The row "2^ -1"
    // above has its space before the sign and works.
    row("sign apart from exponent", "2^- 1", degreesMode, "2^- 1", "");

    // Functions: arguments are arithmetic, values are placed safely.
    row("sine", "sin(30)", degreesMode, "0.5", "0.5");
    row("cosine", "cos(60)", degreesMode, "0.5", "0.5");
    row("tangent", "tan(45)", degreesMode, "1", "1");
    // The cosine of a rounded 90 degrees is a tiny number and not 0. Rounding function values to
    // nine decimals removes it.
    row("cosine of 90", "cos(90)", degreesMode, "0", "0");
    // The tangent has no value here, so the call stays in the text and the evaluator fails on it.
    row("tangent of 90", "tan(90)", degreesMode, "tan(90)", "");
    row("tangent of -270", "tan(-270)", degreesMode, "tan(-270)", "");
    // A computed zero keeps its sign: tan(180°) rounds to -0.
    row("tangent of 180", "tan(180)", degreesMode, "(-0)", "0");
    row("by the tangent of 180", "1÷tan(180)", degreesMode, "1/(-0)", "-Infinity");
    row("by the sine of -180 degrees", "1÷sin(-180)", degreesMode, "1/(-0)", "-Infinity");
    row("by the sine of 180", "1÷sin(180)", degreesMode, "1/0", "Infinity");
    row("by the root of -0", "1÷√-0", degreesMode, "1/(-0)", "-Infinity");
    row("sine radians", "sin(30)", radiansMode, "(-0.988031624)", "-0.988031624");
    row("tangent of 90 radians", "tan(90)", radiansMode, "(-1.995200412)", "-1.995200412");
    row("cosine radians", "cos(0)", radiansMode, "1", "1");
    row("argument sum", "sin(30+60)", degreesMode, "1", "1");
    row("nested call", "sin(cos(0))", degreesMode, "sin(1)", "");
    // An empty argument counts as 0.
    row("empty argument", "cos()", degreesMode, "1", "1");
    row("unclosed call", "sin(30", degreesMode, "sin(30", "");
    // Negative values are placed in parentheses. Without them this would read "5--0.5", which the
    // evaluator refuses as a decrement.
    row("negative value", "5-sin(-30)", degreesMode, "5-(-0.5)", "5.5");
    row("two calls", "sin(30)+cos(60)", degreesMode, "0.5+0.5", "1");
    row("sine found from cosine", "cos(60)+sin(30)", degreesMode, "0.5+0.5", "1");
    row("product of calls", "sin(30)×cos(60)", radiansMode, "(-0.988031624)*(-0.95241298)",
        "0.94101414334808");
    row("small n", "in(5)", degreesMode, "in(5)", "");
    row("name in other case", "sIN(30)", degreesMode, "sIN(30)", "");
    row("other case beside exact", "sIN(30)+sin(30)", radiansMode, "sIN(30)+(-0.988031624)", "");
    row("capital natural log", "IN(5)", degreesMode, "IN(5)", "");
    // The check of logarithm arguments ignores case while the computation does not, so the message
    // appears although this spelling is never computed.
    row("log in other case", "lOG(0)", degreesMode, "lOG(0)", "", 1);
    // Placing 0.5 right after the digit would give "50.5". A call that touches a digit on either
    // side therefore stays as it is.
    row("call after digit", "5sin(30)", degreesMode, "5sin(30)", "");
    row("digit after call", "sin(30)5", degreesMode, "sin(30)5", "");
    row("natural log", "In(5)", degreesMode, "1.609437912", "1.609437912");
    row("natural log of 1", "In(1)", radiansMode, "0", "0");
    // ln 20.513 is the double 3.0210588315, an exact half at the 10th
    // decimal: it rounds away from zero.
    row("natural log at a tie", "In(20.513)", degreesMode, "3.021058832", "3.021058832");
    // Unlike the common logarithm of 0, this shows no message. The infinite value is placed and
    // the evaluator refuses it.
    row("natural log of 0", "In(0)", degreesMode, "(-inf)", "");
    row("common log", "log(100)", degreesMode, "2", "2");
    row("common log of 1", "log(1)", radiansMode, "0", "0");
    row("common log of sum", "log(10×10)", degreesMode, "2", "2");
    row("log of 0", "log(0)", degreesMode, "log(0)", "", 1);
    row("log of negative", "log(-5)", radiansMode, "log(-5)", "", 1);
    row("log of 0 then more", "log(0)+5", degreesMode, "log(0)+5", "", 1);
    // The empty argument counts as 0 here too, which the check reports.
    row("empty log", "log()", degreesMode, "log()", "", 1);
    row("unclosed log", "log(100", degreesMode, "log(100", "");
    // The common logarithm keeps all its digits, unlike the other functions with their nine
    // decimals. The power takes the computed factorial as its base: 120^2 is 14400.
    row("scientific", "sin(30)+log(2)×!5^2", degreesMode, "0.5+0.3010299956638997*14400",
        "4335.33193756016");

    // Whole characters: invalid bytes never combine into a symbol.
    row("lone continuation", "\x97", degreesMode, "\xEF\xBF\xBD", "");
    // The literals are split because a hexadecimal escape takes in every hexadecimal digit that
    // follows, so "\xC3" and "3" in one literal would be read as one escape.
    row("broken times",
        "2\xC3"
        "3",
        degreesMode,
        "2\xEF\xBF\xBD"
        "3",
        "");
    row("pi bytes", "\xCF\x80", degreesMode, "3.141592653", "3.141592653");
    // A fullwidth parenthesis, as a Chinese input method types it, stays a
    // whole character (three bytes led by 0xEF) and no expression.
    row("fullwidth parenthesis", "（1+2）", degreesMode, "（1+2）", "");
}

void TranslateTest::translation() {
    QFETCH(QByteArray, display);
    QFETCH(AngleUnit, mode);
    QFETCH(QByteArray, translated);
    QFETCH(QByteArray, result);
    QFETCH(int, messages);

    int shown = 0;
    TranslateHooks hooks;
    // A failed comparison in here leaves only the lambda, but Qt Test still records it against the
    // row.
    hooks.showMessage = [&](const std::string& message, const std::string& caption) {
        ++shown;
        QCOMPARE(bytes(message), QByteArray("底数或欲求其对数的数值不能小于等于零."));
        QCOMPARE(bytes(caption), QByteArray("信息："));
    };
    QCOMPARE(bytes(translate(text(display), mode, hooks)), translated);
    QCOMPARE(shown, messages);
    // This call translates the text again without the counting hooks, so the number of messages is
    // compared before it and is not affected.
    QCOMPARE(bytes(equalsResult(text(display), mode)), result);
}

// Two of the three arguments are not positive, yet the message is shown once for the whole text,
// and the valid third logarithm does not rescue the result.
void TranslateTest::logarithmCheckShowsMessageOnce() {
    int shown = 0;
    TranslateHooks hooks;
    hooks.showMessage = [&](const std::string&, const std::string&) { ++shown; };
    QCOMPARE(bytes(equalsResult("log(0)+log(-1)+log(100)", degreesMode, hooks)), QByteArray());
    QCOMPARE(shown, 1);
}

// A tolerance of 0 marks the whole powers of ten and selects the direct comparison. The other rows
// allow for the rounding of doubles.
void TranslateTest::logarithmSearchIsExact_data() {
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("100") << QByteArray("log(100)") << 2.0 << 0.0;
    QTest::newRow("1000") << QByteArray("log(1000)") << 3.0 << 0.0;
    QTest::newRow("0.01") << QByteArray("log(0.01)") << -2.0 << 0.0;
    QTest::newRow("2") << QByteArray("log(2)") << std::log10(2.0) << 1e-13;
    QTest::newRow("7") << QByteArray("log(7)") << std::log10(7.0) << 1e-13;
    QTest::newRow("0.5") << QByteArray("log(0.5)") << std::log10(0.5) << 1e-13;
    QTest::newRow("123456.789") << QByteArray("log(123456.789)") << std::log10(123456.789) << 1e-12;
}

void TranslateTest::logarithmSearchIsExact() {
    QFETCH(QByteArray, display);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    std::string translated = translate(text(display), degreesMode);
    // Negative values such as the logarithm of 0.01 come in parentheses, and strtod would stop at
    // the first one and return 0.
    if (translated.front() == '(')
        translated = translated.substr(1, translated.size() - 2);
    const double value = std::strtod(translated.c_str(), nullptr);
    if (tolerance == 0)
        QCOMPARE(value, expected);
    else
        QVERIFY2(std::fabs(value - expected) <= tolerance, translated.c_str());
}

void TranslateTest::logarithmSearchEndsEverywhere_data() {
    QTest::addColumn<QByteArray>("argument");
    // Just below 1 the described search would refine its step forever; tiny
    // and huge arguments need hundreds of whole steps.
    QTest::newRow("1 - 1e-8") << QByteArray("0.99999999");
    QTest::newRow("1 - 5e-8") << QByteArray("0.99999995");
    QTest::newRow("1 - 1e-15") << QByteArray("0.999999999999999");
    QTest::newRow("1 + 1e-15") << QByteArray("1.000000000000001");
    // This argument and the next are subnormal doubles, the second being the smallest positive
    // one. Their logarithms are near -320 and -323.
    QTest::newRow("tiny") << QByteArray("1E-320");
    QTest::newRow("smallest") << QByteArray("5E-324");
    QTest::newRow("huge") << QByteArray("1.7976931348623157E308");
}

void TranslateTest::logarithmSearchEndsEverywhere() {
    QFETCH(QByteArray, argument);
    const std::string translated = translate("log(" + text(argument) + ")", degreesMode);
    std::string number = translated;
    if (number.front() == '(')
        number = number.substr(1, number.size() - 2);
    const double x = std::strtod(argument.constData(), nullptr);
    // The bound is relative for large logarithms and absolute for small ones: about 3.2e-7 for the
    // smallest argument, and 1e-9 near 1, where the logarithm itself is almost 0.
    QVERIFY2(std::fabs(std::strtod(number.c_str(), nullptr) - std::log10(x)) <=
                 1e-9 * std::fmax(1.0, std::fabs(std::log10(x))),
             translated.c_str());
}

// The logarithm search must call the hook repeatedly so that a caller can stay responsive.
// Functions and factorials that need no search must not call it at all.
void TranslateTest::pendingEventsRunDuringSearch() {
    int events = 0;
    TranslateHooks hooks;
    hooks.processPendingEvents = [&] { ++events; };
    translate("log(2)", degreesMode, hooks);
    QVERIFY(events > 10);
    events = 0;
    translate("sin(30)+!5", degreesMode, hooks);
    QCOMPARE(events, 0);
}

void TranslateTest::longInputsStayLinear() {
    // Thousands of markers in one text: every step must finish promptly and
    // leave a text the evaluator can read.
    std::string display;
    // Each round adds 16+6-2*0.5, which is 21, so 2000 rounds give 42000.
    for (int i = 0; i < 2000; ++i)
        display += "2^2^2+!3-√4×sin(30)+";
    // The last plus needs an operand. Otherwise it would be dropped as dangling and the sum would
    // end at 42000.
    display += "1";
    QCOMPARE(bytes(equalsResult(display, degreesMode)), QByteArray("42001"));
}

QTEST_APPLESS_MAIN(TranslateTest)
#include "tst_translate.moc"
