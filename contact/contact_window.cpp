#include "contact/contact_window.h"

#include "contact/contact_form.h"
#include "contact/website.h"
#include "mail/mail.h"
#include "ui/form.h"
#include "ui/message_box.h"

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The client area that gives the outer size with a standard title bar and
// border (3 pixels each side, a caption of 26). It is fixed rather than
// derived from the frame the window manager draws, so that the units always
// stand where the table puts them.
constexpr QSize clientSize{393, 257};

const QString 信息标题 = QStringLiteral("信息：");

std::atomic<int> 联网线程数{0};
// Numbers the openings of the window. Only the worker of the newest opening
// may open the session: an older one, still connecting for a window that has
// since been closed, must not replace the session the newer window uses.
std::atomic<unsigned> 最新开启{0};

void 设置超级链接(QLabel* link, const std::string& address) {
    const QString caption = link->text();
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(QString::fromStdString(address).toHtmlEscaped(), caption));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Links that take the mouse would also take the focus by a click; the
    // hyperlinks of this window never take it.
    link->setFocusPolicy(Qt::NoFocus);
    link->setOpenExternalLinks(false);
    QObject::connect(link, &QLabel::linkActivated, link, [address] { 打开网址(address); });
}

} // namespace

struct ContactWindow::Reference {
    QPointer<ContactWindow> window;
};

ContactWindow::ContactWindow(Settings settings)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      settings_(std::move(settings)), reference_(std::make_shared<Reference>()) {
    reference_->window = this;
    setObjectName(QStringLiteral("意见反馈窗口"));
    setWindowTitle(QStringLiteral("意见反馈 若杀毒软件拦截发送邮件请允许"));
    setFixedSize(clientSize);

    buildForm(this, contactFormUnits(), devicePixelRatioF());
    enableWindowDrag(this);
    填写设置();

    // Enter does not submit: the window has no default button.
    auto* submit = unitOf<QPushButton>(this, "按钮1");
    submit->setAutoDefault(false);
    submit->setDefault(false);
    connect(submit, &QPushButton::clicked, this, [this] { 提交(); });

    // A press on a unit of the form while it is disabled stays there instead
    // of reaching the surface and moving the window.
    for (const char* name : {"编辑框_意见", "编辑框_联系方式", "按钮1"})
        unitOf<QWidget>(this, name)->setAttribute(Qt::WA_NoMousePropagation);

    const std::pair<const char*, const char*> idBoxes[] = {
        {"编辑框3", "QQ号已添加至系统剪辑版，可直接粘贴"},
        {"编辑框4", "飞信号已添加至系统剪辑版，可直接粘贴"},
        {"编辑框5", "邮件地址已添加至系统剪辑版，可直接粘贴"},
        {"编辑框6", "微信号已添加至系统剪辑版，可直接粘贴"},
    };
    for (const auto& [name, message] : idBoxes) {
        auto* box = unitOf<QLineEdit>(this, name);
        onLeftButtonPressed(box,
                            [this, box, text = QString::fromUtf8(message)] { 复制ID(box, text); });
    }
}

ContactWindow::~ContactWindow() = default;

void ContactWindow::填写设置() {
    const std::pair<const char*, const std::string*> ids[] = {
        {"编辑框3", &settings_.作者QQ号},
        {"编辑框4", &settings_.作者飞信号},
        {"编辑框5", &settings_.作者邮箱地址},
        {"编辑框6", &settings_.作者微信号},
    };
    for (const auto& [name, value] : ids) {
        auto* box = unitOf<QLineEdit>(this, name);
        box->setText(QString::fromStdString(*value));
        box->setCursorPosition(0);
    }
    设置超级链接(unitOf<QLabel>(this, "超级链接框1"), settings_.官网地址);
    设置超级链接(unitOf<QLabel>(this, "超级链接框2"), settings_.微博地址);
}

void ContactWindow::创建完毕() {
    ++联网线程数;
    std::thread(&ContactWindow::联网线程, settings_, reference_, ++最新开启).detach();
}

