// Every digit right: exact values, one rounding, ECMAScript's non-finite
// values, any nesting depth, the exact bound on both sides, and the empty
// result for malformed texts. The differential test compares equals with an
// independent implementation: Python's exact fractions.

#include "eval/equals.h"
#include "eval/evaluate.h"

#include <QProcess>
#include <QTest>

#include <string>

namespace {

QByteArray shown(const QByteArray& display) {
    return QByteArray::fromStdString(
        equalsResult(display.toStdString(), verimo::eval::AngleUnit::Degrees));
}

QByteArray evaluated(const QByteArray& expression) {
    return QByteArray::fromStdString(evaluate(expression.toStdString()));
}

} // namespace

class ExactTest : public QObject {
    Q_OBJECT

private slots:
    void shownResult_data();
    void shownResult();
    void exactBound_data();
    void exactBound();
    void hostileTexts_data();
    void hostileTexts();
    void agreesWithFractions();
};

void ExactTest::shownResult_data() {
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("result");
    const auto row = [](const char* name, const QByteArray& display, const QByteArray& result) {
        QTest::newRow(name) << display << result;
    };

    // One rounding of the exact value, halves away from zero.
    row("tie at the 16th digit", "740740734074073÷6", "123456789012346");
    row("negative tie", "-740740734074073÷6", "-123456789012346");
    row("no second rounding", "99999999999999.9÷360", "277777777777.778");
    row("root of a double", "√26÷7", "0.728431359084684");
    row("below the tie", "740740734074072.9÷6", "123456789012345");
    row("tiny term kept", "(10^100+9)-10^100", "9");
    row("leading zero is decimal", "010+1", "11");
    row("decimal sum", "0.1+0.2", "0.3");

    // A sign after "^" or "√" must begin a numeral.
    row("power of signed group", "2^-(3)", "");
    row("power of signed group 2", "3^-(2)", "");
    row("power of signed call", "10^-log(1000)", "");
    row("root of signed call", "√-cos(60)", "");
    row("root of signed group", "√+(16)", "");
    row("signed exponent numeral", "2^-1", "0.5");
    row("root of numeral", "√16", "4");

    // A constant glued to a digit, a point or a constant.
    row("pi then digit", "π2", "");
    row("digit then pi", "3π", "");
    row("e then digit", "e7", "");
    row("digit then e", "1+4e", "");
    row("point then pi", ".π", "");
    row("pi then point", "π.5", "");
    row("pi then e", "πe", "");
    row("e then e", "ee", "");
    row("constant apart", "2×π+e", "9.001467106");

    // ECMAScript's non-finite values and signed zero.
    row("infinity", "1÷0", "Infinity");
    row("negative zero divisor", "1÷(0×-4)", "-Infinity");
    row("zero by zero", "0÷0", "NaN");
    row("infinity minus infinity", "1÷0-1÷0", "NaN");
    row("infinity plus NaN", "5÷0+0÷0", "NaN");
    row("NaN times zero", "0÷0×0", "NaN");
    row("negative zero shown", "0×-4", "0");
    row("negative zero sum", "-0+-0", "0");

    // Nesting past what a recursion allowed.
    row("129 parentheses", QByteArray(129, '(') + "2" + QByteArray(129, ')'), "2");
}

void ExactTest::shownResult() {
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, result);
    QCOMPARE(shown(display), result);
}

