// The contact window against a real SMTP server and the probe HTTP server:
// its units, opening and closing, the network worker's steps, the submit
// button, the ID boxes, the links and the chat link.

#include "contact/contact_form.h"
#include "contact/contact_window.h"
#include "mail/cipher.h"
#include "mail/mail.h"
#include "tests/support/accessible_walk.h"
#include "tests/support/browser_catcher.h"
#include "tests/support/cipher_reference.h"
#include "tests/support/mail_fixture.h"
#include "ui/form.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <utility>

using namespace mailtest;

namespace {

// Guards only: a worker that never reports would otherwise hang the test.
constexpr int waitMs = 20000;

// The window's wait is short but in happyPath, which keeps the window's own.
// A session that should succeed waits long for each reply, so that a loaded
// machine cannot fail it; one that only runs into a server that stops
// answering gets the shortest reply wait libcurl counts. A test that must
// connect first and then see a server hold its reply stops that server
// instead. The reply wait runs its length in tst_mail.
const ContactWaits shortWindowWaits{.connectedShown = std::chrono::milliseconds(10)};
const SmtpWaits patientSessionWaits{.reply = std::chrono::seconds(30)};
const SmtpWaits shortSessionWaits{.reply = std::chrono::seconds(1)};

const QString websiteAddress = QStringLiteral("www.verimo-test.example");
const QString microblogAddress = QStringLiteral("https://weibo.verimo-test.example/author");
const QString chatLink = QStringLiteral("https://chat.verimo-test.example/open?key=k123&uin=42");
const QString connectingText = QStringLiteral("正在连接网络...");
const QString info = QStringLiteral("信息：");
const QString sentMessage = QStringLiteral("发送成功！感谢您的建议，我们会对此逐步完善！");
const QString sendFailed = QStringLiteral("发送失败，请稍后重试！");
const QString fillIn = QStringLiteral("请填写你的建议或联系方式！");

QString failureText() {
    return QStringLiteral("对不起，网络连接失败！您也可以到我们的官方网站") + websiteAddress +
           QStringLiteral("进行反馈！");
}

// Settings pointed at the test servers.
Settings testSettings(quint16 smtpPort, const QString& probeUrl,
                      const QString& password = testPassword) {
    Settings s = mailSettings(smtpPort, probeUrl, password);
    s.官网地址 = websiteAddress.toStdString();
    s.微博地址 = microblogAddress.toStdString();
    s.聊天链接地址 = chatLink.toStdString();
    s.作者QQ号 = "12345678";
    s.作者飞信号 = "87654321";
    s.作者邮箱地址 = "author@verimo-test.example";
    s.作者微信号 = "verimoauthor";
    return s;
}

QString probeNobodyAnswers() {
    return QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort());
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

bool systemMoveRefused(QWindow*) {
    return false;
}

// Writes down every change of the feedback form in the order it happens: the
// enabling of its three units and each new text of the suggestion box.
class FormRecorder : public QObject {
public:
    explicit FormRecorder(ContactWindow* window) {
        clock.start();
        for (const char* name : {"编辑框_意见", "编辑框_联系方式", "按钮1"})
            unitOf<QWidget>(window, name)->installEventFilter(this);
        auto* suggestion = unitOf<QPlainTextEdit>(window, "编辑框_意见");
        connect(suggestion, &QPlainTextEdit::textChanged, this,
                [this, suggestion] { add(QStringLiteral("text ") + suggestion->toPlainText()); });
    }
    QStringList steps;
    // When each step happened, in milliseconds since the recorder was made.
    QList<qint64> times;

    qint64 timeOf(const QString& step) const { return times.value(steps.indexOf(step), -1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            auto* w = static_cast<QWidget*>(watched);
            add(w->objectName() +
                (w->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off")));
        }
        return false;
    }

private:
    void add(const QString& step) {
        if (steps.isEmpty() || steps.last() != step) {
            steps.append(step);
            times.append(clock.elapsed());
        }
    }
    QElapsedTimer clock;
};

struct Shown {
    QString caption;
    QString text;
    QWidget* owner;
    std::function<void()> dismissed;
};

} // namespace

class TestContactWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(certificate.generate());
        const Settings s = testSettings(1, {});
        QCOMPARE(解密文本(s.密码密文, s.密码密钥), testPassword.toStdString());
    }

