// Equals, the Enter rule and the result slide that brings the result into the
// display.

#include "entry/equals.h"
#include "entry/result_slide.h"
#include "tests/support/window_driver.h"
#include "ui/message_box.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Runs the calculator window through its keys and checks the path from equals to the new display.
// Equals writes the result into the result box at once and raises 结果已显示, while the display keeps
// the expression. A timer then moves both boxes up by 3 a tick until the result box is at 73; the
// next tick stops the timer, puts the result into the display and sets both boxes back.
// drive->click("=") leaves the slide at its start for stepping by hand, whereas drive->run carries
// a slide begun by "=" to its end.
class TestEquals : public WindowTestCase {
    Q_OBJECT

private slots:
    void equalsStartsTheSlide() {
        drive->run("1 2 + 3 0");
        drive->click("=");
        QCOMPARE(window->state.结果已显示, true);
        QCOMPARE(drive->resultBox()->text(), QStringLiteral("42"));
        // The display keeps the expression until the slide has ended.
        QCOMPARE(drive->display()->text(), QStringLiteral("12+30"));
        QCOMPARE(drive->timer("时钟_编辑框移动")->period(), 1);
    }

    // The first slide starts at the form place of the result box, 151; every
    // later one at 145.
    void slideTickByTick_data() {
        QTest::addColumn<int>("earlierSlides");
        QTest::addColumn<int>("movingTicks");
        // From 151 to 73 is 78, which is 26 ticks of 3. Later slides cover 145 to 73, which is 72
        // or 24 ticks. The tick that ends the slide is not counted here.
        QTest::newRow("first slide") << 0 << 26;
        QTest::newRow("second slide") << 1 << 24;
        QTest::newRow("third slide") << 2 << 24;
    }
    void slideTickByTick() {
        QFETCH(int, earlierSlides);
        QFETCH(int, movingTicks);
        // Complete slides, run for their side effect: the first one leaves the result box at 145
        // instead of 151.
        for (int i = 0; i < earlierSlides; ++i)
            drive->run("1 =");
        const int resultStart = earlierSlides == 0 ? 151 : 145;
        QCOMPARE(drive->resultBox()->y(), resultStart);
        QCOMPARE(drive->display()->y(), 76);

        drive->run("1 2 + 3 0");
        // Clicked separately from the other keys, so the slide has begun but not moved and each
        // tick can be checked.
        drive->click("=");
        for (int tick = 1; tick <= movingTicks; ++tick) {
            drive->tick("时钟_编辑框移动");
            QCOMPARE(drive->display()->y(), 76 - 3 * tick);
            QCOMPARE(drive->resultBox()->y(), resultStart - 3 * tick);
            QVERIFY(drive->timer("时钟_编辑框移动")->isRunning());
        }
        QCOMPARE(drive->resultBox()->y(), 73);
        // The display moves as far as the result box: 76 - 78 is -2 in the first slide, 76 - 72 is
        // 4 later.
        QCOMPARE(drive->display()->y(), earlierSlides == 0 ? -2 : 4);
        QCOMPARE(drive->display()->text(), QStringLiteral("12+30"));

        // The closing tick moves nothing further up. It does all the rest in one go, so the
        // display changes its text and returns to its place together.
        drive->tick("时钟_编辑框移动");
        QVERIFY(!drive->timer("时钟_编辑框移动")->isRunning());
        QCOMPARE(drive->display()->text(), QStringLiteral("42"));
        QCOMPARE(drive->display()->cursorPosition(), 2);
        QCOMPARE(drive->display()->y(), 76);
        // Set to 145 after the first slide as well, though that one began at 151.
        QCOMPARE(drive->resultBox()->y(), 145);
        QCOMPARE(drive->display()->x(), 27);
        QCOMPARE(drive->resultBox()->x(), 27);
        QCOMPARE(window->state.结果已显示, true);
    }

