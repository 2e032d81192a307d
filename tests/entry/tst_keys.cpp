// The digit, point, operator, parenthesis, delete and scientific keys against
// the display text and both entry flags.

#include "app/main_form.h"
#include "entry/keys.h"
#include "tests/support/window_driver.h"

#include <QTest>

// Replays space-separated key names on a calculator window through the window driver and compares
// what they leave behind with the expected state. Most cases are rows of one table, run by a
// single method that looks at the display's text and at the two flags in window->state. The other
// tests cover what that table cannot express: the sliding panels, a delete key held down, the
// accessible names and the back key. Time is not waited for: slides and the held press move on
// because a test ticks their timers.
class TestKeys : public WindowTestCase {
    Q_OBJECT

private slots:
    // A row holds the keys, the text they must leave, and the two flags as 0 or 1. In the keys,
    // "type:" puts characters into the display without a key, and "caret:" sets the caret that
    // many characters from the start.
    void sequences_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("resultShown");
        QTest::addColumn<int>("pointTyped");

        QTest::newRow("digits and plus") << "1 2 + 3"
                                         << "12+3" << 0 << 0;
        QTest::newRow("every digit") << "0 1 2 3 4 5 6 7 8 9"
                                     << "0123456789" << 0 << 0;
        QTest::newRow("result") << "1 2 + 3 ="
                                << "15" << 1 << 0;

        // After a result.
        QTest::newRow("result, digit") << "1 2 = 3"
                                       << "3" << 0 << 0;
        // The second digit proves that the first one lowered the result flag: 3 replaces 12, then
        // 4 is appended to give 34. With the flag still up, 4 would replace the 3.
        QTest::newRow("result, digits") << "1 2 = 3 4"
                                        << "34" << 0 << 0;
        // An operator keeps the result as its left operand, so 12 becomes "12+", and the flag
        // falls so that the next digit extends the text.
        QTest::newRow("result, plus") << "1 2 = +"
                                      << "12+" << 0 << 0;
        QTest::newRow("result, times") << "1 2 = ×"
                                       << "12×" << 0 << 0;
        // A refused point changes nothing: the result stays, and so does its flag, so a following
        // digit would still replace the 12.
        QTest::newRow("result, point refused") << "1 2 = ."
                                               << "12" << 1 << 0;
        // On a result, delete takes the whole text. On typed text the same two digits would lose
        // one character and leave "1".
        QTest::newRow("result, delete") << "1 2 = del"
                                        << "" << 0 << 0;
        // The result is cleared before the key looks at the text in front of it. Checked the other
        // way round, the 2 of 12 would refuse the parenthesis, as the 5 does in "5 (".
        QTest::newRow("result, open paren") << "1 2 = ("
                                            << "(" << 0 << 0;
        // Clearing comes first here too, and the key then meets an empty display, where a close
        // parenthesis is refused. The result is gone and nothing takes its place.
        QTest::newRow("result, close paren only clears") << "1 2 = )"
                                                         << "" << 0 << 0;
        QTest::newRow("result, root") << "1 2 = √"
                                      << "√" << 0 << 0;
        QTest::newRow("result, power only clears") << "1 2 = ^"
                                                   << "" << 0 << 0;
        // Typing goes past the key handling, so the result is neither replaced nor its flag
        // lowered: 12 becomes 123 and still counts as a result.
        QTest::newRow("result, typed digit continues") << "1 2 = type:3"
                                                       << "123" << 1 << 0;
        // Delete lowered the result flag, so the point that is refused right after equals is
        // accepted here.
        QTest::newRow("result, point after delete") << "1 2 = del ."
                                                    << "." << 0 << 1;
        // A lone parenthesis has no value, so equals leaves the display empty, and plus then
        // becomes the whole text.
        QTest::newRow("empty result, plus") << "( = +"
                                            << "+" << 0 << 0;
        // The keys do not look at what the result is: the error text is
        // continued by an operator and replaced by a digit like a number.
        QTest::newRow("error text, plus") << "9 ^ 9 9 = +"
                                          << "出错+" << 0 << 0;
        QTest::newRow("error text, digit") << "9 ^ 9 9 = 3"
                                           << "3" << 0 << 0;

