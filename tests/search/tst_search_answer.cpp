// What the search answers for a typed text: the result equals shows, in
// degrees, for an expression, and nothing for anything else.

#include "eval/equals.h"
#include "search/answer.h"

#include <QTest>

// Each slot runs once per row of its _data partner, which Qt Test finds by name. A typed text goes
// through answerFor; a row of the first table must give an answer that agrees with equalsResult on
// the display text, and a row of the second must give none. The last slot checks how separate
// search terms become that typed text.
class SearchAnswerTest : public QObject {
    Q_OBJECT

private slots:
    void answersExpressions_data();
    void answersExpressions();
    void answersNothingElse_data();
    void answersNothingElse();
    void termsMakeTheTypedText();
};

void SearchAnswerTest::answersExpressions_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("display");

    QTest::newRow("sum") << "12+3"
                         << "15"
                         << "12+3";
    // The blanks stay in the id and the description but not in the display text, so the three
    // columns differ here.
    QTest::newRow("terms") << "2 + 3"
                           << "5"
                           << "2+3";
    QTest::newRow("power") << "2^10"
                           << "1024"
                           << "2^10";
    // In radians sin(30) would be about -0.988, so this row fixes the unit.
    QTest::newRow("degrees") << "sin(30)"
                             << "0.5"
                             << "sin(30)";
    QTest::newRow("keyboard's operators") << "3*4/8"
                                          << "1.5"
                                          << "3*4/8";
    QTest::newRow("function") << "log(100)"
                              << "2"
                              << "log(100)";
    QTest::newRow("constant") << "e×0"
                              << "0"
                              << "e×0";
    // Printed in full, the sum of two binary doubles would be 0.30000000000000004.
    QTest::newRow("exact") << "0.1+0.2"
                           << "0.3"
                           << "0.1+0.2";
    // A leading minus is enough to make an expression, while the bare number 2026 below gets no
    // answer.
    QTest::newRow("sign") << "-7"
                          << "-7"
                          << "-7";
    QTest::newRow("infinity") << "1÷0"
                              << "Infinity"
                              << "1÷0";
}

void SearchAnswerTest::answersExpressions() {
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, display);

    const auto answer = answerFor(typed);
    // A failed QVERIFY leaves the slot, so the lines below never dereference an empty answer.
    QVERIFY(answer);
    QCOMPARE(answer->id, typed);
    QCOMPARE(answer->title, title);
    QCOMPARE(answer->description, typed);
    QCOMPARE(expressionOf(typed), display);
    // The very text equals shows for the display text, in the start mode.
    QCOMPARE(answer->title.toStdString(),
             equalsResult(display.toStdString(), verimo::eval::AngleUnit::Degrees));
}

void SearchAnswerTest::answersNothingElse_data() {
    QTest::addColumn<QString>("typed");

    QTest::newRow("nothing") << "";
    QTest::newRow("white space") << "   ";
    QTest::newRow("word") << "hello";
    QTest::newRow("words with e") << "where is e";
    QTest::newRow("number") << "2026";
    QTest::newRow("constant") << "π";
    QTest::newRow("parentheses") << "(2)";
    QTest::newRow("functions without operand") << "sin+cos";
    QTest::newRow("word and operator") << "abc+1";
    QTest::newRow("empty result") << "2√9";
    // 2^10 is answered with 1024, so it is the form of the result that rules this one out, not the
    // operator.
    QTest::newRow("exponent form") << "10^30";
    // cos(0) is 1, and sin would then take that 1 as a degree: about 0.017 instead of 0.84.
    QTest::newRow("radians read as degrees") << "sin(cos(0))";
}

void SearchAnswerTest::answersNothingElse() {
    QFETCH(QString, typed);
    QVERIFY(!answerFor(typed));
}

void SearchAnswerTest::termsMakeTheTypedText() {
    // Terms are joined by one space; a single term, as in the next check, comes back unchanged.
    QCOMPARE(typedText({QStringLiteral("12"), QStringLiteral("+"), QStringLiteral("3")}),
             QStringLiteral("12 + 3"));
    QCOMPARE(typedText({QStringLiteral("12+3")}), QStringLiteral("12+3"));
    // KRunner sends the query line as it stands.
    QCOMPARE(answerFor(QStringLiteral("  12  + 3 "))->description, QStringLiteral("12 + 3"));
}

QTEST_GUILESS_MAIN(SearchAnswerTest)
#include "tst_search_answer.moc"
