// The evaluator's language: ECMAScript arithmetic on exact rationals, and the
// empty text for everything outside it.

#include "eval/evaluate.h"

#include <QTest>

#include <string>

// Pairs short expressions with the text that evaluate must return, compared byte for byte. Qt Test
// calls each slot ending in _data first, then runs the slot of the same name once per row, so a
// failing row is reported by name and the others still run. The language rows state their
// expressions in full, while the nesting rows hold only parts and a depth from which the test
// builds its text. An empty result stands for a failure in both tables.
class EvaluateTest : public QObject {
    Q_OBJECT

private slots:
    void language_data();
    void language();
    void deepNesting_data();
    void deepNesting();
};

void EvaluateTest::language_data() {
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<QByteArray>("result");

    const auto row = [](const char* name, const QByteArray& expression, const QByteArray& result) {
        QTest::newRow(name) << expression << result;
    };

    // Operators, precedence and associativity.
    row("sum", "12+3", "15");
    row("product first", "2+3*4", "14");
    row("parentheses", "(2+3)*4", "20");
    row("left to right minus", "10-2-3", "5");
    row("left to right divide", "100/10/4", "2.5");
    row("unary minus", "-3", "-3");
    row("unary plus", "+3", "3");
    row("signs apart", "- -3", "3");
    // The space keeps the two signs apart. Written together, as in "5--0.5" below, they are a
    // decrement and the whole text fails.
    row("minus then negative", "5- -0.5", "5.5");
    row("plus then plus apart", "5+ +1", "6");
    row("minus plus", "1-+3", "-2");
    row("times negative", "2*-3", "-6");
    row("negated group", "-(2+3)", "-5");
    row("white space", " \t1 +\n2\r ", "3");
    row("no-break space", "1\u00A0+\u30002", "3");

    // Numerals.
    row("trailing point", "5.", "5");
    row("leading point", ".5", "0.5");
    row("point and exponent", "5.e1", "50");
    row("exponent", "1e3", "1000");
    row("signed exponent", "1E+3", "1000");
    row("negative exponent", "2.5e-3", "0.0025");
    row("leading zero is decimal", "010+1", "11");
    row("leading zero with 8", "08", "8");
    // The digits after the 15th begin with 6, so the last kept digit goes from 5 to 6.
    row("long numeral", "123456789012345678901234567890", "1.23456789012346E+29");
    // A numeral that is too small reads as 0, but one that is too large, "1e99999999" below, is a
    // failure and not Infinity.
    row("tiny numeral", "1e-99999999", "0");
    // An exponent mark needs digits: "E" alone or with its sign is no
    // numeral, wherever it stands.
    row("exponent plus alone", "1E+", "");
    row("exponent mark alone", "2E", "");
    row("exponent minus alone", "1E-", "");
    row("small exponent mark alone", "3e", "");
    row("exponent mark after sum", "2+1E", "");
    row("exponent mark negated", "-3E", "");
    row("exponent mark in group", "(3E)", "");
    row("exponent sign before operator", "1E-+3", "");
    row("exponent mark before product", "2E*3", "");

    // Exact decimal arithmetic.
    row("decimal difference", "3.16-3.15", "0.01");
    row("decimal sum", "0.1+0.2", "0.3");
    row("third", "1/3", "0.333333333333333");
    // The quotient must stay a fraction between the steps. Cut to 15 digits it would give
    // 0.999999999999999 here.
    row("third times three", "1/3*3", "1");

    // Non-finite results.
    row("divide by zero", "1/0", "Infinity");
    row("negative by zero", "-1/0", "-Infinity");
    row("by negative zero", "1/-0", "-Infinity");
    row("by computed negative zero", "1/(0*-1)", "-Infinity");
    // Only the sum of two negative zeros is a negative zero.
    row("by zero plus negative zero", "1/(0+-0)", "Infinity");
    row("by negative zero plus zero", "1/(-0+0)", "Infinity");
    row("by negative zero plus negative zero", "1/(-0+-0)", "-Infinity");
    row("by negative zero minus zero", "1/(-0-0)", "-Infinity");
    // An infinity keeps its sign through a sum.
    row("negative infinity plus one", "-1/0+1", "-Infinity");
    row("one minus infinity", "1-1/0", "-Infinity");
    row("negative infinities", "-1/0-1/0", "-Infinity");
    row("zero by zero", "0/0", "NaN");
    row("infinity minus infinity", "1/0-1/0", "NaN");
    // The numeral itself is still in range. Only the product passes the largest order, and a
    // computed overflow gives Infinity.
    row("overflow", "1e67108864*10", "Infinity");
    row("infinity by infinity", "1/0/(1/0)", "NaN");
    row("zero times infinity", "0*(1/0)", "NaN");
    // The quotient is a negative zero, which is shown without its sign. The next row divides by it
    // to make the sign visible.
    row("by infinity", "-1/(1/0)", "0");
    row("by negative zero from infinity", "1/(-1/(1/0))", "-Infinity");
    row("underflow", "1e-67108864/10", "0");

    // Failures: the empty text.
    row("empty", "", "");
    row("only space", "   ", "");
    row("decrement", "5--0.5", "");
    row("increment", "5++1", "");
    row("leading decrement", "--1", "");
    row("dangling operator", "1+", "");
    row("lone sign", "-", "");
    row("unclosed", "(1", "");
    row("unopened", "1)", "");
    row("empty parentheses", "()", "");
    row("letters", "abc", "");
    row("root", "√9", "");
    row("percent", "5%2", "");
    row("power operator", "2**3", "");
    row("caret", "2^3", "");
    row("bare exponent", "1e", "");
    row("lone point", ".", "");
    row("two points", "1.2.3", "");
    row("two numerals", "1 2", "");
    row("hexadecimal", "0x10", "");
    // The evaluator writes this word as a result but does not read it back. Translate relies on
    // that when a computed value is infinite.
    row("infinity word", "Infinity", "");
    row("nan word", "nan", "");
    row("too large", "1e99999999", "");
    row("comment", "1//2", "");
    row("semicolon", "1;", "");
    row("full-width digit", "１+1", "");
}