        // The point.
        QTest::newRow("point") << "5 ."
                               << "5." << 0 << 1;
        QTest::newRow("second point refused") << "5 . ."
                                              << "5." << 0 << 1;
        // The flag outlasts the digits after a point, so the second point is refused although the
        // text no longer ends in one.
        QTest::newRow("second point of a number refused") << "5 . 2 ."
                                                          << "5.2" << 0 << 1;
        // The plus lowers the flag and the next point raises it again, which is why the row ends
        // with 1.
        QTest::newRow("operator re-enables the point") << "5 . + ."
                                                       << "5.+." << 0 << 1;
        QTest::newRow("point on empty display") << "."
                                                << "." << 0 << 1;
        QTest::newRow("point after paren") << "( ."
                                           << "(." << 0 << 1;
        // The flag knows the key's own points, not those typed into the display. The typed point
        // leaves it at 0, so the key adds another and the text becomes "5..".
        QTest::newRow("typed point does not block") << "5 type:. ."
                                                    << "5.." << 0 << 1;
        // Power starts a new number as the four operators do: it lowers the flag raised in 2.5,
        // and the point of 0.5 raises it again.
        QTest::newRow("point after power") << "2 . 5 ^ 0 . 5"
                                           << "2.5^0.5" << 0 << 1;
        QTest::newRow("point right after power") << "2 . 5 ^ ."
                                                 << "2.5^." << 0 << 1;

        // Operators.
        QTest::newRow("operator on empty display") << "+"
                                                   << "+" << 0 << 0;
        // One of the four operators is refused when the text already ends in one. The first stays,
        // it is not exchanged for the second.
        QTest::newRow("minus then times refused") << "- ×"
                                                  << "-" << 0 << 0;
        QTest::newRow("plus then times refused") << "5 + ×"
                                                 << "5+" << 0 << 0;
        QTest::newRow("times then minus refused") << "5 × -"
                                                  << "5×" << 0 << 0;
        QTest::newRow("divide then plus refused") << "5 ÷ +"
                                                  << "5÷" << 0 << 0;
        QTest::newRow("minus after paren") << "( -"
                                           << "(-" << 0 << 0;
        // The power sign does not count as an operator in that test, so a sign may follow it for
        // the exponent.
        QTest::newRow("plus after power") << "2 ^ +"
                                          << "2^+" << 0 << 0;
        QTest::newRow("plus after point") << "2 . +"
                                          << "2.+" << 0 << 0;
        // The point goes in at the caret, making "2.+" with the flag at 1. Times is then refused
        // because the text ends in a plus, yet the flag is 0 afterwards: it is lowered whether or
        // not the operator goes in.
        QTest::newRow("refused operator still clears the point") << "2 + caret:1 . ×"
                                                                 << "2.+" << 0 << 0;

        // The caret inside the text.
        QTest::newRow("digit at caret") << "1 2 3 caret:1 9"
                                        << "1923" << 0 << 0;
        QTest::newRow("plus at caret") << "1 2 3 caret:1 +"
                                       << "1+23" << 0 << 0;
        QTest::newRow("minus at caret") << "1 2 3 caret:1 -"
                                        << "1-23" << 0 << 0;
        QTest::newRow("point at caret") << "1 2 3 caret:1 ."
                                        << "1.23" << 0 << 1;
        // Times, divide, parentheses and functions are appended wherever the caret is, so this
        // gives "123×" and not "1×23".
        QTest::newRow("times at the end") << "1 2 3 caret:1 ×"
                                          << "123×" << 0 << 0;
        QTest::newRow("divide at the end") << "1 2 3 caret:1 ÷"
                                           << "123÷" << 0 << 0;
        QTest::newRow("paren at the end") << "1 2 + caret:1 ("
                                          << "12+(" << 0 << 0;
        QTest::newRow("sine at the end") << "1 2 × caret:0 sin"
                                         << "12×sin(" << 0 << 0;
        // The caret stands right after the plus, but the test reads the last character, the 2, and
        // lets times through. It is appended, not put at the caret.
        QTest::newRow("operator test looks at the end") << "1 + 2 caret:2 ×"
                                                        << "1+2×" << 0 << 0;
        // The reverse case: between 1 and 2 a minus would have a digit on each side, but the text
        // ends in a plus and that refuses it.
        QTest::newRow("operator refused by the end") << "1 2 + caret:1 -"
                                                     << "12+" << 0 << 0;

