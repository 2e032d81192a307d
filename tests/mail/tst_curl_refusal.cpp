#include "tests/mail/tst_curl_refusal.h"

#include "mail/mail.h"
#include "tests/support/mail_fixture.h"

#include <QTemporaryFile>
#include <QTest>

#include <arpa/inet.h>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace mailtest;

namespace {

// The stand-in library (refusing_curl.cpp) reads this at each option.
constexpr const char* refusedVariable = "VERIMO_TEST_REFUSED_OPTION";

void refuse(const QByteArray& option) {
    qputenv(refusedVariable, option);
}

// What the code under test writes to standard error while it runs.
class StandardErrorCapture {
public:
    StandardErrorCapture() {
        file_.open();
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    QString text() {
        restore();
        file_.seek(0);
        return QString::fromUtf8(file_.readAll());
    }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

// A socket listening on 127.0.0.1 that nobody answers: a client that
// connected to it would wait in its queue.
class BareListener {
public:
    BareListener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(fd_, 4) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~BareListener() { close(fd_); }
    BareListener(const BareListener&) = delete;
    BareListener& operator=(const BareListener&) = delete;

    quint16 port() const { return port_; }
    // true when a connection is waiting to be accepted.
    bool connected() const {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) {
            return false;
        }
        close(client);
        return true;
    }

private:
    int fd_ = -1;
    quint16 port_ = 0;
};

// The options the session may not go without, each refused in turn; the
// empty name refuses nothing and shows the stand-in passing calls on.
void optionRows(std::initializer_list<const char*> options) {
    QTest::addColumn<QByteArray>("option");
    QTest::newRow("nothing refused") << QByteArray();
    for (const char* option : options) {
        QTest::newRow(option) << QByteArray(option);
    }
}

} // namespace

void CurlRefusalTest::initTestCase() {
    QVERIFY(QFile::exists(python));
    // The first probe loads the library; it must be the stand-in.
    refuse({});
    isOnline("http://127.0.0.1:1/");
    void* loaded = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    QVERIFY2(loaded && dlsym(loaded, "verimo_refusing_curl"),
             "libcurl.so.4 must be the test's refusing_curl (LD_LIBRARY_PATH)");
    dlclose(loaded);
}

void CurlRefusalTest::cleanup() {
    refuse({});
}

void CurlRefusalTest::probe_data() {
    optionRows({"PROTOCOLS_STR", "URL", "FOLLOWLOCATION", "TIMEOUT"});
}

// With every option taken the probe asks the server and is online; with one
// refused it is offline without a connection.
void CurlRefusalTest::probe() {
    QFETCH(QByteArray, option);
    HttpTestServer http;
    QVERIFY(http.start());
    BareListener listener;
    QVERIFY(listener.port() != 0);
    refuse(option);
    StandardErrorCapture error;
    if (option.isEmpty()) {
        QVERIFY(isOnline(http.url().toStdString()));
        return;
    }
    QVERIFY(!isOnline(QStringLiteral("http://127.0.0.1:%1/").arg(listener.port()).toStdString()));
    QVERIFY(!listener.connected());
    QVERIFY2(error.text().contains(QStringLiteral("CURLOPT_") + QString::fromLatin1(option)),
             qPrintable(error.text()));
}

void CurlRefusalTest::connect_data() {
    optionRows({"PROTOCOLS_STR", "USE_SSL", "SSL_VERIFYPEER", "SSL_VERIFYHOST", "CAINFO_BLOB",
                "SERVER_RESPONSE_TIMEOUT", "OPENSOCKETFUNCTION", "LOGIN_OPTIONS", "FRESH_CONNECT"});
}

// A server that offers STARTTLS, with its certificate as the extra CA: with
// every option taken the session logs in over TLS; with one refused the
// connect fails and the server never sees a connection.
void CurlRefusalTest::connect() {
    QFETCH(QByteArray, option);
    TestCertificate certificate;
    QVERIFY(certificate.generate());
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--tls-cert", certificate.certFile(), "--tls-key", certificate.keyFile()}));
    SmtpSession session;
    refuse(option);
    StandardErrorCapture error;
    const bool connected = session.Connect(
        "127.0.0.1", smtp.port(), testUser.toStdString(), testPassword.toStdString(),
        certificate.certFile().toStdString(), Encryption::StartTls);
    const QString said = error.text();
    if (option.isEmpty()) {
        QVERIFY(connected);
        QCOMPARE(smtp.events(QStringLiteral("auth")).size(), 1);
        QVERIFY(smtp.events(QStringLiteral("auth"))[0][QStringLiteral("tls")].toBool());
        return;
    }
    QVERIFY(!connected);
    QVERIFY(!session.isOpen());
    QCOMPARE(smtp.events().size(), 0);
    QVERIFY2(said.contains(QStringLiteral("CURLOPT_") + QString::fromLatin1(option)),
             qPrintable(said));
}

void CurlRefusalTest::send_data() {
    optionRows({"MAIL_FROM", "MAIL_RCPT", "UPLOAD", "READFUNCTION", "READDATA", "INFILESIZE_LARGE",
                "XFERINFOFUNCTION"});
}

// A send whose option is refused sends no command and ends the session.
void CurlRefusalTest::send() {
    QFETCH(QByteArray, option);
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session;
    QVERIFY(session.Connect("127.0.0.1", smtp.port(), testUser.toStdString(),
                            testPassword.toStdString(), ""));
    refuse(option);
    StandardErrorCapture error;
    const std::string sent = session.Send(suggestionSubject, "建议内容：好",
                                          recipientAddress.toStdString(), testUser.toStdString());
    const QString said = error.text();
    if (option.isEmpty()) {
        QCOMPARE(sent, std::string());
        QCOMPARE(smtp.mails().size(), 1);
        return;
    }
    QVERIFY(!sent.empty());
    QVERIFY(!session.isOpen());
    for (const char* command : {"MAIL", "RCPT", "DATA"}) {
        QCOMPARE(smtp.events(QStringLiteral("command"), QString::fromLatin1(command)).size(), 0);
    }
    QCOMPARE(smtp.mails().size(), 0);
    QVERIFY2(said.contains(QStringLiteral("CURLOPT_") + QString::fromLatin1(option)),
             qPrintable(said));
}

QTEST_GUILESS_MAIN(CurlRefusalTest)
