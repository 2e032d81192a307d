// The result text: 15 significant digits, half away from zero, plain decimal
// between 1e-7 and 1e15, otherwise exponent form (which equals shows as the
// error text).

#include "eval/equals.h"
#include "eval/evaluate.h"

#include <QTest>

// Checks how a value becomes text, in two stages. The first table goes straight to evaluate and
// fixes rounding, the limits of plain decimals and the spelling of exponents. The second goes
// through equalsResult, which takes display symbols and replaces an exponent form with the error
// text, but passes plain, non-finite and empty results on.
class ResultTextTest : public QObject {
    Q_OBJECT

private slots:
    void resultText_data();
    void resultText();
    void exponentFormShowsError_data();
    void exponentFormShowsError();
};

void ResultTextTest::resultText_data() {
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<QByteArray>("text");

    const auto row = [](const char* name, const QByteArray& expression, const QByteArray& text) {
        QTest::newRow(name) << expression << text;
    };

    row("whole", "100", "100");
    row("half", "0.5", "0.5");
    row("trailing zeros", "1.10", "1.1");
    row("trailing point", "5.000", "5");
    row("third", "1/3", "0.333333333333333");
    row("two thirds", "2/3", "0.666666666666667");
    row("negative third", "-1/3", "-0.333333333333333");
    row("largest plain", "123456789012345", "123456789012345");
    row("rounds down below 1e15", "999999999999999.4", "999999999999999");
    // The form is chosen after rounding: the value lies below 1e15, but its 15 digits carry up to
    // 1e15, so it takes an exponent.
    row("rounds up to 1e15", "999999999999999.5", "1E+15");
    row("1e15", "1e15", "1E+15");
    row("1e30", "1e30", "1E+30");
    row("1e100", "1e100", "1E+100");
    row("sixteen digits", "1234567890123456", "1.23456789012346E+15");
    row("half away from zero", "1.000000000000005", "1.00000000000001");
    row("negative half away", "-1.000000000000005", "-1.00000000000001");
    row("below half", "1.0000000000000049999", "1");
    row("carry through nines", "9.9999999999999999", "10");
    row("smallest plain", "1e-7", "0.0000001");
    // The same rule at the lower limit: the value is below 1e-7 but rounds up to it, and so stays
    // plain.
    row("rounds up to 1e-7", "0.99999999999999995e-7", "0.0000001");
    row("plain small", "0.00000015", "0.00000015");
    // The exponent has a sign and at least two digits, and more where it needs them.
    row("below 1e-7", "0.000000015", "1.5E-08");
    row("negative below 1e-7", "-2.5e-8", "-2.5E-08");
    row("tiny", "1e-300", "1E-300");
    row("near the smallest order", "1e-67108860", "1E-67108860");
    row("near the largest order", "1e67108860", "1E+67108860");
    row("zero", "0", "0");
    row("negative zero", "-0", "0");
    row("computed negative zero", "0*-1", "0");
    row("infinity", "1/0", "Infinity");
    row("not a number", "0/0", "NaN");
}

void ResultTextTest::resultText() {
    QFETCH(QByteArray, expression);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(evaluate(expression.toStdString())), text);
}

void ResultTextTest::exponentFormShowsError_data() {
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("large") << QByteArray("10^30") << QByteArray("出错");
    // A third divided by 10000000 is about 3.3e-8, below the plain range.
    QTest::newRow("small") << QByteArray("1÷3÷10000000") << QByteArray("出错");
    QTest::newRow("plain") << QByteArray("1÷3") << QByteArray("0.333333333333333");
    QTest::newRow("infinity") << QByteArray("1÷0") << QByteArray("Infinity");
    // A failure stays empty, so a user can tell it from a value that has no plain form.
    QTest::newRow("failure") << QByteArray("(1") << QByteArray("");
}

// No row calls an angle function, so the choice of degrees does not affect the results.
void ResultTextTest::exponentFormShowsError() {
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(
                 equalsResult(display.toStdString(), verimo::eval::AngleUnit::Degrees)),
             shown);
}

QTEST_APPLESS_MAIN(ResultTextTest)
#include "tst_result_text.moc"