void EvaluateTest::language() {
    QFETCH(QByteArray, expression);
    QFETCH(QByteArray, result);
    QCOMPARE(QByteArray::fromStdString(evaluate(expression.toStdString())), result);
}

// The result of the sign rows follows from parity: 100000 minus signs cancel to 1, and 100001
// leave -1. Each opening "- " carries a space so that neighbours never form a decrement.
void EvaluateTest::deepNesting_data() {
    QTest::addColumn<QByteArray>("opening");
    QTest::addColumn<QByteArray>("closing");
    QTest::addColumn<int>("depth");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("parentheses 100")
        << QByteArray("(") << QByteArray(")") << 100 << QByteArray("1");
    QTest::newRow("parentheses 100000")
        << QByteArray("(") << QByteArray(")") << 100000 << QByteArray("1");
    QTest::newRow("unclosed 100000") << QByteArray("(") << QByteArray() << 100000 << QByteArray();
    QTest::newRow("signs 100") << QByteArray("- ") << QByteArray() << 100 << QByteArray("1");
    QTest::newRow("signs 100000") << QByteArray("- ") << QByteArray() << 100000 << QByteArray("1");
    QTest::newRow("odd signs 100001")
        << QByteArray("- ") << QByteArray() << 100001 << QByteArray("-1");
    QTest::newRow("groups and signs 100000")
        << QByteArray("-(") << QByteArray(")") << 100000 << QByteArray("1");
}

void EvaluateTest::deepNesting() {
    QFETCH(QByteArray, opening);
    QFETCH(QByteArray, closing);
    QFETCH(int, depth);
    QFETCH(QByteArray, result);
    // Depth 2 with "-(" and ")" gives "-(-(1))". An empty closing part stays empty however often
    // it is repeated, which leaves the parentheses open or the signs bare.
    const QByteArray expression = opening.repeated(depth) + "1" + closing.repeated(depth);
    QCOMPARE(QByteArray::fromStdString(evaluate(expression.toStdString())), result);
}

// This main creates no application object, since the tests need no event loop. The moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(EvaluateTest)
#include "tst_evaluate.moc"
