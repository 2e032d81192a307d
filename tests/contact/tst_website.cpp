// The website opener, the update question and the usage agreement.

#include "contact/website.h"
#include "settings/settings.h"
#include "tests/support/browser_catcher.h"
#include "tests/support/message_box_catcher.h"
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUrl>

// Checks how website addresses are completed and opened, how the update question is answered, and
// the exact text of the agreement. Before each test the list of opened addresses is emptied and
// the message catcher installed, so a box becomes a recorded request that is answered with
// messages.answer. The last two tests take the presenter away again to get a real modal box, and
// act on it through a zero timer queued before the call that blocks.
class TestWebsite : public QObject {
    Q_OBJECT

    BrowserCatcher browser;
    MessageBoxCatcher messages;

private slots:
    // Runs before each data row too, so the exact counts below start from nothing in every row.
    void init() {
        browser.opened.clear();
        messages.install();
    }
    // An empty presenter brings the real box back.
    void cleanup() { setMessageBoxPresenter({}); }

    void addresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("host form") << "www.example.com"
                                   << "http://www.example.com";
        // A scheme is already there, so nothing is put in front and the query stays as it is.
        QTest::newRow("full address") << "https://chat.example.com/?uin=10000&site=qq"
                                      << "https://chat.example.com/?uin=10000&site=qq";
        QTest::newRow("host and path") << "verimo.example/down"
                                       << "http://verimo.example/down";
        QTest::newRow("another address in the query")
            << "www.example.com/go?to=https://other.example/"
            << "http://www.example.com/go?to=https://other.example/";
        QTest::newRow("surrounding spaces") << " www.example.com "
                                            << "http://www.example.com";
        QTest::newRow("empty opens nothing") << ""
                                             << "";
    }
    void addresses() {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        openAddress(address.toStdString());
        if (opened.isEmpty()) {
            QVERIFY(browser.opened.isEmpty());
        } else {
            // A failed QCOMPARE leaves the test, so first() is never called on an empty list.
            QCOMPARE(browser.opened.size(), 1);
            QCOMPARE(browser.opened.first().toString(), opened);
        }
    }

    void visitWebsiteOpensTheSetting() {
        Settings s;
        // Written without a scheme, so the expected address shows that the setting is completed as
        // in addresses().
        s.官网地址 = "www.verimo.example";
        visitWebsite(s);
        QCOMPARE(browser.opened, QList<QUrl>{QUrl("http://www.verimo.example")});
        QVERIFY(messages.asked.isEmpty());
    }

    void updateQuestion_data() {
        QTest::addColumn<QMessageBox::StandardButton>("reply");
        QTest::addColumn<bool>("opens");
        QTest::newRow("yes") << QMessageBox::Yes << true;
        QTest::newRow("no") << QMessageBox::No << false;
        // NoButton stands for a box that went away without a choice, and it must count as a
        // refusal.
        QTest::newRow("closed") << QMessageBox::NoButton << false;
    }
    void updateQuestion() {
        QFETCH(QMessageBox::StandardButton, reply);
        QFETCH(bool, opens);
        // Set before the call, because the question is already answered when checkForUpdate
        // returns.
        messages.answer = reply;
        Settings s;
        s.官网地址 = "www.verimo.example";
        checkForUpdate(s);
        QCOMPARE(messages.asked.size(), 1);
        const MessageBoxRequest& q = messages.asked.first();
        QCOMPARE(q.caption, QStringLiteral("信息："));
        QCOMPARE(q.text, QStringLiteral("新版本可能修复一些错误，是否前往官网查看是否有更新？"));
        QCOMPARE(q.icon, QMessageBox::NoIcon);
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(browser.opened.size(), opens ? 1 : 0);
        // With "no" and "closed" the list is empty and first() must not be reached.
        if (opens)
            QCOMPARE(browser.opened.first(), QUrl("http://www.verimo.example"));
    }

    // A Yes is not remembered: the second call asks again and opens the site again.
    void updateQuestionIsAskedEveryTime() {
        messages.answer = QMessageBox::Yes;
        checkForUpdate(Settings{});
        checkForUpdate(Settings{});
        QCOMPARE(messages.asked.size(), 2);
        QCOMPARE(browser.opened.size(), 2);
    }

    void agreementByteForByte() {
        const QByteArray expected = "1、本程序为作者闲暇时所作；\r\n"
                                    "2、本程序在计算相邻或相近小数（例如：3.16-3.15）时\r\n"
                                    "   可能会出现错误；\r\n"
                                    "3、程序虽可以进行科学运算，但请勿套用多重运算符号，\r\n"
                                    "   作者不保证不会出现错误；\r\n"
                                    "4、本程序与Verimo并不完全相同；\r\n"
                                    "5、请勿使用本程序进行资金等重要项目的运算；\r\n"
                                    "6、本程序在计算过程中出现的无限小数进行保留两位处理\r\n"
                                    "    ，因此结果误差可能较大；\r\n"
                                    "7、由此程序带来的一切经济或其他形式的纠纷，作者不承\r\n"
                                    "   担任何责任；\r\n"
                                    "8、使用本程序=接受此协议";
        QCOMPARE(agreementText().toUtf8(), expected);
        // Eight clauses, four of them wrapped onto a second line, make 12 lines. A line break
        // after the last clause would give 13.
        QCOMPARE(agreementText().split("\r\n").size(), 12);

        showAgreement();
        QCOMPARE(messages.asked.size(), 1);
        QCOMPARE(messages.asked.first().caption, QStringLiteral("协议声明"));
        QCOMPARE(messages.asked.first().text.toUtf8(), expected);
        QCOMPARE(messages.asked.first().icon, QMessageBox::Information);
        QCOMPARE(messages.asked.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(browser.opened.isEmpty());
    }

    void realBoxHasNoOwnerAndItsTexts() {
        // The real box, answered by a click on its No button.
        setMessageBoxPresenter({});
        // Filled in while the box is open, since it can no longer be reached through
        // activeModalWidget once the call has returned.
        QString caption, text;
        bool ownerless = false, iconless = false;
        // Must be queued before checkForUpdate, which does not return until the box is answered.
        // The timer fires in the event loop that the box runs.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            ownerless = box->parentWidget() == nullptr;
            iconless = box->icon() == QMessageBox::NoIcon;
            // No ends the wait and is also the reason why nothing is opened below.
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        checkForUpdate(Settings{});
        QCOMPARE(caption, QStringLiteral("信息："));
        QCOMPARE(text, QStringLiteral("新版本可能修复一些错误，是否前往官网查看是否有更新？"));
        QVERIFY(ownerless);
        QVERIFY(iconless);
        QVERIFY(browser.opened.isEmpty());
    }

    void realBoxGoesWithItsOwner() {
        // The owner goes while its box waits for an answer.
        setMessageBoxPresenter({});
        // Made with new because the timer deletes it. A widget on the stack would be destroyed a
        // second time at the end of the test.
        auto* owner = new QWidget;
        owner->show();
        QTimer::singleShot(0, [owner] { delete owner; });
        const auto chosen = showMessageBox(
            {.caption = QStringLiteral("信息："), .text = QStringLiteral("?"), .owner = owner});
        // Losing the owner gives the same value as the "closed" row of updateQuestion, so a caller
        // need not tell the two apart.
        QCOMPARE(chosen, QMessageBox::NoButton);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestWebsite)
#include "tst_website.moc"
