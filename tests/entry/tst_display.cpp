// The display operations, the content-changed rule and the last-character tests.

#include "entry/display.h"
#include "ui/state.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Tests DisplayModel on a bare QLineEdit and a GlobalState, both owned by the fixture. Text
// reaches the edit in two ways: injected keys wait for the event loop and act at the caret or on
// the selection like typing, while setting and appending take effect at once. The model also
// watches over the entry flags: when the display becomes empty, by whatever way is tried here,
// both are cleared, and other changes leave them alone. The last test covers the static questions
// about how a text ends.
class TestDisplay : public QObject {
    Q_OBJECT

private slots:
    // The state is reset before the model is built on it. The model changes this same object,
    // which is why the tests can read the flags from it directly.
    void init() {
        state = GlobalState{};
        edit = new QLineEdit;
        display = new DisplayModel(edit, state);
    }
    // The model works on the edit, so it goes first, in the reverse order of init().
    void cleanup() {
        delete display;
        delete edit;
    }

    void injectedKeysType_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The digit codes run from 96 for 0 to 105 for 9, which later tests write as vk::numpad0
        // plus the digit.
        QTest::newRow("numpad 0") << 96 << "1"
                                  << "10";
        QTest::newRow("numpad 9") << 105 << "1"
                                  << "19";
        QTest::newRow("add") << 107 << "1"
                             << "1+";
        QTest::newRow("subtract") << 109 << "1"
                                  << "1-";
        QTest::newRow("decimal") << 110 << "1"
                                 << "1.";
        QTest::newRow("back") << 8 << "12"
                              << "1";
        QTest::newRow("back on empty") << 8 << ""
                                       << "";
    }
    void injectedKeysType() {
        QFETCH(int, code);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // QLineEdit::setText leaves the caret at the end, so the injected character lands after
        // the existing text.
        edit->setText(before);
        display->注入按键(code);
        QCOMPARE(edit->text(), before); // not before the handler has returned
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), after);
    }

    // The Right arrow moves the caret one character and changes no text; at
    // the end of the text it does nothing.
    void injectedRightMovesCaret() {
        display->置显示内容(QStringLiteral("出错"));
        display->注入按键(vk::right);
        QCoreApplication::processEvents();
        QCOMPARE(edit->cursorPosition(), 1);
        // The caret is at 1 and three more steps would take it to 4, but the text has two
        // characters and it stops at 2.
        for (int i = 0; i < 3; ++i)
            display->注入按键(vk::right);
        QCoreApplication::processEvents();
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(edit->text(), QStringLiteral("出错"));
    }

    void flagChangesComeBeforeTheInjectedCharacter() {
        // -1 means that no change was seen, which keeps a missing character apart from a flag that
        // was still false.
        int flagWhenTyped = -1;
        connect(edit, &QLineEdit::textChanged, edit, [&] { flagWhenTyped = state.小数点已输入; });
        display->注入按键(vk::decimal);
        // Raised after the injection but before the events are processed. The character arrives
        // later and already finds the flag set, so a key handler may inject first and change its
        // flags afterwards.
        state.小数点已输入 = true;
        QCoreApplication::processEvents();
        QCOMPARE(flagWhenTyped, 1);
    }

    // The 9 goes in at caret 1, between 1 and 2, and moves the caret to 2. The appended sign
    // ignores that caret, goes after the 3 and leaves the caret at 5.
    void injectionActsAtCaretAppendAtEnd() {
        display->置显示内容(QStringLiteral("123"));
        edit->setCursorPosition(1);
        display->注入按键(vk::numpad0 + 9);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QStringLiteral("1923"));
        QCOMPARE(edit->cursorPosition(), 2);
        display->追加到显示(QStringLiteral("×"));
        QCOMPARE(edit->text(), QStringLiteral("1923×"));
        QCOMPARE(edit->cursorPosition(), 5);
    }

    // Inserting at a selection would replace "12" and leave "÷3". Appending has to drop the
    // selection first.
    void appendCollapsesSelectionWithoutDeletingIt() {
        display->置显示内容(QStringLiteral("123"));
        edit->setSelection(0, 2);
        display->追加到显示(QStringLiteral("÷"));
        QCOMPARE(edit->text(), QStringLiteral("123÷"));
        QVERIFY(!edit->hasSelectedText());
    }

    // The counterpart of appending: the selected "12" gives way to the 7 and the 3 remains.
    void injectedKeyReplacesSelection() {
        display->置显示内容(QStringLiteral("123"));
        edit->setSelection(0, 2);
        display->注入按键(vk::numpad0 + 7);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), QStringLiteral("73"));
    }

    // Unlike QLineEdit::setText, which puts the caret at the end. Whoever wants to go on typing
    // after the text must move the caret.
    void setTextPutsCaretAtStart() {
        display->置显示内容(QStringLiteral("456"));
        QCOMPARE(edit->text(), QStringLiteral("456"));
        QCOMPARE(edit->cursorPosition(), 0);
    }

    void emptyingClearsBothFlags_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("set empty") << 0;
        QTest::newRow("injected backspace") << 1;
        QTest::newRow("typed backspace") << 2;
        QTest::newRow("typed delete") << 3;
        // QLineEdit sends no textChanged when the text stays the same, so clearing the flags
        // cannot depend on that signal alone.
        QTest::newRow("set empty when already empty") << 4;
    }
    void emptyingClearsBothFlags() {
        QFETCH(int, way);
        if (way != 4)
            edit->setText(QStringLiteral("5"));
        // Raised after the text is in place, so that only the step under test can clear them.
        state.结果已显示 = true;
        state.小数点已输入 = true;
        switch (way) {
        case 0:
        case 4:
            display->置显示内容(QString());
            break;
        case 1:
            edit->end(false);
            display->注入按键(vk::back);
            QCoreApplication::processEvents();
            break;
        case 2:
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case 3:
            // Delete removes the character after the caret, so the caret has to stand before the
            // 5.
            edit->home(false);
            QTest::keyClick(edit, Qt::Key_Delete);
            break;
        }
        QCOMPARE(edit->text(), QString());
        QCOMPARE(state.结果已显示, false);
        QCOMPARE(state.小数点已输入, false);
    }

    void nonEmptyChangeLeavesFlags() {
        edit->setText(QStringLiteral("12"));
        // Going from "12" to "1" is a change that does not empty the display, so the flag must
        // survive it.
        state.结果已显示 = true;
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace); // typing shortens a result
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QCOMPARE(state.结果已显示, true);
        QTest::keyClicks(edit, QStringLiteral("."));
        QCOMPARE(state.小数点已输入, false); // a typed point is not the point key
    }

    void lastCharacterTests_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("endsWithOperator");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("plus") << "5+" << true;
        QTest::newRow("minus") << "-" << true;
        QTest::newRow("times") << "5×" << true;
        QTest::newRow("divide") << "5÷" << true;
        QTest::newRow("digit") << "5" << false;
        QTest::newRow("open paren") << "(" << false;
        QTest::newRow("close paren") << "(5)" << false;
        QTest::newRow("power") << "2^" << false;
        QTest::newRow("factorial") << "!" << false;
        QTest::newRow("root") << "√" << false;
        QTest::newRow("point") << "5." << false;
        // Only the sign × counts as multiplication at the end of a text.
        QTest::newRow("ascii star is no operator here") << "5*" << false;
        QTest::newRow("operator inside") << "5+3" << false;
    }
    void lastCharacterTests() {
        QFETCH(QString, text);
        QFETCH(bool, endsWithOperator);
        QCOMPARE(DisplayModel::以运算符结尾(text), endsWithOperator);
        // An operand may start in an empty display or after an operator. For "5+" both answers are
        // true, for an empty text only this one, and for "(" neither.
        QCOMPARE(DisplayModel::操作数起点(text), text.isEmpty() || endsWithOperator);
    }

private:
    GlobalState state;
    QLineEdit* edit = nullptr;
    DisplayModel* display = nullptr;
};

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