void ExactTest::exactBound_data() {
    // Within 2,000 digits a value is exact; past them it is carried in a
    // float of 320 bits, where a unit beside 10^2100 is lost.
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("numerator within") << QByteArray("1e1990+1-1e1990") << QByteArray("1");
    QTest::newRow("numerator past") << QByteArray("1e2100+1-1e2100") << QByteArray("0");
    QTest::newRow("product past") << QByteArray("(1e1990*1e100+1)/1e1990/1e100-1")
                                  << QByteArray("0");
    QTest::newRow("product within")
        << QByteArray("(1e990*1e100+1)/1e990/1e100-1") << QByteArray("1E-1090");
    QTest::newRow("denominator within") << QByteArray("(1+1e-1990)-1") << QByteArray("1E-1990");
    QTest::newRow("denominator past") << QByteArray("(1+1e-2100)-1") << QByteArray("0");
    QTest::newRow("float keeps 15 digits")
        << QByteArray("1e2100/3e2100") << QByteArray("0.333333333333333");
    QTest::newRow("float ties nothing away")
        << QByteArray("(1e2100+1e2086)/1e2100") << QByteArray("1.00000000000001");
    // A half at the 16th digit of a float rounds away from zero, as an exact
    // one does.
    QTest::newRow("float tie") << QByteArray("123456789012345.5+1e-2100")
                               << QByteArray("123456789012346");
    QTest::newRow("negative float tie")
        << QByteArray("-123456789012345.5-1e-2100") << QByteArray("-123456789012346");
    // The largest parts within the bound: 2,000 nines are 6,644 bits.
    const QByteArray nines(2000, '9');
    QTest::newRow("largest numerator within") << nines + "+1-" + nines << QByteArray("1");
    QTest::newRow("largest denominator within")
        << "(1+1/" + nines + ")*" + nines + "-" + nines << QByteArray("1");
    QTest::newRow("past the largest order")
        << QByteArray("1e67108864*10") << QByteArray("Infinity");
    QTest::newRow("below the smallest order") << QByteArray("-1e-67108864/10") << QByteArray("0");
    QTest::newRow("negative zero from underflow")
        << QByteArray("1/(-1e-67108864/10)") << QByteArray("-Infinity");
}

void ExactTest::exactBound() {
    QFETCH(QByteArray, expression);
    QFETCH(QByteArray, result);
    QCOMPARE(evaluated(expression), result);
}

void ExactTest::hostileTexts_data() {
    // Texts as long as the display takes (a million characters). Each ends
    // with a value, in time and memory bounded by the exact bound.
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("result");
    QByteArray product;
    while (product.size() < 1000000)
        product += "10^300×";
    QTest::newRow("growing product") << product + "1" << QByteArray("出错");
    QByteArray sum = "1";
    for (int k = 3; sum.size() < 1000000; k += 4)
        sum += "+1÷" + QByteArray::number(k);
    // The value as Python's decimal module gives it at 60 digits.
    QTest::newRow("growing denominator") << sum << QByteArray("4.1565474783832");
    QTest::newRow("100000 parentheses")
        << QByteArray(100000, '(') + "7÷2" + QByteArray(100000, ')') << QByteArray("3.5");
}

void ExactTest::hostileTexts() {
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, result);
    QCOMPARE(shown(display), result);
}

void ExactTest::agreesWithFractions() {
    // A fixed seed here; VERIMO_EXACT_SEED and VERIMO_EXACT_CASES choose
    // others for longer runs.
    const QByteArray seed = qEnvironmentVariable("VERIMO_EXACT_SEED", "13").toUtf8();
    const QByteArray count = qEnvironmentVariable("VERIMO_EXACT_CASES", "3000").toUtf8();
    QProcess python;
    python.start("/usr/bin/python3", {QStringLiteral(EXACT_CASES_SCRIPT), QString::fromUtf8(seed),
                                      QString::fromUtf8(count)});
    QVERIFY(python.waitForFinished(600000));
    QCOMPARE(python.exitCode(), 0);
    const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
    int cases = 0;
    int wrong = 0;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf('\t');
        QVERIFY(tab > 0);
        const QByteArray display = line.left(tab);
        const QByteArray expected = line.mid(tab + 1);
        const QByteArray actual = shown(display);
        ++cases;
        if (actual != expected) {
            if (++wrong <= 10)
                qWarning("%s: shown %s, exact %s", display.left(200).constData(),
                         actual.constData(), expected.constData());
        }
    }
    QCOMPARE(cases, count.toInt());
    QCOMPARE(wrong, 0);
}

QTEST_APPLESS_MAIN(ExactTest)
#include "tst_exact.moc"