    void init() {
        shown.clear();
        browser.opened.clear();
        setMessageBoxPresenter([this](const MessageBoxRequest& r, MessageBoxAnswer answer) {
            shown.append({r.caption, r.text, r.owner,
                          [answer = std::move(answer)] { answer(QMessageBox::Ok); }});
        });
        smtp = std::make_unique<SmtpTestServer>();
        http = std::make_unique<HttpTestServer>();
        useSessionWaits(patientSessionWaits);
        draft = {};
    }
    void cleanup() {
        // No worker may outlive the test, and its last steps must have run.
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitMs);
        joinNetworkWorkers();
        QCoreApplication::processEvents();
        windows.clear();
        session.reset();
        smtp.reset();
        http.reset();
        setMessageBoxPresenter({});
        setSystemMove(nullptr);
    }

    void windowAndUnits() {
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        QCOMPARE(w->windowTitle(), QStringLiteral("意见反馈 若杀毒软件拦截发送邮件请允许"));
        const Qt::WindowFlags flags = w->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        for (const Qt::WindowType hint :
             {Qt::WindowTitleHint, Qt::WindowCloseButtonHint, Qt::CustomizeWindowHint,
              Qt::MSWindowsFixedSizeDialogHint})
            QVERIFY(flags.testFlag(hint));
        for (const Qt::WindowType hint :
             {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowContextHelpButtonHint})
            QVERIFY(!flags.testFlag(hint));
        QCOMPARE(w->size(), QSize(393, 257));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!w->parentWidget());

        // Every unit of the table with its parent, place, flags and text.
        QHash<QString, int> rank;
        for (const UnitSpec& u : contactFormUnits()) {
            const QString name = QString::fromUtf8(u.name);
            rank.insert(name, rank.size());
            auto* unit = unitOf<QWidget>(w, u.name);
            QVERIFY2(unit, u.name);
            QCOMPARE(unit->parentWidget(),
                     u.parent ? unitOf<QWidget>(w, u.parent) : static_cast<QWidget*>(w));
            // Wholly inside its parent, so nothing of it is cut off.
            const QWidget* parent = unit->parentWidget();
            QVERIFY2(QRect(QPoint(0, 0), parent->size()).contains(unit->geometry()), u.name);
            QVERIFY2(unit->isVisible(), u.name);
            QCOMPARE(unit->isEnabled(), !(u.flags & unit_flag::Disabled));
            QCOMPARE(unit->focusPolicy() != Qt::NoFocus, bool(u.flags & unit_flag::Focus));
        }
        // Among siblings the first listed lies on top, that is last in the
        // children's order.
        for (QObject* parent :
             {static_cast<QObject*>(w), static_cast<QObject*>(unitOf<QWidget>(w, "分组框1")),
              static_cast<QObject*>(unitOf<QWidget>(w, "分组框2"))}) {
            int previous = -1;
            for (QObject* child : parent->children()) {
                if (!rank.contains(child->objectName()))
                    continue;
                const int r = rank.value(child->objectName());
                QVERIFY2(previous < 0 || r < previous, qPrintable(child->objectName()));
                previous = r;
            }
        }

        // The two groups stand side by side; each caption stands right above
        // the box it names, at its left edge.
        QVERIFY(unitOf<QWidget>(w, "分组框1")->geometry().right() <
                unitOf<QWidget>(w, "分组框2")->geometry().left());
        for (const auto& [label, box] :
             {std::pair{"标签1", "编辑框_意见"}, std::pair{"标签2", "组合框1"},
              std::pair{"标签4", "编辑框3"}, std::pair{"标签5", "编辑框4"},
              std::pair{"标签6", "编辑框6"}, std::pair{"标签7", "编辑框5"}}) {
            const QRect l = unitOf<QWidget>(w, label)->geometry();
            const QRect b = unitOf<QWidget>(w, box)->geometry();
            QVERIFY2(l.top() < b.top() && b.top() - l.bottom() <= 10, label);
            QVERIFY2(std::abs(l.left() - b.left()) <= 1, label);
        }
        // The contact line: the kind, then the text, then the submit button
        // below the text's right end.
        QVERIFY(unitOf<QWidget>(w, "组合框1")->geometry().right() <
                unitOf<QWidget>(w, "编辑框_联系方式")->geometry().left());
        QVERIFY(unitOf<QWidget>(w, "按钮1")->geometry().top() >
                unitOf<QWidget>(w, "编辑框_联系方式")->geometry().bottom());

        QCOMPARE(unitOf<QGroupBox>(w, "分组框1")->title(), QStringLiteral("意见反馈 - 直接提交"));
        QCOMPARE(unitOf<QGroupBox>(w, "分组框2")->title(), QStringLiteral("作者联系方式"));
        QCOMPARE(unitOf<QLabel>(w, "标签3")->text(),
                 QStringLiteral("若担心病毒或隐私问题可从右边获取作者联系方式"));
        QVERIFY(unitOf<QLabel>(w, "标签3")->wordWrap());
        QCOMPARE(unitOf<QLabel>(w, "标签4")->text(), QStringLiteral("腾讯QQ："));
        QCOMPARE(unitOf<QPushButton>(w, "按钮1")->text(), QStringLiteral("提交"));
        QVERIFY(!unitOf<QPushButton>(w, "按钮1")->autoDefault());
        QCOMPARE(unitOf<QPlainTextEdit>(w, "编辑框_意见")->toPlainText(), connectingText);
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框_联系方式")->text(), QString());

        auto* combo = unitOf<QComboBox>(w, "组合框1");
        QVERIFY(combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, QStringList({"QQ", "手机", "飞信", "微信", "微博"}));
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral("QQ"));

        QCOMPARE(unitOf<QLineEdit>(w, "编辑框3")->text(), QStringLiteral("12345678"));
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框4")->text(), QStringLiteral("87654321"));
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框5")->text(),
                 QStringLiteral("author@verimo-test.example"));
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框6")->text(), QStringLiteral("verimoauthor"));
        // A long ID shows its beginning.
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框5")->cursorPosition(), 0);
        for (const char* name : {"编辑框3", "编辑框_联系方式"})
            QVERIFY(unitOf<QLineEdit>(w, name)->maxLength() > 1000000);
        QVERIFY(unitOf<QLabel>(w, "超级链接框1")->text().contains(QStringLiteral("官方网站")));
        QVERIFY(unitOf<QLabel>(w, "超级链接框2")->text().contains(QStringLiteral("新浪微博")));
    }

    // A screen reader names every field, the drop-down and the links.
    void fieldsHaveAccessibleNames() {
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        QCOMPARE(unnamedUnits(w), QStringList());
        const std::pair<const char*, const char*> names[] = {
            {"编辑框_意见", "建议内容"},
            {"编辑框_联系方式", "联系方式"},
            {"编辑框3", "腾讯QQ"},
            {"按钮1", "提交"},
        };
        QCOMPARE(QAccessible::queryAccessibleInterface(unitOf<QComboBox>(w, "组合框1")->lineEdit())
                     ->text(QAccessible::Name),
                 QStringLiteral("联系方式类别"));
        for (const auto& [unit, name] : names)
            QCOMPARE(QAccessible::queryAccessibleInterface(unitOf<QWidget>(w, unit))
                         ->text(QAccessible::Name),
                     QString::fromUtf8(name));
    }

    // The menu's way in: modal over the owner, centred, closed by Esc in a
    // unit or by the close box; the window is gone when the call returns.
    void opensModalAndCloses_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc in an ID box") << "esc";
        QTest::newRow("Esc in the combo box") << "esc combo";
        QTest::newRow("close box") << "close";
    }
    void opensModalAndCloses() {
        QFETCH(QString, how);
        QWidget owner;
        owner.resize(200, 200);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        int blocked = 0, unblocked = 0;
        const auto filter = std::make_unique<BlockSpy>(&blocked, &unblocked);
        owner.installEventFilter(filter.get());

        bool modal = false, centred = false, connecting = false, closed = false;
        QTimer::singleShot(0, [&] {
            auto* w = dynamic_cast<ContactWindow*>(QApplication::activeModalWidget());
            if (!w)
                return;
            modal = w->isModal() && w->windowModality() == Qt::ApplicationModal;
            // It was placed before it was first shown, with the standard frame.
            const QRect outer(w->pos(), ContactWindow::outerSize);
            const QPoint offset = outer.center() - owner.screen()->availableGeometry().center();
            centred = offset.manhattanLength() <= 2;
            connecting = unitOf<QPlainTextEdit>(w, "编辑框_意见")->toPlainText() == connectingText;
            if (how == QLatin1String("close")) {
                w->close();
                closed = !w->isVisible();
                return;
            }
            QWidget* focus =
                unitOf<QWidget>(w, how == QLatin1String("esc") ? "编辑框3" : "组合框1");
            focus->setFocus();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus,
                            Qt::Key_Escape);
            closed = !w->isVisible();
            if (!closed)
                w->reject(); // keeps the test from hanging
        });
        openFeedbackWindow(&owner, testSettings(unusedPort(), probeNobodyAnswers()), draft);
        QVERIFY(modal);
        QVERIFY(centred);
        QVERIFY(connecting);
        QVERIFY(closed);
        QVERIFY(blocked > 0);
        QCOMPARE(unblocked, blocked);
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!dynamic_cast<ContactWindow*>(top));
    }

    // The real boxes behind the presenter: OK only, no icon; a box of a
    // modal window is its child and leaves it usable, any other box takes
    // all input. Each reports its dismissal.
    void realMessageBoxes_data() {
        QTest::addColumn<bool>("owned");
        QTest::newRow("no owner") << false;
        QTest::newRow("owned by the window") << true;
    }
    void realMessageBoxes() {
        QFETCH(bool, owned);
        setMessageBoxPresenter({});
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        int dismissed = 0;
        openMessageBox({.caption = QStringLiteral("标题"),
                        .text = QStringLiteral("正文"),
                        .owner = owned ? w : nullptr},
                       [&dismissed](QMessageBox::StandardButton b) {
                           QCOMPARE(b, QMessageBox::Ok);
                           ++dismissed;
                       });
        QMessageBox* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(top); b && b->isVisible())
                box = b;
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("标题"));
        QCOMPARE(box->text(), QStringLiteral("正文"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->parentWidget(), owned ? static_cast<QWidget*>(w) : nullptr);
        QCOMPARE(box->windowModality(), owned ? Qt::NonModal : Qt::ApplicationModal);
        QCOMPARE(QApplication::activeModalWidget(), owned ? nullptr : static_cast<QWidget*>(box));
        QPointer<QMessageBox> guard(box);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QCOMPARE(dismissed, 1);
        QTRY_VERIFY(!guard);
    }

    void centredEachTime() {
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (const QPoint elsewhere : {QPoint(0, 0), QPoint(300, 20)}) {
            w->move(elsewhere);
            w->center(nullptr);
            // Shown, the window knows its frame.
            const QRect outer = w->frameGeometry();
            QVERIFY((outer.center() - area.center()).manhattanLength() <= 2);
        }
    }

    void dragBySurfaceAndLabels_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("moves");
        QTest::newRow("surface") << "" << QPoint(4, 252) << true;
        QTest::newRow("label") << "标签1" << QPoint(5, 5) << true;
        QTest::newRow("ID label") << "标签4" << QPoint(5, 5) << true;
        QTest::newRow("group box") << "分组框1" << QPoint(100, 130) << true;
        QTest::newRow("ID box") << "编辑框3" << QPoint(5, 5) << false;
        QTest::newRow("disabled suggestion box") << "编辑框_意见" << QPoint(20, 20) << false;
    }
    void dragBySurfaceAndLabels() {
        QFETCH(QString, unit);
        QFETCH(QPoint, press);
        QFETCH(bool, moves);
        setSystemMove(&systemMoveRefused);
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        w->move(100, 100);
        QWidget* target = unit.isEmpty() ? w : w->findChild<QWidget*>(unit);
        QVERIFY(target);
        const QPoint start = w->pos();
        sendMouse(target, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        sendMouse(target, QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        sendMouse(target, QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(w->pos(), moves ? start + QPoint(30, 20) : start);
        shown.clear(); // the ID box's own message
    }

    // Every press copies what the box holds at that moment and still places
    // the caret; it works while the form is still disabled.
    void idBoxPressCopies_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("QQ") << "编辑框3" << none << "12345678"
                            << "QQ号已添加至系统剪辑版，可直接粘贴";
        QTest::newRow("QQ edited") << "编辑框3"
                                   << "99887766554433"
                                   << "99887766554433"
                                   << "QQ号已添加至系统剪辑版，可直接粘贴";
        QTest::newRow("Fetion") << "编辑框4" << none << "87654321"
                                << "飞信号已添加至系统剪辑版，可直接粘贴";
        QTest::newRow("mail") << "编辑框5" << none << "author@verimo-test.example"
                              << "邮件地址已添加至系统剪辑版，可直接粘贴";
        QTest::newRow("WeChat edited to Chinese") << "编辑框6"
                                                  << "作者的微信"
                                                  << "作者的微信"
                                                  << "微信号已添加至系统剪辑版，可直接粘贴";
        QTest::newRow("emptied") << "编辑框6"
                                 << ""
                                 << ""
                                 << "微信号已添加至系统剪辑版，可直接粘贴";
    }
    void idBoxPressCopies() {
        QFETCH(QString, box);
        QFETCH(QString, edited);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        auto* edit = w->findChild<QLineEdit*>(box);
        if (!edited.isNull())
            edit->setText(edited);
        // The caret starts behind the first character, so that a press at
        // the left edge moves it.
        edit->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        for (int press = 0; press < 2; ++press) {
            QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
            QTest::mouseRelease(edit, Qt::LeftButton, {}, QPoint(3, edit->height() / 2));
            QCOMPARE(QGuiApplication::clipboard()->text(), expected);
            QCOMPARE(shown.size(), press + 1);
            QCOMPARE(shown.last().caption, info);
            QCOMPARE(shown.last().text, message);
            QVERIFY(!shown.last().owner);
            QCOMPARE(edit->cursorPosition(), 0);
            QCOMPARE(edit->text(), expected);
            edit->setCursorPosition(1);
        }
        // Another button copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(edit, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void linksOpenTheirAddresses_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("website") << "超级链接框1"
                                 << QUrl(QStringLiteral("http://") + websiteAddress);
        QTest::newRow("microblog") << "超级链接框2" << QUrl(microblogAddress);
    }
    void linksOpenTheirAddresses() {
        QFETCH(QString, link);
        QFETCH(QUrl, url);
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        auto* label = w->findChild<QLabel*>(link);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(6, label->height() / 2));
        QCOMPARE(browser.opened, QList<QUrl>{url});
        QVERIFY(shown.isEmpty());
    }

    void chatLinkOpensNoWindow() {
        contactAuthor(testSettings(unusedPort(), probeNobodyAnswers()));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(chatLink)});
        QCOMPARE(runningNetworkWorkers(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!dynamic_cast<ContactWindow*>(top));
        QVERIFY(shown.isEmpty());
    }

    // Connect, "连接成功！" in the suggestion box, then the form in its order;
    // two clicks send two identical mails.
    void happyPath_data() {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain") << false;
        QTest::newRow("STARTTLS") << true;
    }
    void happyPath() {
        QFETCH(bool, tls);
        QVERIFY(http->start());
        QVERIFY(tls ? smtp->start({QStringLiteral("--tls-cert"), certificate.certFile(),
                                   QStringLiteral("--tls-key"), certificate.keyFile()})
                    : smtp->start());
        Settings settings = testSettings(smtp->port(), http->url());
        if (tls)
            settings.CA证书文件 = certificate.certFile().toStdString();
        // The plain row keeps the window's own wait.
        ContactWindow* w = openWindow(settings, false, tls ? shortWindowWaits : ContactWaits{});
        FormRecorder recorder(w);
        auto* suggestion = unitOf<QPlainTextEdit>(w, "编辑框_意见");
        // Typing while "连接成功！" shows is lost when the form gets ready.
        connect(suggestion, &QPlainTextEdit::textChanged, &recorder, [suggestion] {
            if (suggestion->toPlainText() == QStringLiteral("连接成功！"))
                QTimer::singleShot(0, suggestion, [suggestion] {
                    suggestion->appendPlainText(QStringLiteral("typed too early"));
                });
        });
        w->onCreated();
        waitReady(w);
        QCOMPARE(recorder.steps, QStringList({"编辑框_意见 on", "text 连接成功！",
                                              "text 连接成功！\ntyped too early", "text ",
                                              "编辑框_联系方式 on", "按钮1 on"}));
        if (!tls) {
            // "连接成功！" stayed at least the window's wait.
            QCOMPARE(ContactWaits{}.connectedShown, std::chrono::milliseconds(500));
            QVERIFY(recorder.timeOf(QStringLiteral("text ")) -
                        recorder.timeOf(QStringLiteral("text 连接成功！")) >=
                    500);
        }
        QVERIFY(shown.isEmpty());

        suggestion->setPlainText(QStringLiteral("计算器很好用"));
        unitOf<QLineEdit>(w, "编辑框_联系方式")->setText(QStringLiteral("10001"));
        auto* submitButton = unitOf<QPushButton>(w, "按钮1");
        for (int click = 1; click <= 2; ++click) {
            QTest::mouseClick(submitButton, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(shown.size(), click, waitMs);
            QCOMPARE(shown.last().caption, info);
            QCOMPARE(shown.last().text, sentMessage);
            QVERIFY(!shown.last().owner);
        }
        // The form keeps its texts.
        QCOMPARE(suggestion->toPlainText(), QStringLiteral("计算器很好用"));
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框_联系方式")->text(), QStringLiteral("10001"));
        QVERIFY(submitButton->isEnabled());

        const QJsonArray mails = smtp->mails();
        QCOMPARE(mails.size(), 2);
        const QRegularExpression date(
            QStringLiteral("^[A-Z][a-z]{2}, \\d{1,2} [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d "
                           "[+-]\\d{4}$"));
        for (const auto& value : mails) {
            const QJsonObject mail = value.toObject();
            QCOMPARE(mail["mail_from"].toString(), testUser);
            QCOMPARE(mail["rcpt_tos"].toArray(), QJsonArray({recipientAddress}));
            QCOMPARE(mail["login"].toString(), testUser);
            QCOMPARE(mail["tls"].toBool(), tls);
            QCOMPARE(mail["session"].toInt(), smtp->sessions()[0].toObject()["session"].toInt());
            QCOMPARE(mail["subject"].toString(), QStringLiteral("【Verimo】用户建议"));
            QVERIFY(mail["subject_raw"].toString().startsWith(QStringLiteral("=?gb2312?B?")));
            QCOMPARE(mail["body"].toString(),
                     QStringLiteral("建议内容：计算器很好用\r\n建议人联系方式：QQ10001"));
            QVERIFY(mail["body_decoded"].toBool());
            QCOMPARE(mail["charset"].toString(), QStringLiteral("gb2312"));
            QCOMPARE(mail["content_type"].toString(), QStringLiteral("text/plain"));
            QCOMPARE(mail["transfer_encoding"].toString(), QStringLiteral("base64"));
            QVERIFY(mail["only_crlf"].toBool());
            QVERIFY(mail["max_line_length"].toInt() <= 78);
            QCOMPARE(mail["defects"].toArray(), QJsonArray());
            QMap<QString, QString> headers;
            for (const auto& field : mail["headers"].toArray())
                headers.insert(field.toArray()[0].toString(), field.toArray()[1].toString());
            QCOMPARE(headers.keys(),
                     QStringList({"Content-Transfer-Encoding", "Content-type", "Date", "From",
                                  "MIME-Version", "Reply-To", "Subject", "To"}));
            QCOMPARE(headers["From"], testUser);
            QCOMPARE(headers["Reply-To"], testUser);
            QCOMPARE(headers["To"], recipientAddress);
            QCOMPARE(headers["MIME-Version"], QStringLiteral("1.0"));
            QVERIFY2(date.match(headers["Date"]).hasMatch(), qPrintable(headers["Date"]));
        }
        // Identical but for the moment they were sent.
        QJsonObject first = mails[0].toObject(), second = mails[1].toObject();
        for (const char* field : {"file", "headers", "header_lines"}) {
            first.remove(QLatin1String(field));
            second.remove(QLatin1String(field));
        }
        QCOMPARE(first, second);
        QCOMPARE(smtp->sessions().size(), 1);
    }

    // Only the empty text counts as empty; nothing is sent and the form stays.
    void requiredFields_data() {
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("sends");
        QTest::newRow("no suggestion") << ""
                                       << "10001" << false;
        QTest::newRow("no contact") << "建议"
                                    << "" << false;
        QTest::newRow("neither") << ""
                                 << "" << false;
        QTest::newRow("spaces pass") << "  "
                                     << " " << true;
    }
    void requiredFields() {
        QFETCH(QString, suggestion);
        QFETCH(QString, contact);
        QFETCH(bool, sends);
        ContactWindow* w = connectedWindow();
        unitOf<QPlainTextEdit>(w, "编辑框_意见")->setPlainText(suggestion);
        unitOf<QLineEdit>(w, "编辑框_联系方式")->setText(contact);
        QTest::mouseClick(unitOf<QPushButton>(w, "按钮1"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, waitMs);
        QCOMPARE(shown[0].caption, info);
        QCOMPARE(shown[0].text, sends ? sentMessage : fillIn);
        QCOMPARE(smtp->events(QStringLiteral("command"), QStringLiteral("MAIL")).size(),
                 sends ? 1 : 0);
        QCOMPARE(smtp->mails().size(), sends ? 1 : 0);
        QCOMPARE(unitOf<QPlainTextEdit>(w, "编辑框_意见")->toPlainText(), suggestion);
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框_联系方式")->text(), contact);
    }

    // Every failure of the worker: the one message, owned by the window so
    // that the window still takes input; no field is ever enabled; the
    // window closes when the message is dismissed.
    void connectFails_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("probe down") << "probe down";
        QTest::newRow("probe answers 500") << "probe 500";
        QTest::newRow("connection refused") << "refused";
        QTest::newRow("wrong password") << "password";
        QTest::newRow("wrong key") << "key";
        QTest::newRow("server stops answering") << "silent";
    }
    void connectFails() {
        QFETCH(QString, fault);
        if (fault == QLatin1String("silent"))
            useSessionWaits(shortSessionWaits);
        QVERIFY(http->start(fault == QLatin1String("probe 500") ? 500 : 200));
        QVERIFY(fault == QLatin1String("silent")
                    ? smtp->start({QStringLiteral("--hang-after"), QStringLiteral("1")})
                    : smtp->start());
        Settings settings = testSettings(smtp->port(), http->url());
        if (fault == QLatin1String("probe down"))
            settings.联网检测地址 = probeNobodyAnswers().toStdString();
        else if (fault == QLatin1String("refused"))
            settings.发信端口 = unusedPort();
        else if (fault == QLatin1String("password"))
            settings = testSettings(smtp->port(), http->url(), QStringLiteral("Wrong-Passw0rd"));
        else if (fault == QLatin1String("key"))
            settings.密码密钥 = "AnotherKeyEntire";

        ContactWindow* w = openWindow(settings, false);
        FormRecorder recorder(w);
        w->onCreated();
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, waitMs);
        QCOMPARE(shown[0].caption, QStringLiteral("网络连接失败"));
        QCOMPARE(shown[0].text, failureText());
        QCOMPARE(shown[0].owner, static_cast<QWidget*>(w));
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitMs);
        QCoreApplication::processEvents();
        // Still open and usable until the message is dismissed.
        QVERIFY(w->isVisible());
        QVERIFY(recorder.steps.isEmpty());
        QCOMPARE(unitOf<QPlainTextEdit>(w, "编辑框_意见")->toPlainText(), connectingText);
        shown[0].dismissed();
        QVERIFY(!w->isVisible());
        QVERIFY(recorder.steps.isEmpty());
        QCOMPARE(smtp->mails().size(), 0);
        if (fault == QLatin1String("password") || fault == QLatin1String("key")) {
            const QJsonArray logins = smtp->events(QStringLiteral("auth"));
            QVERIFY(!logins.isEmpty());
            for (const auto& login : logins)
                QVERIFY(!login.toObject()["success"].toBool());
        }
        if (fault.startsWith(QLatin1String("probe")))
            QCOMPARE(smtp->sessions().size(), 0);
    }

    // The user closed the window before the worker failed: nothing is shown.
    void failureAfterCloseGoesNowhere() {
        ContactWindow* w = openWindow(testSettings(unusedPort(), probeNobodyAnswers()), false);
        w->onCreated();
        windows.clear();
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitMs);
        QCoreApplication::processEvents();
        QVERIFY(shown.isEmpty());
    }

    // A send that fails keeps the form; the next click opens a new session
    // (as the connect worker does) and sends, so the mail arrives once. The
    // failure is never retried without a click.
    void failedSendRetried_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("retrySends");
        QTest::newRow("451 to the first mail")
            << QStringList{"--refuse-first-data", "451 4.3.0 Try again later"} << true;
        QTest::newRow("dropped after the login") << QStringList{"--drop-after", "NOOP"} << false;
        QTest::newRow("dropped at DATA") << QStringList{"--drop-on", "DATA"} << false;
        QTest::newRow("recipient refused for good") << QStringList{"--reject-rcpt"} << false;
    }
    void failedSendRetried() {
        QFETCH(QStringList, options);
        QFETCH(bool, retrySends);
        ContactWindow* w = connectedWindow(options);
        unitOf<QPlainTextEdit>(w, "编辑框_意见")->setPlainText(QStringLiteral("建议\n第二行"));
        unitOf<QComboBox>(w, "组合框1")->setCurrentIndex(3);
        unitOf<QLineEdit>(w, "编辑框_联系方式")->setText(QStringLiteral("wxid"));
        QCOMPARE(submitButton(w), sendFailed);
        QCOMPARE(shown.last().caption, info);
        QCOMPARE(unitOf<QPlainTextEdit>(w, "编辑框_意见")->toPlainText(),
                 QStringLiteral("建议\n第二行"));
        QCOMPARE(unitOf<QComboBox>(w, "组合框1")->currentText(), QStringLiteral("微信"));
        QCOMPARE(unitOf<QLineEdit>(w, "编辑框_联系方式")->text(), QStringLiteral("wxid"));
        QVERIFY(unitOf<QPushButton>(w, "按钮1")->isEnabled());
        QVERIFY(!unitOf<QPlainTextEdit>(w, "编辑框_意见")->isReadOnly());
        QCOMPARE(smtp->mails().size(), 0);
        // Nothing happens on its own after the failure: the send's worker
        // has ended, and no other is started.
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitMs);
        joinNetworkWorkers();
        QCoreApplication::processEvents();
        QCOMPARE(runningNetworkWorkers(), 0);
        QCOMPARE(smtp->sessions().size(), 1);

        QCOMPARE(submitButton(w), retrySends ? sentMessage : sendFailed);
        QCOMPARE(smtp->sessions().size(), 2);
        int logins = 0;
        for (const auto& e : smtp->events(QStringLiteral("auth")))
            logins += e.toObject()["success"].toBool();
        QCOMPARE(logins, 2);
        const QJsonArray mails = smtp->mails();
        QCOMPARE(mails.size(), retrySends ? 1 : 0);
        if (retrySends) {
            QCOMPARE(mails[0].toObject()["body"].toString(),
                     QStringLiteral("建议内容：建议\r\n第二行\r\n建议人联系方式：微信wxid"));
            QCOMPARE(mails[0].toObject()["session"].toInt(),
                     smtp->sessions()[1].toObject()["session"].toInt());
        }
    }

    // While a mail is on its way the window keeps handling events: a posted
    // event is handled while the server holds its reply, with "提交"
    // disabled and the suggestion box read-only; then the failure comes back.
    void windowLivesDuringSend() {
        ContactWindow* w = connectedWindow({QStringLiteral("--hang-after"), QStringLiteral("3")});
        unitOf<QPlainTextEdit>(w, "编辑框_意见")->setPlainText(QStringLiteral("等待"));
        unitOf<QLineEdit>(w, "编辑框_联系方式")->setText(QStringLiteral("1"));
        QTest::mouseClick(unitOf<QPushButton>(w, "按钮1"), Qt::LeftButton);
        QVERIFY(w->sending());
        QVERIFY(!unitOf<QPushButton>(w, "按钮1")->isEnabled());
        QVERIFY(unitOf<QPlainTextEdit>(w, "编辑框_意见")->isReadOnly());
        // The server has the MAIL command and holds its reply.
        QTRY_COMPARE_WITH_TIMEOUT(
            smtp->events(QStringLiteral("command"), QStringLiteral("MAIL")).size(), 1, waitMs);
        bool handled = false, whileSending = false;
        QMetaObject::invokeMethod(
            w,
            [&] {
                handled = true;
                whileSending = w->sending();
            },
            Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(handled, waitMs);
        QVERIFY(whileSending);
        QVERIFY(shown.isEmpty());
        // The server goes away: the send fails at once.
        smtp->stop();
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, waitMs);
        QCOMPARE(shown[0].text, sendFailed);
        QVERIFY(!w->sending());
        QVERIFY(unitOf<QPushButton>(w, "按钮1")->isEnabled());
        QVERIFY(!unitOf<QPlainTextEdit>(w, "编辑框_意见")->isReadOnly());
    }

    // The longest suggestion over a slow link (250 kB/s, several seconds for
    // the mail): the server takes all of it, accepts it, and the user is told
    // so; it arrives exactly once.
    void largeMailOverSlowLink() {
        // The upload lasts longer than the session's own reply wait, which
        // must not cut it off.
        useSessionWaits({});
        ContactWindow* w =
            connectedWindow({QStringLiteral("--read-rate"), QStringLiteral("250000")});
        // Three UTF-8 bytes a character: as close to the limit as it goes.
        const QString suggestion(int(suggestionLimit / 3), QChar(0x5b57));
        sendFrom(w, suggestion, QStringLiteral("10001"));
        const QJsonArray mails = smtp->mails();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].toObject()["body"].toString(),
                 QStringLiteral("建议内容：") + suggestion +
                     QStringLiteral("\r\n建议人联系方式：QQ10001"));
    }

    // A suggestion over the limit is refused at the click; nothing is sent.
    void oversizedSuggestionRefused() {
        ContactWindow* w = connectedWindow();
        // Short lines: the box lays out one long line of a megabyte slowly.
        const QString line = QStringLiteral("一二三四五六七八九十\n"); // 31 UTF-8 bytes in the mail
        unitOf<QPlainTextEdit>(w, "编辑框_意见")
            ->setPlainText(line.repeated(int(suggestionLimit / 31) + 1));
        unitOf<QLineEdit>(w, "编辑框_联系方式")->setText(QStringLiteral("1"));
        QTest::mouseClick(unitOf<QPushButton>(w, "按钮1"), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, suggestionTooLongText());
        QVERIFY(!w->sending());
        // No send was started.
        QCOMPARE(runningNetworkWorkers(), 0);
        QCOMPARE(smtp->events(QStringLiteral("command"), QStringLiteral("MAIL")).size(), 0);
    }

    // The limit counts the bytes that go into the mail, line breaks as
    // CR LF: a suggestion of exactly suggestionLimit bytes is sent, one byte
    // more is refused at the click.
    void suggestionLimitCountsMailBytes_data() {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("sends");
        QTest::newRow("at the limit") << QString() << true;
        QTest::newRow("a byte over") << QStringLiteral("x") << false;
    }
    void suggestionLimitCountsMailBytes() {
        QFETCH(QString, tail);
        QFETCH(bool, sends);
        ContactWindow* w = connectedWindow();
        // 1022 bytes and a line break: 1024 bytes a line in the mail.
        const QString line = QString(1022, QLatin1Char('x')) + QLatin1Char('\n');
        const QString suggestion = line.repeated(int(suggestionLimit / 1024)) + tail;
        unitOf<QPlainTextEdit>(w, "编辑框_意见")->setPlainText(suggestion);
        QCOMPARE(unitOf<QPlainTextEdit>(w, "编辑框_意见")->toPlainText(), suggestion);
        unitOf<QLineEdit>(w, "编辑框_联系方式")->setText(QStringLiteral("1"));
        QCOMPARE(submitButton(w), sends ? sentMessage : suggestionTooLongText());
        QCOMPARE(smtp->mails().size(), sends ? 1 : 0);
    }

    // What was typed and not sent comes back when the window opens again in
    // the same run, after "连接成功！"; a successful send clears it.
    void draftComesBack() {
        ContactWindow* first = connectedWindow(
            {QStringLiteral("--refuse-first-data"), QStringLiteral("451 4.3.0 Try again later")});
        unitOf<QPlainTextEdit>(first, "编辑框_意见")
            ->setPlainText(QStringLiteral("没发出去的建议"));
        unitOf<QComboBox>(first, "组合框1")->setEditText(QStringLiteral("邮箱"));
        unitOf<QLineEdit>(first, "编辑框_联系方式")->setText(QStringLiteral("me@example.org"));
        QCOMPARE(submitButton(first), sendFailed);
        windows.clear();

        const Settings settings = testSettings(smtp->port(), http->url());
        ContactWindow* second = openWindow(settings, false);
        FormRecorder recorder(second);
        second->onCreated();
        waitReady(second);
        QCOMPARE(recorder.steps,
                 QStringList({"编辑框_意见 on", "text 连接成功！", "text 没发出去的建议",
                              "编辑框_联系方式 on", "按钮1 on"}));
        QCOMPARE(unitOf<QComboBox>(second, "组合框1")->currentText(), QStringLiteral("邮箱"));
        QCOMPARE(unitOf<QLineEdit>(second, "编辑框_联系方式")->text(),
                 QStringLiteral("me@example.org"));
        QCOMPARE(submitButton(second), sentMessage);
        windows.clear();

        ContactWindow* third = openWindow(settings, true);
        waitReady(third);
        QCOMPARE(unitOf<QPlainTextEdit>(third, "编辑框_意见")->toPlainText(), QString());
        QCOMPARE(unitOf<QLineEdit>(third, "编辑框_联系方式")->text(), QString());
        QCOMPARE(smtp->mails().size(), 1);
    }

    // After a successful send the user changes the form and closes the
    // window: what was changed has not been sent, and comes back.
    void changedAfterSendComesBack_data() {
        QTest::addColumn<QString>("unit");
        QTest::newRow("suggestion") << "编辑框_意见";
        QTest::newRow("contact type") << "组合框1";
        QTest::newRow("contact") << "编辑框_联系方式";
    }
    void changedAfterSendComesBack() {
        QFETCH(QString, unit);
        ContactWindow* first = connectedWindow();
        sendFrom(first, QStringLiteral("发出去的建议"), QStringLiteral("10001"));
        const QString typed = QStringLiteral("后来又写的");
        if (unit == QStringLiteral("编辑框_意见"))
            unitOf<QPlainTextEdit>(first, "编辑框_意见")->setPlainText(typed);
        else if (unit == QStringLiteral("组合框1"))
            unitOf<QComboBox>(first, "组合框1")->setEditText(typed);
        else
            unitOf<QLineEdit>(first, "编辑框_联系方式")->setText(typed);
        windows.clear();

        ContactWindow* second = openWindow(testSettings(smtp->port(), http->url()), true);
        waitReady(second);
        QCOMPARE(unitOf<QPlainTextEdit>(second, "编辑框_意见")->toPlainText(),
                 unit == QStringLiteral("编辑框_意见") ? typed : QStringLiteral("发出去的建议"));
        QCOMPARE(unitOf<QComboBox>(second, "组合框1")->currentText(),
                 unit == QStringLiteral("组合框1") ? typed : QStringLiteral("QQ"));
        QCOMPARE(unitOf<QLineEdit>(second, "编辑框_联系方式")->text(),
                 unit == QStringLiteral("编辑框_联系方式") ? typed : QStringLiteral("10001"));
        QCOMPARE(smtp->mails().size(), 1);
    }

    // 发信加密 against servers that offer, refuse, lack or require TLS: a
    // failed connect is the one failure message, and no AUTH line ever
    // reaches a server once TLS was offered or required.
    void encryption_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<bool>("tls");
        const QStringList offered = {"--tls-cert", certificate.certFile(), "--tls-key",
                                     certificate.keyFile()};
        QTest::newRow("尽量, STARTTLS offered") << offered << "尽量" << true << true << true;
        QTest::newRow("尽量, none offered") << QStringList{} << "尽量" << true << true << false;
        QTest::newRow("尽量, STARTTLS refused")
            << offered + QStringList{"--refuse-starttls"} << "尽量" << true << false << false;
        QTest::newRow("STARTTLS, refused")
            << offered + QStringList{"--refuse-starttls"} << "STARTTLS" << true << false << false;
        QTest::newRow("STARTTLS, none offered")
            << QStringList{} << "STARTTLS" << true << false << false;
        QTest::newRow("尽量, bad certificate") << offered << "尽量" << false << false << false;
        QTest::newRow("SSL, implicit TLS")
            << offered + QStringList{"--implicit-tls"} << "SSL" << true << true << true;
        QTest::newRow("SSL, bad certificate")
            << offered + QStringList{"--implicit-tls"} << "SSL" << false << false << false;
    }
    void encryption() {
        QFETCH(QStringList, options);
        QFETCH(QString, mode);
        QFETCH(bool, trusted);
        QFETCH(bool, connects);
        QFETCH(bool, tls);
        QVERIFY(http->start());
        QVERIFY(smtp->start(options));
        Settings settings = testSettings(smtp->port(), http->url());
        settings.发信加密 = mode.toStdString();
        if (trusted)
            settings.CA证书文件 = certificate.certFile().toStdString();
        ContactWindow* w = openWindow(settings, true);
        if (connects) {
            waitReady(w);
            sendFrom(w, QStringLiteral("加密"), QStringLiteral("1"));
            const QJsonArray mails = smtp->mails();
            QCOMPARE(mails.size(), 1);
            QCOMPARE(mails[0].toObject()["tls"].toBool(), tls);
            for (const auto& e : smtp->events(QStringLiteral("auth")))
                QCOMPARE(e.toObject()["tls"].toBool(), tls);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, waitMs);
            QCOMPARE(shown[0].text, failureText());
            QCOMPARE(smtp->events(QStringLiteral("command"), QStringLiteral("AUTH")).size(), 0);
            QCOMPARE(smtp->events(QStringLiteral("auth")).size(), 0);
            QCOMPARE(smtp->mails().size(), 0);
        }
    }

    // A new opening starts over; its connect ends the first session with
    // QUIT before it logs in again, and sends go over the new session.
    void closeAndReopen() {
        ContactWindow* first = connectedWindow();
        unitOf<QPlainTextEdit>(first, "编辑框_意见")->setPlainText(QStringLiteral("typed"));
        windows.clear();

        ContactWindow* second = openWindow(testSettings(smtp->port(), http->url()), false);
        second->onCreated();
        QCOMPARE(unitOf<QPlainTextEdit>(second, "编辑框_意见")->toPlainText(), connectingText);
        for (const char* name : {"编辑框_意见", "编辑框_联系方式", "按钮1"})
            QVERIFY(!unitOf<QWidget>(second, name)->isEnabled());
        waitReady(second);

        const QJsonArray events = smtp->events();
        const QJsonArray sessions = smtp->sessions();
        QCOMPARE(sessions.size(), 2);
        const int firstSession = sessions[0].toObject()["session"].toInt();
        const int secondSession = sessions[1].toObject()["session"].toInt();
        int quitOfFirst = -1, connectOfSecond = -1;
        for (int i = 0; i < events.size(); ++i) {
            const QJsonObject e = events[i].toObject();
            if (e["session"].toInt() == firstSession &&
                e["command"].toString() == QLatin1String("QUIT"))
                quitOfFirst = i;
            if (e["session"].toInt() == secondSession &&
                e["event"].toString() == QLatin1String("connect"))
                connectOfSecond = i;
        }
        QVERIFY(quitOfFirst >= 0);
        QVERIFY(connectOfSecond > quitOfFirst);
        int logins = 0;
        for (const auto& e : smtp->events(QStringLiteral("auth")))
            logins += e.toObject()["success"].toBool() &&
                      e.toObject()["session"].toInt() == secondSession;
        QCOMPARE(logins, 1);

        sendFrom(second, QStringLiteral("第二次"), QStringLiteral("13800000000"));
        const QJsonArray mails = smtp->mails();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].toObject()["session"].toInt(), secondSession);
    }

    // The first window is closed while its worker hangs in a slow connect;
    // the next window's worker waits for it and then connects. The first
    // worker's failure goes nowhere.
    void reopenDuringSlowConnect() {
        SmtpTestServer silent;
        QVERIFY(silent.start({QStringLiteral("--hang-after"), QStringLiteral("0")}));
        QVERIFY(http->start());
        QVERIFY(smtp->start());
        ContactWindow* first = openWindow(testSettings(silent.port(), http->url()), false);
        first->onCreated();
        // The first worker holds the session once its EHLO has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(
            silent.events(QStringLiteral("command"), QStringLiteral("EHLO")).size(), 1, waitMs);
        windows.clear();

        ContactWindow* second = openWindow(testSettings(smtp->port(), http->url()), false);
        FormRecorder recorder(second);
        second->onCreated();
        // The silent server goes: the first connect fails, and the second
        // worker gets the session.
        silent.stop();
        waitReady(second);
        QCOMPARE(recorder.steps, QStringList({"编辑框_意见 on", "text 连接成功！", "text ",
                                              "编辑框_联系方式 on", "按钮1 on"}));
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitMs);
        QCoreApplication::processEvents();
        QVERIFY(shown.isEmpty());
        sendFrom(second, QStringLiteral("慢"), QStringLiteral("1"));
        QCOMPARE(smtp->mails().size(), 1);
    }

    // Two windows are opened while the first one's worker still holds the
    // session in a slow connect: of the two workers waiting for it, only the
    // newest opening's logs in, whichever gets the session first.
    void onlyTheNewestOpeningConnects() {
        SmtpTestServer silent;
        QVERIFY(silent.start({QStringLiteral("--hang-after"), QStringLiteral("0")}));
        QVERIFY(http->start());
        QVERIFY(smtp->start());
        ContactWindow* first = openWindow(testSettings(silent.port(), http->url()), true);
        QTRY_COMPARE_WITH_TIMEOUT(
            silent.events(QStringLiteral("command"), QStringLiteral("EHLO")).size(), 1, waitMs);
        const Settings settings = testSettings(smtp->port(), http->url());
        ContactWindow* second = openWindow(settings, true);
        ContactWindow* third = openWindow(settings, true);
        windows.erase(windows.begin(), windows.begin() + 2);
        Q_UNUSED(first);
        Q_UNUSED(second);
        // The silent server goes: the first connect fails at once.
        silent.stop();
        waitReady(third);
        QTRY_COMPARE_WITH_TIMEOUT(runningNetworkWorkers(), 0, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(smtp->sessions().size(), 1);
        QVERIFY(shown.isEmpty());
        sendFrom(third, QStringLiteral("最新"), QStringLiteral("1"));
        QCOMPARE(smtp->mails().size(), 1);
    }

    // A window whose session has ended sends from an older opening than the
    // newest: its send does not open a session of its own, which would
    // replace the newer window's, and fails.
    void olderOpeningDoesNotReconnect() {
        ContactWindow* first = connectedWindow();
        session->Quit();
        ContactWindow* second = openWindow(testSettings(smtp->port(), probeNobodyAnswers()), true);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, waitMs);
        QCOMPARE(shown[0].text, failureText());
        Q_UNUSED(second);
        unitOf<QPlainTextEdit>(first, "编辑框_意见")->setPlainText(QStringLiteral("旧窗口"));
        unitOf<QLineEdit>(first, "编辑框_联系方式")->setText(QStringLiteral("1"));
        QCOMPARE(submitButton(first), sendFailed);
        QCOMPARE(smtp->sessions().size(), 1);
        QCOMPARE(smtp->mails().size(), 0);
    }

    // Line breaks, characters GBK lacks and a typed contact type arrive as
    // the user typed them.
    void suggestionArrivesIntact_data() {
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("charset");
        QTest::newRow("several lines")
            << "第一行\n第二行\n\n  第四行 "
            << "QQ"
            << "10001"
            << "建议内容：第一行\r\n第二行\r\n\r\n  第四行 \r\n建议人联系方式：QQ10001"
            << "gb2312";
        QTest::newRow("emoji") << "很好用👍，谢谢😀"
                               << "微博"
                               << "@作者"
                               << "建议内容：很好用👍，谢谢😀\r\n建议人联系方式：微博@作者"
                               << "utf-8";
        QTest::newRow("typed contact type")
            << "建议"
            << "邮箱"
            << "me@example.org"
            << "建议内容：建议\r\n建议人联系方式：邮箱me@example.org"
            << "gb2312";
        QTest::newRow("euro and a traditional character") << "€體"
                                                          << "QQ"
                                                          << "1"
                                                          << "建议内容：€體\r\n建议人联系方式：QQ1"
                                                          << "utf-8";
        QTest::newRow("long text") << QString(400, QChar(0x5b57)) << "手机"
                                   << "13800000000"
                                   << QStringLiteral("建议内容：") + QString(400, QChar(0x5b57)) +
                                          QStringLiteral("\r\n建议人联系方式：手机13800000000")
                                   << "gb2312";
    }
    void suggestionArrivesIntact() {
        QFETCH(QString, suggestion);
        QFETCH(QString, type);
        QFETCH(QString, contact);
        QFETCH(QString, body);
        QFETCH(QString, charset);
        ContactWindow* w = connectedWindow();
        unitOf<QComboBox>(w, "组合框1")->setEditText(type);
        sendFrom(w, suggestion, contact);
        const QJsonArray mails = smtp->mails();
        QCOMPARE(mails.size(), 1);
        const QJsonObject mail = mails[0].toObject();
        QCOMPARE(mail["body"].toString(), body);
        QVERIFY(mail["body_decoded"].toBool());
        QCOMPARE(mail["charset"].toString(), charset);
        QVERIFY(mail["max_line_length"].toInt() <= 78);
        QCOMPARE(mail["subject"].toString(), QStringLiteral("【Verimo】用户建议"));
    }