        // Delete.
        QTest::newRow("delete") << "1 2 del"
                                << "1" << 0 << 0;
        QTest::newRow("delete a point") << "2 . del"
                                        << "2" << 0 << 0;
        // Taking the point away lowers the flag, without which the number could not get a point
        // again.
        QTest::newRow("point works again") << "2 . del ."
                                           << "2." << 0 << 1;
        // Here the 5 goes and the point remains, so the flag must stay up. The row "point stays
        // blocked" shows its effect.
        QTest::newRow("delete after a point") << "2 . 5 del"
                                              << "2." << 0 << 1;
        QTest::newRow("point stays blocked") << "2 . 5 del ."
                                             << "2." << 0 << 1;
        // One click on the key inserts the four characters "sin(", but delete knows no units and
        // takes them singly, so four clicks are needed to empty the display.
        QTest::newRow("function goes a character a click") << "sin del"
                                                           << "sin" << 0 << 0;
        QTest::newRow("function deleted away") << "sin del del del del"
                                               << "" << 0 << 0;
        QTest::newRow("delete on empty") << "del"
                                         << "" << 0 << 0;
        // Delete removes the character before the caret: with the caret at 1 in 123, the 1 goes.
        QTest::newRow("delete at caret") << "1 2 3 caret:1 del"
                                         << "23" << 0 << 0;
        // The flag follows the end of the text, not the character removed. The point of 1.5 goes,
        // but the text ended in 5, so the flag stays 1.
        QTest::newRow("delete at caret of a point") << "1 . 5 caret:2 del"
                                                    << "15" << 0 << 1;
        // The same rule from the other side: the 1 is removed, but the text ended in a point, so
        // the flag falls to 0 while the point remains.
        QTest::newRow("delete at caret, point at end") << "1 2 . caret:1 del"
                                                       << "2." << 0 << 0;

        // Parentheses.
        QTest::newRow("open paren") << "("
                                    << "(" << 0 << 0;
        QTest::newRow("second open paren refused") << "( ("
                                                   << "(" << 0 << 0;
        QTest::newRow("empty parens") << "( )"
                                      << "()" << 0 << 0;
        QTest::newRow("paren after digit refused") << "5 ("
                                                   << "5" << 0 << 0;
        QTest::newRow("paren after operator") << "5 + ("
                                              << "5+(" << 0 << 0;
        QTest::newRow("close paren") << "( 5 )"
                                     << "(5)" << 0 << 0;
        // The key looks at the character before it and does not count pairs, so a second close
        // parenthesis is accepted after the first.
        QTest::newRow("unbalanced close paren") << "( 5 ) )"
                                                << "(5))" << 0 << 0;
        QTest::newRow("close paren on empty refused") << ")"
                                                      << "" << 0 << 0;
        QTest::newRow("close paren after operator refused") << "5 + )"
                                                            << "5+" << 0 << 0;
        // Power refuses a parenthesis directly, but a minus in between makes the text end in an
        // operator, which lets it in, as the next row shows.
        QTest::newRow("paren after power refused") << "2 ^ ("
                                                   << "2^" << 0 << 0;
        QTest::newRow("paren after power and minus") << "2 ^ - ("
                                                     << "2^-(" << 0 << 0;

