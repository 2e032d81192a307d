// The contact window's responsiveness while the mail layer works: the longest
// gap of its event loop (between two ticks of a 1 ms timer) during
//  - the connect of the network worker, up to the ready form;
//  - a send to a server that stops answering (its reply wait runs out);
//  - a send of the longest suggestion to a server behind a slow link
//    (250 kB/s, a few seconds for the mail).
// The servers are the tests' own SMTP and HTTP servers on 127.0.0.1. Run with
//   QT_QPA_PLATFORM=offscreen build/bin/bench_contact [runs]
// The goal is a gap of at most 100 ms in each.

#include "contact/contact_window.h"
#include "mail/cipher.h"
#include "mail/mail.h"
#include "tests/support/cipher_reference.h"
#include "tests/support/mail_fixture.h"
#include "ui/form.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace mailtest;

namespace {

// The longest time between two ticks of a 1 ms timer while the event loop
// runs until done() holds (or limitMs passes). start, run from the loop once
// it is measured, starts the work, so that a start that blocks shows too.
double longestGap(const std::function<void()>& start, const std::function<bool()>& done,
                  int limitMs) {
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    double longest = 0;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, (now - last) / 1e6);
        last = now;
        if (done() || clock.elapsed() > limitMs)
            loop.quit();
    });
    tick.start(1);
    QTimer::singleShot(0, &loop, start);
    loop.exec();
    return longest;
}

struct Figures {
    double connect = -1, send = -1;
};

// One opening against a server started with options: the gap while it
// connects, then (when a suggestion is given) while it sends.
Figures run(const QStringList& options, const QString& suggestion) {
    Figures f;
    SmtpTestServer smtp;
    HttpTestServer http;
    if (!smtp.start(options) || !http.start())
        return f;
    FeedbackDraft draft;
    ContactWindow w(mailSettings(smtp.port(), http.url()), draft);
    w.show();
    auto* submitButton = unitOf<QPushButton>(&w, "按钮1");
    f.connect =
        longestGap([&] { w.onCreated(); }, [&] { return submitButton->isEnabled(); }, 30000);
    if (!suggestion.isEmpty()) {
        unitOf<QPlainTextEdit>(&w, "编辑框_意见")->setPlainText(suggestion);
        unitOf<QLineEdit>(&w, "编辑框_联系方式")->setText(QStringLiteral("10001"));
        QCoreApplication::processEvents();
        bool submitted = false;
        f.send = longestGap(
            [&] {
                w.submit();
                submitted = true;
            },
            [&] { return submitted && !w.sending(); }, 60000);
    }
    longestGap([] {}, [] { return runningNetworkWorkers() == 0; }, 30000);
    joinNetworkWorkers();
    发信会话.Quit();
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QString said; // the text of the last message box
    setMessageBoxPresenter(
        [&said](const MessageBoxRequest& request, MessageBoxAnswer) { said = request.text; });

    // The longest suggestion there is, in lines that the box lays out fast;
    // each line break goes as CR LF.
    const QString line = QStringLiteral("意见反馈的一行文字，用来测量慢速链路。\n");
    const QString longest = line.repeated(int(suggestionLimit / (line.toUtf8().size() + 1)));
    const QString sent = QStringLiteral("发送成功！感谢您的建议，我们会对此逐步完善！");

    double connect = 0, silent = 0, slow = 0;
    for (int i = 0; i < runs; ++i) {
        const Figures c = run({}, {});
        const Figures s =
            run({QStringLiteral("--hang-after"), QStringLiteral("3")}, QStringLiteral("等待"));
        said.clear();
        const Figures l = run({QStringLiteral("--read-rate"), QStringLiteral("250000")}, longest);
        if (c.connect < 0 || s.send < 0 || l.send < 0) {
            std::fprintf(stderr, "bench_contact: a test server did not start\n");
            return 1;
        }
        if (said != sent) {
            std::fprintf(stderr, "bench_contact: the slow send did not succeed: %s\n",
                         qPrintable(said));
            return 1;
        }
        connect = std::max({connect, c.connect, s.connect, l.connect});
        silent = std::max(silent, s.send);
        slow = std::max(slow, l.send);
    }
    std::printf("contact window, longest event-loop gap over %d runs (goal <= 100 ms):\n", runs);
    std::printf("  connect:                 %.1f ms\n", connect);
    std::printf("  send to a silent server: %.1f ms\n", silent);
    std::printf("  send of a %zu-byte suggestion at 250 kB/s: %.1f ms\n",
                std::size_t(longest.toUtf8().size() + longest.count(QLatin1Char('\n'))), slow);
    return std::max({connect, silent, slow}) <= 100 ? 0 : 2;
}