    void results_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("resultShown");
        QTest::newRow("sum") << "2 + 3 ="
                             << "5" << 1;
        // Equals raises the flag here too, but the empty text that the slide brings in clears it
        // again.
        QTest::newRow("empty display") << "="
                                       << "" << 0;
        // An expression that cannot be evaluated gives an empty result and so ends like the empty
        // display.
        QTest::newRow("failed evaluation") << "( ="
                                           << "" << 0;
        // 9^99 is too large to be written without an exponent. The display then gets 出错, which is
        // text like any other result, so the flag stays raised.
        QTest::newRow("exponent form") << "9 ^ 9 9 ="
                                       << "出错" << 1;
        QTest::newRow("sine in degrees") << "sin 3 0 ) ="
                                         << "0.5" << 1;
        // The operator after a result continues from it: 2+3 gives 5, and 5×4 gives 20.
        QTest::newRow("continued result") << "2 + 3 = × 4 ="
                                          << "20" << 1;
    }
    void results() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, resultShown);
        // Raised beforehand so that the check at the end can see it being cleared when the display
        // is emptied.
        window->state.小数点已输入 = true;
        drive->run(keys);
        QCOMPARE(drive->display()->text(), text);
        QCOMPARE(window->state.结果已显示, bool(resultShown));
        // The caret ends after the last character, double-byte ones included.
        QCOMPARE(drive->display()->cursorPosition(), text.size());
        if (text.isEmpty())
            QCOMPARE(window->state.小数点已输入, false);
    }

    // Emptying the display while the result slides in does not stop the
    // slide; its end replaces whatever the display then holds.
    void digitDuringSlide() {
        drive->run("1 2 + 3");
        drive->click("=");
        drive->tick("时钟_编辑框移动", 5);
        // A digit after a result begins a new entry, even though the display still shows the
        // expression. The old text goes and the flag with it.
        drive->click("7");
        QCOMPARE(drive->display()->text(), QStringLiteral("7"));
        QCOMPARE(window->state.结果已显示, false);
        QVERIFY(drive->timer("时钟_编辑框移动")->isRunning());
        // The first slide takes 27 ticks, 26 that move and one that ends it. Five are done, so 22
        // remain and the click has not restarted anything.
        QCOMPARE(drive->finishResultSlide(), 27 - 5);
        QCOMPARE(drive->display()->text(), QStringLiteral("15"));
    }

    // A second equals writes the newer result and lets the slide go on from
    // where it is.
    void equalsDuringSlide() {
        drive->run("2 + 3");
        drive->click("=");
        drive->tick("时钟_编辑框移动", 10);
        // Unlike the 7 in digitDuringSlide, an operator is added to the text, and the 4 after it
        // no longer clears the display. The display still holds the expression, so × follows 2+3
        // and not the result 5.
        drive->run("× 4");
        QCOMPARE(drive->display()->text(), QStringLiteral("2+3×4"));
        drive->click("=");
        // The whole expression is read again with × before +, so this is 2+12 and not 5×4.
        QCOMPARE(drive->resultBox()->text(), QStringLiteral("14"));
        // Ten ticks of 3 have been made and the second equals does not take them back. The other
        // 17 of the 27 follow.
        QCOMPARE(drive->resultBox()->y(), 151 - 30);
        QCOMPARE(drive->finishResultSlide(), 27 - 10);
        QCOMPARE(drive->display()->text(), QStringLiteral("14"));
        QCOMPARE(drive->resultBox()->y(), 145);
    }

    void enterRunsEquals_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }
    void enterRunsEquals() {
        QFETCH(int, key);
        // The line edit sends returnPressed only if the key gets to it, so the spy shows that
        // equals did not keep the key for itself.
        QSignalSpy reachedTheDisplay(drive->display(), &QLineEdit::returnPressed);
        QTest::keyClicks(drive->display(), QStringLiteral("6+7"));
        QTest::keyClick(drive->display(), Qt::Key(key));
        QCOMPARE(reachedTheDisplay.count(), 1); // the key is not consumed
        QCOMPARE(window->state.结果已显示, true);
        QCOMPARE(drive->resultBox()->text(), QStringLiteral("13"));
        // Enter behaves like the = key: the expression stays until the slide has ended.
        QCOMPARE(drive->display()->text(), QStringLiteral("6+7"));
        drive->finishResultSlide();
        QCOMPARE(drive->display()->text(), QStringLiteral("13"));
    }

    // Equals runs on the press of Enter; its release does nothing.
    void enterRunsEqualsOnItsPressOnly() {
        QTest::keyClicks(drive->display(), QStringLiteral("6+7"));
        // keyClick would send press and release together, so they are sent one by one.
        QTest::keyPress(drive->display(), Qt::Key_Return);
        QCOMPARE(drive->resultBox()->text(), QStringLiteral("13"));
        drive->finishResultSlide();
        // The display now holds 13, so running equals again would write 13 into the box once more.
        // Emptying the box makes that visible.
        drive->resultBox()->clear();
        QTest::keyRelease(drive->display(), Qt::Key_Return);
        QCOMPARE(drive->resultBox()->text(), QString());
        QVERIFY(!drive->timer("时钟_编辑框移动")->isRunning());
        QCOMPARE(drive->display()->text(), QStringLiteral("13"));
    }

    // The functions read their argument in the window's angle mode.
    void equalsReadsTheAngleMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("sine in degrees") << "角度制"
                                         << "sin 3 0 ) ="
                                         << "0.5";
        QTest::newRow("sine in radians") << "弧度制"
                                         << "sin 3 0 ) ="
                                         << "-0.988031624";
        QTest::newRow("cosine in degrees") << "角度制"
                                           << "cos 6 0 ) ="
                                           << "0.5";
        // To nine decimals this is -0.952412980, and the final zero is not shown.
        QTest::newRow("cosine in radians") << "弧度制"
                                           << "cos 6 0 ) ="
                                           << "-0.95241298";
    }
    void equalsReadsTheAngleMode() {
        QFETCH(QString, mode);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        // Set before the keys, because they end with = and the expression is evaluated during run.
        window->state.角度模式 = mode;
        drive->run(keys);
        QCOMPARE(drive->display()->text(), text);
    }

    void otherKeysDoNotRunEquals() {
        // The = typed on the keyboard is just a character in the text here and starts no
        // calculation, unlike the = key of the window.
        QTest::keyClicks(drive->display(), QStringLiteral("6+7="));
        QTest::keyClick(drive->display(), Qt::Key_Tab);
        QCOMPARE(window->state.结果已显示, false);
        QVERIFY(!drive->timer("时钟_编辑框移动")->isRunning());
    }

    void enterOnAnEmptyDisplay() {
        QTest::keyClick(drive->display(), Qt::Key_Return);
        // Equals raises the flag without looking at the result. It is cleared when the slide puts
        // the empty result into the display, although the display was empty before and its text
        // does not change.
        QCOMPARE(window->state.结果已显示, true);
        drive->finishResultSlide();
        QCOMPARE(drive->display()->text(), QString());
        QCOMPARE(window->state.结果已显示, false);
    }

    void logarithmCheckMessage() {
        QStringList shown;
        // Stands in for the real box. The choice goes back through the answer callback, not
        // through a return value.
        setMessageBoxPresenter([&](const MessageBoxRequest& box, const MessageBoxAnswer& answer) {
            shown << box.caption << box.text;
            answer(QMessageBox::Ok);
        });
        drive->run("log 0 ) =");
        // Comparing the whole list also shows that the check put up one box and not one for each
        // time the argument is looked at.
        QCOMPARE(shown, QStringList({QStringLiteral("信息："),
                                     QStringLiteral("底数或欲求其对数的数值不能小于等于零.")}));
        // The expression then fails, and the empty result returns the entry
        // state to its start.
        QCOMPARE(drive->display()->text(), QString());
        QCOMPARE(window->state.结果已显示, false);
    }

    // The box the user answers: text, caption, OK only, no icon, no owner.
    void logarithmCheckShowsAMessageBox() {
        QString text, caption;
        bool ownerless = false, plain = false;
        // Queued before the click on =, which does not return while the box is open.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            caption = box->windowTitle();
            ownerless = box->parentWidget() == nullptr;
            plain = box->icon() == QMessageBox::NoIcon && box->standardButtons() == QMessageBox::Ok;
            // Closes the box and lets the click below go on.
            box->accept();
        });
        // Put in directly, without the keys. Together with the zero in logarithmCheckMessage this
        // covers both sides of "not greater than zero".
        drive->display()->setText(QStringLiteral("log(-5)"));
        drive->click("=");
        QCOMPARE(caption, QStringLiteral("信息："));
        QCOMPARE(text, QStringLiteral("底数或欲求其对数的数值不能小于等于零."));
        QVERIFY(ownerless);
        QVERIFY(plain);
        // After the message the evaluation fails, and a failed evaluation leaves the result box
        // empty.
        QCOMPARE(drive->resultBox()->text(), QString());
    }
};

QTEST_MAIN(TestEquals)
#include "tst_equals.moc"