        // Scientific keys.
        QTest::newRow("sine") << "sin"
                              << "sin(" << 0 << 0;
        QTest::newRow("cosine") << "cos"
                                << "cos(" << 0 << 0;
        QTest::newRow("tangent") << "tan"
                                 << "tan(" << 0 << 0;
        // The inserted text differs from the key's name: it begins with a capital I, and the
        // comparison is case-sensitive.
        QTest::newRow("natural logarithm") << "ln"
                                           << "In(" << 0 << 0;
        QTest::newRow("logarithm") << "log"
                                   << "log(" << 0 << 0;
        QTest::newRow("root") << "√"
                              << "√" << 0 << 0;
        // The factorial sign goes in front of its operand, so it is accepted on an empty display.
        QTest::newRow("factorial before its operand") << "! 5"
                                                      << "!5" << 0 << 0;
        QTest::newRow("pi") << "π"
                            << "π" << 0 << 0;
        QTest::newRow("e") << "e"
                           << "e" << 0 << 0;
        QTest::newRow("sine of thirty") << "sin 3 0 )"
                                        << "sin(30)" << 0 << 0;
        QTest::newRow("sine after digit refused") << "5 sin"
                                                  << "5" << 0 << 0;
        QTest::newRow("sine after times") << "5 × sin"
                                          << "5×sin(" << 0 << 0;
        // The first key leaves "sin(" and a function is refused after an open parenthesis, so the
        // second adds nothing. The row "sine after paren refused" is the same rule with a plain
        // parenthesis.
        QTest::newRow("functions do not nest") << "sin cos"
                                               << "sin(" << 0 << 0;
        QTest::newRow("sine after paren refused") << "( sin"
                                                  << "(" << 0 << 0;
        QTest::newRow("second root refused") << "√ √"
                                             << "√" << 0 << 0;
        // A constant is not taken as multiplied by the digit before it. It needs an operator in
        // between, as in the next row.
        QTest::newRow("pi after digit refused") << "2 π"
                                                << "2" << 0 << 0;
        QTest::newRow("pi after times") << "2 × π"
                                        << "2×π" << 0 << 0;
        QTest::newRow("power") << "5 ^"
                               << "5^" << 0 << 0;
        // Power needs something to raise, so an empty display and a trailing operator both refuse
        // it.
        QTest::newRow("power on empty refused") << "^"
                                                << "" << 0 << 0;
        QTest::newRow("power after operator refused") << "5 + ^"
                                                      << "5+" << 0 << 0;
        // The text is "2.+" with the flag at 1, as in the refused operator row, but the root is
        // accepted at the end and leaves the flag alone.
        QTest::newRow("root keeps the point flag") << "2 + caret:1 . √"
                                                   << "2.+√" << 0 << 1;
    }
    void sequences() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, resultShown);
        QFETCH(int, pointTyped);
        drive->run(keys);
        QCOMPARE(drive->display()->text(), text);
        // The flags are compared as well as the text, because two equal texts can behave
        // differently under the next key: a 12 that is a result is replaced by a digit, a typed 12
        // is extended.
        QCOMPARE(window->state.结果已显示, bool(resultShown));
        QCOMPARE(window->state.小数点已输入, bool(pointTyped));
    }

    // Only the keys of the advanced panel send the user back, and only when
    // they insert.
    void advancedKeysSlideBack_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("slidesBack");
        // The text "5+" ends in an operator, after which these keys insert. The key is part of the
        // row's name, so a failure tells which one it was.
        for (const char* key : {"sin", "cos", "tan", "ln", "log", "√", "!", "π", "e", "("})
            QTest::addRow("%s accepted", key) << "5 +" << key << true;
        // After a digit the same kind of key inserts nothing, so the advanced panel must stay in
        // view.
        for (const char* key : {"sin", "√", "π", "("})
            QTest::addRow("%s refused", key) << "5" << key << false;
        // Power and the close parenthesis need the opposite text: they insert after the 5 and are
        // refused after the plus.
        QTest::newRow("power accepted") << "5"
                                        << "^" << true;
        QTest::newRow("power refused") << "5 +"
                                       << "^" << false;
        // The open parenthesis is typed, because its key is on the advanced panel and the test
        // must start from the basic one.
        QTest::newRow("close paren accepted") << "type:(5"
                                              << ")" << true;
        QTest::newRow("close paren refused") << "5 +"
                                             << ")" << false;
        // The display does change here, from the result to empty, but nothing was inserted, and
        // inserting is what starts the slide.
        QTest::newRow("power clears a result only") << "1 ="
                                                    << "^" << false;
        QTest::newRow("open paren after a result") << "1 ="
                                                   << "(" << true;
        QTest::newRow("close paren clears a result only") << "1 ="
                                                          << ")" << false;
    }
    void advancedKeysSlideBack() {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(bool, slidesBack);
        drive->run(before); // basic keys and typing only: the basic panel is in view
        // The menu's own slide has to finish before the advanced bar is clicked, so that the 29
        // ticks counted next belong to the second slide alone.
        drive->click("menu");
        drive->finishPanelSlide();
        drive->click("advanced");
        QCOMPARE(drive->finishPanelSlide(), 29);
        QCOMPARE(drive->unit("图片框1")->x(), 14);

        drive->run(key);
        // The timer is read before finishPanelSlide, which runs the slide to its end and would
        // leave nothing to see.
        QCOMPARE(drive->timer("时钟1")->isRunning(), slidesBack);
        QCOMPARE(drive->finishPanelSlide(), slidesBack ? 29 : 0);
        // Both panels travel the same 298 pixels: the advanced one from 14 to 312, the basic one
        // from -282 to 16. Without a slide they keep the places they had before the key.
        QCOMPARE(drive->unit("图片框1")->x(), slidesBack ? 312 : 14);
        QCOMPARE(drive->unit("图片框_普通计算容器")->x(), slidesBack ? 16 : -282);
    }

    void basicKeysStayOnTheirPanel() {
        // Delete takes the 6, so equals gets a text ending in a divide sign. What it makes of that
        // is not compared: the test is about the two timers and the panel's place.
        drive->run("1 . 2 + 3 - 4 × 5 ÷ 6 del =");
        QVERIFY(!drive->timer("时钟1")->isRunning());
        QVERIFY(!drive->timer("时钟_面板")->isRunning());
        QCOMPARE(drive->unit("图片框_普通计算容器")->pos(), QPoint(16, 151));
    }

    // The held press: 600 ms on 时钟_累计时间, whose tick stands for the
    // time having passed.
    void deleteHeld_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("releasedInside");
        QTest::addColumn<QString>("text");
        // A click takes one character on release, and none if the pointer has left the key. Once
        // the hold has run out the whole text is gone, and the place of release no longer matters.
        QTest::newRow("short click") << false << true << "12.";
        QTest::newRow("released outside") << false << false << "12.5";
        QTest::newRow("held, released inside") << true << true << "";
        QTest::newRow("held, released outside") << true << false << "";
    }
    void deleteHeld() {
        QFETCH(bool, held);
        QFETCH(bool, releasedInside);
        QFETCH(QString, text);
        drive->run("1 2 . 5");
        PeriodTimer* countdown = drive->timer("时钟_累计时间");
        // A period of 0 means that the countdown is not running.
        QCOMPARE(countdown->period(), 0);

        // The press just arms the countdown. Deleting at once would take a character even when the
        // pointer is released outside.
        drive->press("del");
        QCOMPARE(countdown->period(), 600);
        QCOMPARE(drive->display()->text(), QStringLiteral("12.5")); // nothing before release
        if (held) {
            drive->tick("时钟_累计时间");
            QCOMPARE(drive->display()->text(), QString());
            QCOMPARE(countdown->period(), 0); // it fires once per press
        }
        drive->release("del", releasedInside);
        QCOMPARE(countdown->period(), 0);
        QCOMPARE(drive->display()->text(), text);
        // Both texts that remain, "12." and "12.5", contain the point, so the flag must be up for
        // them and down once the display is empty.
        QCOMPARE(window->state.小数点已输入, !text.isEmpty());

        drive->press("del"); // every press counts afresh
        QCOMPARE(countdown->period(), 600);
        drive->release("del", false);
    }

    // The hold must lower the result flag together with the text. This result has a point of its
    // own, so the point flag is checked too.
    void heldDeleteClearsAResult() {
        drive->run("4 . 5 + 1 =");
        QCOMPARE(drive->display()->text(), QStringLiteral("5.5"));
        drive->press("del");
        drive->tick("时钟_累计时间");
        drive->release("del", true);
        QCOMPARE(drive->display()->text(), QString());
        QCOMPARE(window->state.结果已显示, false);
        QCOMPARE(window->state.小数点已输入, false);
    }

    // Every key and bar has a name of its own for screen readers; the tests
    // find the keys by those names, so each name also leads to its key.
    void everyKeyAndBarIsNamed() {
        QSet<QString> names;
        int named = 0;
        for (auto* b : window->findChildren<GraphicButton*>()) {
            // Only the phone frame is a picture without a key behind it.
            if (b->objectName() == "遮挡主界面")
                continue;
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            names.insert(b->accessibleName());
            ++named;
        }
        // The set drops duplicates, so two keys sharing a name would make it smaller than the
        // count.
        QCOMPARE(names.size(), named);
        // 17 keys on the basic panel, 12 on the advanced one, 2 bars and 3
        // soft keys.
        QCOMPARE(named, 34);
    }

    // One click on the soft key empties the display and lowers the result flag.
    void backSoftKeyEmptiesTheDisplay() {
        drive->run("1 2 = ");
        drive->click("back");
        QCOMPARE(drive->display()->text(), QString());
        QCOMPARE(window->state.结果已显示, false);
    }
};

// Makes the program's main function. The generated file is included below it because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