private:
    class BlockSpy : public QObject {
    public:
        BlockSpy(int* blocked, int* unblocked) : blocked_(blocked), unblocked_(unblocked) {}

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::WindowBlocked)
                ++*blocked_;
            if (event->type() == QEvent::WindowUnblocked)
                ++*unblocked_;
            return false;
        }

    private:
        int* blocked_;
        int* unblocked_;
    };

    // Before the test's first window.
    void useSessionWaits(SmtpWaits waits) { session = std::make_unique<SmtpSession>(waits); }

    ContactWindow* openWindow(const Settings& settings, bool start,
                              ContactWaits waits = shortWindowWaits) {
        windows.push_back(std::make_unique<ContactWindow>(settings, draft, *session, waits));
        ContactWindow* w = windows.back().get();
        w->move(50, 50);
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            qWarning("the contact window was not exposed");
        if (start)
            w->onCreated();
        return w;
    }

    void waitReady(ContactWindow* w) {
        QTRY_VERIFY_WITH_TIMEOUT(unitOf<QPushButton>(w, "按钮1")->isEnabled(), waitMs);
    }

    // A window whose worker has logged in to the test server.
    ContactWindow* connectedWindow(const QStringList& serverOptions = {}) {
        if (!http->start() || !smtp->start(serverOptions))
            qFatal("the test servers did not start");
        ContactWindow* w = openWindow(testSettings(smtp->port(), http->url()), true);
        waitReady(w);
        return w;
    }

    void sendFrom(ContactWindow* w, const QString& suggestion, const QString& contact) {
        unitOf<QPlainTextEdit>(w, "编辑框_意见")->setPlainText(suggestion);
        unitOf<QLineEdit>(w, "编辑框_联系方式")->setText(contact);
        shown.clear();
        QTest::mouseClick(unitOf<QPushButton>(w, "按钮1"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, waitMs);
        QCOMPARE(shown[0].text, sentMessage);
    }

    // Clicks "提交" and waits for the result's message.
    QString submitButton(ContactWindow* w) {
        const qsizetype before = shown.size();
        QTest::mouseClick(unitOf<QPushButton>(w, "按钮1"), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return shown.size() > before; }, waitMs))
            return QStringLiteral("no message");
        return shown.last().text;
    }

    TestCertificate certificate;
    // The session the windows use, made anew for each test.
    std::unique_ptr<SmtpSession> session;
    std::unique_ptr<SmtpTestServer> smtp;
    std::unique_ptr<HttpTestServer> http;
    FeedbackDraft draft;
    std::vector<std::unique_ptr<ContactWindow>> windows;
    QList<Shown> shown;
    BrowserCatcher browser;
};

QTEST_MAIN(TestContactWindow)
#include "tst_contact_window.moc"