void ContactWindow::居中(const QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the window is first shown its frame is not known; then the
    // standard frame stands in for it.
    QSize outer = frameGeometry().size();
    if (outer == size())
        outer = outerSize;
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2));
}

void ContactWindow::复制ID(QLineEdit* box, const QString& message) {
    QGuiApplication::clipboard()->setText(box->text());
    打开消息框({.caption = 信息标题, .text = message});
}

void ContactWindow::提交() {
    const QString suggestion = unitOf<QPlainTextEdit>(this, "编辑框_意见")->toPlainText();
    const QString contact = unitOf<QLineEdit>(this, "编辑框_联系方式")->text();
    if (suggestion.isEmpty() || contact.isEmpty()) {
        打开消息框({.caption = 信息标题, .text = QStringLiteral("请填写你的建议或联系方式！")});
        return;
    }
    // The edit box holds its line breaks as LF; the mail carries them as the
    // user's system writes them, CR LF.
    QString lines = suggestion;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QString type = unitOf<QComboBox>(this, "组合框1")->currentText();
    const std::string error =
        发送建议(settings_, lines.toStdString(), type.toStdString(), contact.toStdString());
    打开消息框({.caption = 信息标题,
                .text = error.empty()
                            ? QStringLiteral("发送成功！感谢您的建议，我们会对此逐步完善！")
                            : QStringLiteral("发送失败，请稍后重试！")});
}

void ContactWindow::连接成功() {
    auto* suggestion = unitOf<QPlainTextEdit>(this, "编辑框_意见");
    suggestion->setEnabled(true);
    suggestion->setPlainText(QStringLiteral("连接成功！"));
}

void ContactWindow::表单就绪() {
    unitOf<QPlainTextEdit>(this, "编辑框_意见")->setPlainText(QString());
    unitOf<QLineEdit>(this, "编辑框_联系方式")->setEnabled(true);
    unitOf<QPushButton>(this, "按钮1")->setEnabled(true);
}

void ContactWindow::连接失败() {
    const QString text = QStringLiteral("对不起，网络连接失败！您也可以到我们的官方网站") +
                         QString::fromStdString(settings_.官网地址) + QStringLiteral("进行反馈！");
    // The box belongs to this window so that the window, which is modal,
    // keeps taking input while the box is shown.
    打开消息框({.caption = QStringLiteral("网络连接失败"), .text = text, .owner = this},
               [reference = reference_](QMessageBox::StandardButton) {
                   if (ContactWindow* window = reference->window)
                       window->close();
               });
}

void ContactWindow::联网线程(Settings settings, std::shared_ptr<const Reference> window,
                             unsigned opening) {
    // Hands one step to the user-interface thread. It runs there only if the
    // window still exists; the window pointer is read on that thread alone.
    const auto post = [&window](void (ContactWindow::*step)()) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [window, step] {
                if (ContactWindow* w = window->window)
                    (w->*step)();
            },
            Qt::QueuedConnection);
    };
    // The session's lock makes a worker of a reopened window wait here for
    // one of an earlier opening that is still connecting; a worker that finds
    // a newer opening once the lock is its own connects nothing.
    if (连接发信会话(settings, [opening] { return opening == 最新开启.load(); })) {
        post(&ContactWindow::连接成功);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        post(&ContactWindow::表单就绪);
    } else {
        post(&ContactWindow::连接失败);
    }
    // The copies go before the count does, so that nothing of this worker is
    // left once the count says it has ended.
    settings = {};
    window.reset();
    --联网线程数;
}

int 运行中的联网线程() {
    return 联网线程数.load();
}

void 打开意见反馈窗口(QWidget* owner, const Settings& settings) {
    ContactWindow window(settings);
    window.创建完毕();
    window.居中(owner ? owner->screen() : nullptr);
    window.exec();
}

void 联系作者(const Settings& settings) {
    打开网址(settings.聊天链接地址);
}
