/*
 * Runs the mail layer against local SMTP and HTTP test servers and checks both what the calls
 * return and what the servers recorded. The usual path is to start a server whose options choose
 * its behaviour, connect an SmtpSession, send, and then read back the server's events, sessions
 * and mails. An event's place in the array is its place in time and its session number names the
 * connection, so a test can tell what came first and over which connection. Tests share no server
 * or session; the one state they have in common is the thread's clock offset, which ClockAdvance
 * takes back at the end of its scope.
 */
#include "tests/mail/tst_mail.h"

#include "mail/mail.h"
#include "tests/support/cipher_reference.h"
#include "tests/support/mail_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace std::string_literals;
using namespace mailtest;

namespace {
// How far the monotonic clocks have been moved forward, for the thread that
// runs the tests alone: QtTest's watchdog thread keeps the true time.
thread_local long clockAdvanceSeconds = 0;

// Moves this thread's monotonic clocks forward while it lives, and back at
// its end. Meant for stretches in which no deadline of the thread is pending.
class ClockAdvance {
public:
    // Adds to the offset instead of setting it, so advances nest: 300 inside 3600 gives 3900
    // seconds.
    explicit ClockAdvance(long seconds) : seconds_(seconds) { clockAdvanceSeconds += seconds_; }
    // Takes back its own share only, which leaves an enclosing advance in force. It must run on
    // the thread that constructed the object, because the offset is thread_local.
    ~ClockAdvance() { clockAdvanceSeconds -= seconds_; }
    // A copy would subtract the same seconds a second time and leave the thread's clocks behind
    // the true time.
    ClockAdvance(const ClockAdvance&) = delete;
    ClockAdvance& operator=(const ClockAdvance&) = delete;

private:
    // The amount added, kept so that the destructor removes exactly that.
    long seconds_;
};
} // namespace

// This process's own clock_gettime: the system's, with the monotonic clocks
// moved forward by clockAdvanceSeconds. The test executable exports it, so
// libcurl, loaded later, calls it rather than the C library's, and a test can
// let minutes pass for libcurl without waiting for them (ClockAdvance).
extern "C" int clock_gettime(clockid_t clock, timespec* time) noexcept {
    // Goes straight to the kernel: calling clock_gettime by name here would call this function
    // again without end. On failure syscall returns -1 with errno set, which is just what callers
    // of clock_gettime expect, so the result passes through unchanged.
    const long result = syscall(SYS_clock_gettime, clock, time);
    // The offset is applied only after a successful call, since a failed one leaves nothing valid
    // in time to add to. CLOCK_REALTIME is not in the list, so the wall clock, and any date taken
    // from it, stays true.
    if (result == 0 && (clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW ||
                        clock == CLOCK_MONOTONIC_COARSE || clock == CLOCK_BOOTTIME)) {
        // Only whole seconds move, so tv_nsec stays in its range: a reading of 100.5 s with an
        // offset of 300 becomes 400.5 s.
        time->tv_sec += clockAdvanceSeconds;
    }
    return static_cast<int>(result);
}

namespace {

// toStdString encodes as UTF-8 whatever the locale is, which keeps the Chinese texts of the tests
// intact.
std::string utf8(const QString& text) {
    return text.toStdString();
}

// The usual good connect: the numeric address needs no name lookup, and the encryption mode is
// left at Connect's default. With no caFile an empty path is passed, as in the tests that work
// without an extra CA.
bool connectTo(SmtpSession& session, const SmtpTestServer& smtp,
               const QString& password = testPassword, const QString& caFile = {}) {
    return session.Connect("127.0.0.1", smtp.port(), utf8(testUser), utf8(password), utf8(caFile));
}

// Returns what Send returns: an empty string for success, otherwise a text. Tests therefore
// compare with ""s for success and check !empty() for failure.
std::string sendFeedback(SmtpSession& session, const std::string& body = "建议内容：好") {
    return session.Send(suggestionSubject, body, utf8(recipientAddress), utf8(testUser));
}

// Waits for the tests. A session that should succeed waits long for each
// reply, so that a loaded machine cannot fail it; one meant to run into a
// server that stops answering gets the shortest reply wait libcurl counts,
// so that it fails soon. replyWaitRunsItsLength and stalledUploadFails keep
// the session's own waits.
const SmtpWaits patientWaits{.reply = std::chrono::seconds(30)};
const SmtpWaits shortWaits{.reply = std::chrono::seconds(1)};

// A missing or non-numeric field gives 0, as QJsonValue::toInt does by default.
int sessionOf(const QJsonValue& event) {
    return event[QStringLiteral("session")].toInt();
}

// Finds the first matching event of one session and returns its position, or -1 if there is none.
// Callers compare positions to prove an order; since -1 is below every real position, the event
// that must come first has to be checked with >= 0 before a < comparison means anything.
int indexOf(const QJsonArray& events, int session, const QString& kind,
            const QString& command = {}) {
    for (qsizetype n = 0; n < events.size(); ++n) {
        const QJsonObject e = events[n].toObject();
        // An empty command matches whatever the event holds, which is how connect and auth events
        // are looked up by kind alone.
        if (sessionOf(e) == session && e[QStringLiteral("event")].toString() == kind &&
            (command.isEmpty() || e[QStringLiteral("command")].toString() == command)) {
            return int(n);
        }
    }
    return -1;
}

// Header names are compared without regard to case, as mail defines them. Of repeated headers the
// first one counts, and a missing header gives a null string, which compares equal to an empty
// one.
QString header(const QJsonObject& mail, const QString& name) {
    for (const auto& pair : mail[QStringLiteral("headers")].toArray()) {
        if (pair[0].toString().compare(name, Qt::CaseInsensitive) == 0) {
            return pair[1].toString();
        }
    }
    return {};
}

// Keeps the order, the spelling and any repeats, so that comparing the list also catches a header
// that was added twice or moved.
QStringList headerNames(const QJsonObject& mail) {
    QStringList names;
    for (const auto& pair : mail[QStringLiteral("headers")].toArray()) {
        names << pair[0].toString();
    }
    return names;
}

// A mail with the fields that may differ between two sends of the same text
// removed: its file name and its Date.
QJsonObject withoutDate(QJsonObject mail) {
    // The parameter is a copy, so removing fields here leaves the caller's mail as it was.
    mail.remove(QStringLiteral("file"));
    QJsonArray headers;
    for (const auto& pair : mail[QStringLiteral("headers")].toArray()) {
        // The server reports the headers twice, as name and value pairs and as lines. The Date has
        // to go from both, or two sends in different seconds would compare unequal.
        if (pair[0].toString() != QStringLiteral("Date")) {
            headers.append(pair);
        }
    }
    mail[QStringLiteral("headers")] = headers;
    QJsonArray lines;
    for (const auto& line : mail[QStringLiteral("header_lines")].toArray()) {
        // The colon is part of the prefix, so another header whose name merely begins with Date
        // stays in the comparison.
        if (!line.toString().startsWith(QStringLiteral("Date:"))) {
            lines.append(line);
        }
    }
    mail[QStringLiteral("header_lines")] = lines;
    return mail;
}

// The name the tests expect as the argument of EHLO.
QString localHostName() {
    char name[256] = {};
    // At most 255 of the 256 zeroed bytes are handed over, so the last one stays zero and ends the
    // text even if gethostname cuts a long name without terminating it.
    gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

} // namespace

void MailTest::initTestCase() {
    // Checked once up front: when initTestCase fails, QtTest runs none of the tests, and one clear
    // message replaces a failure in each test that starts a server.
    QVERIFY2(QFile::exists(python), "the tests need Debian's /usr/bin/python3 with aiosmtpd");
    QVERIFY(QFile::exists(serversDir() + QStringLiteral("/smtp_server.py")));
}

// The rows sit on both sides of the limit: 399 still counts as online and 400 no longer does. The
// redirects are rows of their own because the answer itself decides, not the place it points to.
void MailTest::onlineCheck_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("online");
    QTest::newRow("200") << 200 << "http" << true;
    QTest::newRow("204") << 204 << "http" << true;
    QTest::newRow("301 not followed") << 301 << "http" << true;
    QTest::newRow("302 not followed") << 302 << "http" << true;
    QTest::newRow("399") << 399 << "http" << true;
    QTest::newRow("400") << 400 << "http" << false;
    QTest::newRow("404") << 404 << "http" << false;
    QTest::newRow("500") << 500 << "http" << false;
    // Status 0 means that onlineCheck starts no server and keeps the URL with the unused port.
    QTest::newRow("probe down") << 0 << "http" << false;
    // The server runs and would answer 200, so the scheme alone is what makes this row offline.
    QTest::newRow("not a web address") << 200 << "ftp" << false;
}

void MailTest::onlineCheck() {
    QFETCH(int, status);
    QFETCH(QString, scheme);
    QFETCH(bool, online);
    HttpTestServer http;
    // The default for the row without a server: nothing listens on this port, so the probe is
    // refused.
    QString url = QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort());
    if (status != 0) {
        QVERIFY(http.start(status));
        url = http.url();
    }
    url.replace(QStringLiteral("http:"), scheme + QLatin1Char(':'));
    QCOMPARE(isOnline(utf8(url)), online);
}

// The whole way through the settings-level calls: the connect is checked first, then two sends of
// the same text, then every header and field of both mails.
void MailTest::connectAndSendTwice() {
    SmtpSession session(patientWaits);
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    HttpTestServer http;
    QVERIFY(http.start());
    const Settings settings = mailSettings(smtp.port(), http.url());

    QVERIFY(connectMailSession(session, settings));
    const QJsonArray auth = smtp.events(QStringLiteral("auth"));
    QCOMPARE(auth.size(), 1);
    QCOMPARE(auth[0][QStringLiteral("mechanism")].toString(), QStringLiteral("LOGIN"));
    QCOMPARE(auth[0][QStringLiteral("login")].toString(), testUser);
    QVERIFY(auth[0][QStringLiteral("success")].toBool());
    const QJsonArray ehlo = smtp.events(QStringLiteral("command"), QStringLiteral("EHLO"));
    // Without this check the loop below would pass on an empty array and prove nothing about the
    // host name.
    QVERIFY(!ehlo.isEmpty());
    for (const auto& e : ehlo)
        QCOMPARE(e[QStringLiteral("arg")].toString(), localHostName());
    // The connect ends with one NOOP after the login. The connectFails row with an unanswered NOOP
    // shows that the connect waits for its reply.
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("NOOP")).size(), 1);

    // The text is the same both times so that the two mails can be compared with each other at the
    // end.
    QCOMPARE(sendSuggestion(session, settings, "很好用的计算器", "QQ", "12345"), ""s);
    QCOMPARE(sendSuggestion(session, settings, "很好用的计算器", "QQ", "12345"), ""s);

    const QJsonArray mails = smtp.mails();
    QCOMPARE(mails.size(), 2);
    for (const auto& value : mails) {
        const QJsonObject mail = value.toObject();
        QCOMPARE(mail[QStringLiteral("mail_from")].toString(), testUser);
        QCOMPARE(mail[QStringLiteral("rcpt_tos")].toArray(), QJsonArray{recipientAddress});
        // The number ties the mail to the connection that logged in; a mail sent over another
        // connection would carry a different one.
        QCOMPARE(mail[QStringLiteral("session")].toInt(), sessionOf(auth[0]));
        QCOMPARE(mail[QStringLiteral("login")].toString(), testUser);
        QCOMPARE(mail[QStringLiteral("subject")].toString(), QStringLiteral("【Verimo】用户建议"));
        // The decoded subject would look the same in any charset, so the encoded form is compared
        // too: it fixes both the charset and the base64 encoding.
        QCOMPARE(mail[QStringLiteral("subject_raw")].toString(),
                 QStringLiteral("=?gb2312?B?ob5WZXJpbW+hv9PDu6e9qNLp?="));
        // The contact type and the contact text are joined with nothing between them: "QQ" and
        // "12345" arrive as "QQ12345".
        QCOMPARE(mail[QStringLiteral("body")].toString(),
                 QStringLiteral("建议内容：很好用的计算器\r\n建议人联系方式：QQ12345"));
        QCOMPARE(mail[QStringLiteral("content_type")].toString(), QStringLiteral("text/plain"));
        QCOMPARE(mail[QStringLiteral("charset")].toString(), QStringLiteral("gb2312"));
        QCOMPARE(mail[QStringLiteral("transfer_encoding")].toString(), QStringLiteral("base64"));
        // Compares names, order and capitals exactly, so a new, missing or moved header fails here
        // before the single values are looked at.
        QCOMPARE(headerNames(mail),
                 (QStringList{"From", "To", "Subject", "Date", "Reply-To", "MIME-Version",
                              "Content-type", "Content-Transfer-Encoding"}));
        QCOMPARE(header(mail, "From"), testUser);
        QCOMPARE(header(mail, "To"), recipientAddress);
        QCOMPARE(header(mail, "Reply-To"), testUser);
        QCOMPARE(header(mail, "MIME-Version"), QStringLiteral("1.0"));
        QCOMPARE(header(mail, "Content-type"), QStringLiteral("text/plain; charset=gb2312"));
        // Static, so the pattern is compiled once for both mails. It checks the shape and not the
        // calendar: a day of 39 would match, and the seconds allow 60 for a leap second.
        static const QRegularExpression date(
            QStringLiteral("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] "
                           "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) 20[0-9]{2} "
                           "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [+-][0-9]{4}$"));
        QVERIFY2(date.match(header(mail, "Date")).hasMatch(), qPrintable(header(mail, "Date")));
        // 76 characters is the longest encoded line that MIME allows for base64.
        QVERIFY(mail[QStringLiteral("max_line_length")].toInt() <= 76);
        QCOMPARE(mail[QStringLiteral("defects")].toArray().size(), 0);
    }
    // Beyond the single checks above, this catches anything that the first send leaves behind and
    // that changes the second.
    QCOMPARE(withoutDate(mails[0].toObject()), withoutDate(mails[1].toObject()));
    // Both mails went over the one logged-in connection.
    QCOMPARE(smtp.sessions().size(), 1);
    QCOMPARE(smtp.events(QStringLiteral("auth")).size(), 1);
}

// Each row pairs the server's options with the mechanism expected in its auth event; an empty
// mechanism stands for no login at all.
void MailTest::mechanisms_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("mechanism");
    // With both on offer LOGIN wins, so PLAIN is seen only in the row where it is the sole choice.
    QTest::newRow("LOGIN and PLAIN offered: LOGIN") << QStringList{} << "LOGIN";
    QTest::newRow("LOGIN only") << QStringList{"--auth-mechs", "LOGIN"} << "LOGIN";
    QTest::newRow("PLAIN only") << QStringList{"--auth-mechs", "PLAIN"} << "PLAIN";
    QTest::newRow("no AUTH offered: no login") << QStringList{"--no-auth"} << "";
}

void MailTest::mechanisms() {
    QFETCH(QStringList, options);
    QFETCH(QString, mechanism);
    SmtpTestServer smtp;
    QVERIFY(smtp.start(options));
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    const QJsonArray auth = smtp.events(QStringLiteral("auth"));
    // An AUTH command can be logged without an auth event, as replyWaitRunsItsLength shows, so
    // both counts must be zero to prove that no login was even tried.
    if (mechanism.isEmpty()) {
        QCOMPARE(auth.size(), 0);
        QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("AUTH")).size(), 0);
    } else {
        QCOMPARE(auth.size(), 1);
        QCOMPARE(auth[0][QStringLiteral("mechanism")].toString(), mechanism);
        QVERIFY(auth[0][QStringLiteral("success")].toBool());
    }
    // Runs for the row without a login too: a server that offers no AUTH still gets the mail.
    QCOMPARE(sendFeedback(session), ""s);
    const QJsonArray mails = smtp.mails();
    QCOMPARE(mails.size(), 1);
    const QJsonArray connects = smtp.sessions();
    // Compared with the last connection, so this test does not fix how many connections the
    // connect needed.
    QCOMPARE(mails[0][QStringLiteral("session")].toInt(), sessionOf(connects.last()));
    QCOMPARE(mails[0][QStringLiteral("body")].toString(), QStringLiteral("建议内容：好"));
}

// The server's own certificate serves as the extra CA, which makes it verifiable. No mode is
// passed, so Connect's default is what takes up the offered STARTTLS.
void MailTest::startTls() {
    TestCertificate certificate;
    QVERIFY(certificate.generate());
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--tls-cert", certificate.certFile(), "--tls-key", certificate.keyFile()}));
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp, testPassword, certificate.certFile()));
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("STARTTLS")).size(), 1);
    const QJsonArray auth = smtp.events(QStringLiteral("auth"));
    QCOMPARE(auth.size(), 1);
    // The flag on the auth event shows that the login came after the switch to TLS, which the
    // count of STARTTLS commands alone would not.
    QVERIFY(auth[0][QStringLiteral("tls")].toBool());
    QCOMPARE(sendFeedback(session), ""s);
    const QJsonArray mails = smtp.mails();
    QCOMPARE(mails.size(), 1);
    QVERIFY(mails[0][QStringLiteral("tls")].toBool());
}

// The same setup as startTls except that connectTo gets no CA file, so the missing CA is the only
// cause of the different outcome.
void MailTest::startTlsUntrustedCertificate() {
    TestCertificate certificate;
    QVERIFY(certificate.generate());
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--tls-cert", certificate.certFile(), "--tls-key", certificate.keyFile()}));
    SmtpSession session(patientWaits);
    // Without the test CA the certificate cannot be verified: no login, and
    // the password never leaves.
    QVERIFY(!connectTo(session, smtp));
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("AUTH")).size(), 0);
    QVERIFY(!sendFeedback(session).empty());
}

// The mode travels as an int, which a test column takes without further registration; the test
// casts it back to Encryption.
void MailTest::startTlsRefusedNeverLogsIn_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("尽量") << int(Encryption::WhenOffered);
    QTest::newRow("STARTTLS") << int(Encryption::StartTls);
}

// The server offers STARTTLS and then answers it with 454: the connect
// fails, and the login never goes out in the clear.
void MailTest::startTlsRefusedNeverLogsIn() {
    QFETCH(int, mode);
    TestCertificate certificate;
    QVERIFY(certificate.generate());
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--tls-cert", certificate.certFile(), "--tls-key", certificate.keyFile(),
                        "--refuse-starttls"}));
    SmtpSession session(patientWaits);
    QVERIFY(!session.Connect("127.0.0.1", smtp.port(), utf8(testUser), utf8(testPassword),
                             utf8(certificate.certFile()), Encryption(mode)));
    // Shows that the connect got as far as the refusal. Had it failed earlier, the zero counts
    // below would hold for the wrong reason.
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("STARTTLS")).size(), 1);
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("AUTH")).size(), 0);
    QCOMPARE(smtp.events(QStringLiteral("auth")).size(), 0);
    // One connection: a refusal is not taken for a server without STARTTLS.
    QCOMPARE(smtp.events(QStringLiteral("connect")).size(), 1);
    QVERIFY(!session.isOpen());
}

// TLS begins with the connection itself, so the tls flag is already on the connect event and no
// STARTTLS may follow.
void MailTest::implicitTls() {
    TestCertificate certificate;
    QVERIFY(certificate.generate());
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--tls-cert", certificate.certFile(), "--tls-key", certificate.keyFile(),
                        "--implicit-tls"}));
    SmtpSession session(patientWaits);
    QVERIFY(session.Connect("127.0.0.1", smtp.port(), utf8(testUser), utf8(testPassword),
                            utf8(certificate.certFile()), Encryption::Ssl));
    const QJsonArray connects = smtp.events(QStringLiteral("connect"));
    QCOMPARE(connects.size(), 1);
    QVERIFY(connects[0][QStringLiteral("tls")].toBool());
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("STARTTLS")).size(), 0);
    QCOMPARE(sendFeedback(session), ""s);
    // Indexing the first mail relies on the send above having succeeded, which the QCOMPARE before
    // it guarantees.
    QVERIFY(smtp.mails()[0][QStringLiteral("tls")].toBool());
}

// Each row names what is put at the CA path; for "missing" no branch of the test matches and the
// path stays empty.
void MailTest::caFileRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("directory") << "directory";
    QTest::newRow("2 MB file") << "large";
    QTest::newRow("missing") << "missing";
}

// The CA file must be a regular file of at most 1 MB; a FIFO is never opened
// (opening it for reading would wait for a writer for good). The connect
// fails before any connection is made.
void MailTest::caFileRefused() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ca.pem"));
    if (kind == QLatin1String("fifo")) {
        // mkfifo returns 0 on success, so a FIFO that could not be made fails here instead of
        // quietly turning the row into the "missing" one.
        QCOMPARE(mkfifo(path.toUtf8().constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("large")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 2 << 20 is 2,097,152 bytes, twice the limit of 1,048,576.
        file.write(QByteArray(2 << 20, '\n'));
    }
    SmtpTestServer smtp;
    // The server is up and takes plain connections, so a count of zero connect events means that
    // the client never tried, not that it could not.
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(
        !session.Connect("127.0.0.1", smtp.port(), utf8(testUser), utf8(testPassword), utf8(path)));
    QCOMPARE(smtp.events(QStringLiteral("connect")).size(), 0);
}

// The rows differ by a single byte: 1,048,576 is still read and 1,048,577 is refused, so the limit
// itself is included.
void MailTest::caFileSizeLimit_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("1 MB") << qint64(1 << 20) << true;
    QTest::newRow("1 MB and a byte") << qint64((1 << 20) + 1) << false;
}

// A CA file of up to 1 MB is read whole; a larger one is refused, saying why.
void MailTest::caFileSizeLimit() {
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("ca.pem")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content is no certificate. Reading looks at the size and not at what the bytes mean, so
    // the accepted row still returns them.
    file.write(QByteArray(size, 'c'));
    // Closing flushes QFile's buffer; readCaFile opens the path on its own and could otherwise
    // find a shorter file.
    file.close();
    std::string reason;
    // The result is empty on refusal, and reason then holds the text that is compared below.
    const std::optional<std::string> content = readCaFile(utf8(file.fileName()), reason);
    QCOMPARE(content.has_value(), read);
    if (read) {
        QCOMPARE(qint64(content->size()), size);
    } else {
        QCOMPARE(reason, "larger than 1 MB"s);
    }
}

// The password's bytes are overwritten before the text is emptied.
void MailTest::wipeOverwrites() {
    std::string password = "a password long enough to live on the heap";
    // The length and the address are taken before the wipe, because afterwards the string reports
    // a size of 0. At 42 characters the text is too long for the buffer that the usual standard
    // libraries keep inside the string object.
    const std::size_t length = password.size();
    const char* bytes = password.data();
    wipe(password);
    QVERIFY(password.empty());
    // Must come before the read below: only if the string still has the same buffer do the old
    // bytes belong to it. Had wipe released the buffer, reading through the old address would be
    // undefined.
    QCOMPARE(password.data(), bytes);
    QCOMPARE(std::string(bytes, length), std::string(length, '\0'));
}

// serverRuns and loginRefused choose the path through the test. A row with a running server and no
// refused login is one in which the server falls silent.
void MailTest::connectFails_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("serverRuns");
    QTest::addColumn<bool>("loginRefused");
    QTest::newRow("wrong password") << QStringList{} << "wrong-password" << true << true;
    QTest::newRow("login refused") << QStringList{"--refuse-login"} << testPassword << true << true;
    QTest::newRow("connection refused") << QStringList{} << testPassword << false << false;
    // The server reads on but answers nothing more: each reply wait runs out.
    QTest::newRow("no greeting") << QStringList{"--no-greeting"} << testPassword << true << false;
    // The number counts the commands that still get an answer: 0 leaves EHLO waiting, 1 answers
    // EHLO and leaves AUTH, and 2 answers both and leaves NOOP.
    QTest::newRow("EHLO unanswered")
        << QStringList{"--hang-after", "0"} << testPassword << true << false;
    QTest::newRow("AUTH unanswered")
        << QStringList{"--hang-after", "1"} << testPassword << true << false;
    QTest::newRow("NOOP unanswered")
        << QStringList{"--hang-after", "2"} << testPassword << true << false;
}

void MailTest::connectFails() {
    QFETCH(QStringList, options);
    QFETCH(QString, password);
    QFETCH(bool, serverRuns);
    QFETCH(bool, loginRefused);
    SmtpTestServer smtp;
    // The servers that stop answering run the reply wait out.
    SmtpSession session(serverRuns && !loginRefused ? shortWaits : patientWaits);
    // Without a server the connect goes to a port where nothing listens, so it fails by refusal
    // and no reply wait comes into play.
    if (serverRuns) {
        QVERIFY(smtp.start(options));
        QVERIFY(!connectTo(session, smtp, password));
    } else {
        QVERIFY(!session.Connect("127.0.0.1", unusedPort(), utf8(testUser), utf8(password), ""));
    }
    if (loginRefused) {
        // One attempt with LOGIN; a refused login is not retried with PLAIN.
        const QJsonArray auth = smtp.events(QStringLiteral("auth"));
        // Exactly one event, although the server offers PLAIN as well: a second try with the same
        // password would show up as a second one.
        QCOMPARE(auth.size(), 1);
        QCOMPARE(auth[0][QStringLiteral("mechanism")].toString(), QStringLiteral("LOGIN"));
        QVERIFY(!auth[0][QStringLiteral("success")].toBool());
    }
    // No session is open after a failed connect.
    QVERIFY(!sendFeedback(session).empty());
    // Holds for all rows, including the one whose server was never started and so has no events to
    // show.
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("MAIL")).size(), 0);
}

// The connect itself uses EHLO, AUTH and NOOP, so it succeeds in each row and the loss is first
// noticed by the send.
void MailTest::droppedSession_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("dropped after the connect") << QStringList{"--drop-after", "NOOP"};
    QTest::newRow("dropped at MAIL") << QStringList{"--drop-on", "MAIL"};
    QTest::newRow("dropped at RCPT") << QStringList{"--drop-on", "RCPT"};
    QTest::newRow("dropped at DATA") << QStringList{"--drop-on", "DATA"};
}

void MailTest::droppedSession() {
    QFETCH(QStringList, options);
    SmtpTestServer smtp;
    QVERIFY(smtp.start(options));
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    // The failure must be reported to the caller; an empty string here would tell the user that a
    // lost mail had been sent.
    QVERIFY(!sendFeedback(session).empty());
    // The session stays unusable: a later send neither succeeds nor opens
    // and logs in to a new connection on its own.
    QVERIFY(!sendFeedback(session).empty());
    // One connection and one login over both sends prove that neither send reconnected behind the
    // caller's back.
    QCOMPARE(smtp.sessions().size(), 1);
    QCOMPARE(smtp.events(QStringLiteral("auth")).size(), 1);
    QCOMPARE(smtp.mails().size(), 0);
}

void MailTest::refusedRecipientEndsSession() {
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--reject-rcpt"}));
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    QVERIFY(!sendFeedback(session).empty());
    // libcurl ends a connection whose transfer failed: the server gets QUIT
    // and the session is closed until the next connect.
    const QJsonArray events = smtp.events();
    // The number of the first connection, used to keep the search below to that connection's
    // commands.
    const int used = sessionOf(smtp.sessions()[0]);
    const int rcpt = indexOf(events, used, QStringLiteral("command"), QStringLiteral("RCPT"));
    QVERIFY(rcpt >= 0);
    QVERIFY(indexOf(events, used, QStringLiteral("command"), QStringLiteral("DATA")) < 0);
    // Being greater than rcpt also proves that the QUIT exists, since a missing one would give -1.
    QVERIFY(indexOf(events, used, QStringLiteral("command"), QStringLiteral("QUIT")) > rcpt);
    QVERIFY(!sendFeedback(session).empty());
    QCOMPARE(smtp.sessions().size(), 1);

    // Opening the window again connects anew.
    QVERIFY(connectTo(session, smtp));
    QCOMPARE(smtp.sessions().size(), 2);
}

// A second connect on an open session replaces it; the positions of the events show that the two
// connections did not overlap.
void MailTest::connectAgainEndsOldSession() {
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    QVERIFY(connectTo(session, smtp));
    const QJsonArray events = smtp.events();
    const QJsonArray connects = smtp.sessions();
    QCOMPARE(connects.size(), 2);
    const int first = sessionOf(connects[0]);
    const int second = sessionOf(connects[1]);
    // The old session got its QUIT before the new connection was made.
    const int quit = indexOf(events, first, QStringLiteral("command"), QStringLiteral("QUIT"));
    QVERIFY(quit >= 0);
    // If the second connect event were missing, indexOf would give -1 and the comparison would
    // fail, since quit is at least 0.
    QVERIFY(quit < indexOf(events, second, QStringLiteral("connect")));
    QVERIFY(indexOf(events, second, QStringLiteral("auth")) >= 0);

    QCOMPARE(sendFeedback(session), ""s);
    const QJsonArray mails = smtp.mails();
    QCOMPARE(mails.size(), 1);
    // The mail must carry the number of the new connection, so the replaced one is no longer in
    // use.
    QCOMPARE(mails[0][QStringLiteral("session")].toInt(), second);
}

// A connect that is no longer wanted once the session is its own leaves the
// open session as it is: no QUIT, no new connection, and sends still work.
void MailTest::overtakenConnectLeavesSessionAlone() {
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    // The address and the login are good; only the last argument, which answers false when asked,
    // makes this connect fail.
    QVERIFY(!session.Connect("127.0.0.1", smtp.port(), utf8(testUser), utf8(testPassword), "",
                             Encryption::WhenOffered, [] { return false; }));
    // Still the single connection of the first connect, so the callback's answer was heeded before
    // a new one was opened.
    QCOMPARE(smtp.sessions().size(), 1);
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("QUIT")).size(), 0);
    QCOMPARE(sendFeedback(session), ""s);
}

// The seconds are not waited for but added to the clock: 5L * 60 is 300. The row with 0 shows that
// the send works without any shift.
void MailTest::idleSessionStaysUsable_data() {
    QTest::addColumn<long>("idleSeconds");
    QTest::newRow("at once") << 0L;
    QTest::newRow("after five minutes of typing") << 5L * 60;
    QTest::newRow("after an hour") << 3600L;
}

// The user types while the session waits: however long that takes, the send
// goes over the logged-in connection as long as the server keeps it.
void MailTest::idleSessionStaysUsable() {
    QFETCH(long, idleSeconds);
    // RTLD_DEFAULT gives the first definition in the global search order. If that were the C
    // library's, libcurl would see no time pass and every row would succeed without testing
    // anything.
    QVERIFY2(dlsym(RTLD_DEFAULT, "clock_gettime") == reinterpret_cast<void*>(&clock_gettime),
             "the test's clock_gettime must be the one libcurl calls");
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    // Created after the connect has finished, so none of its deadlines is pending. Being the last
    // object declared, it is destroyed first, and the session and the server are torn down with
    // the true time again.
    const ClockAdvance idle(idleSeconds);
    QCOMPARE(sendFeedback(session), ""s);
    QCOMPARE(smtp.mails().size(), 1);
    // A single connection shows that the idle one was used for the mail rather than replaced
    // because of its age.
    QCOMPARE(smtp.sessions().size(), 1);
}

// The session's own reply wait against a server that stops answering after
// EHLO: the connect fails, and not before the wait has run out.
void MailTest::replyWaitRunsItsLength() {
    // Pins the default that the 2000 ms below rest on; if the default changes, this line says so
    // first.
    QCOMPARE(SmtpWaits{}.reply, std::chrono::seconds(2));
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--hang-after", "1"}));
    // Built without arguments on purpose, since the session's own wait is what is being measured.
    SmtpSession session;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!connectTo(session, smtp));
    // Only a lower bound is checked: a loaded machine may take longer, but a connect that gives up
    // before 2000 ms has not waited its full time.
    QVERIFY(clock.elapsed() >= 2000);
    // The AUTH command arrived but no login was completed, so the wait that ran out is the one for
    // the reply to AUTH.
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("AUTH")).size(), 1);
    QCOMPARE(smtp.events(QStringLiteral("auth")).size(), 0);
}

// Quit sends one QUIT and closes the session. A second call finds nothing open and sends nothing,
// which is why the count is still 1 at the end.
void MailTest::quit() {
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    session.Quit();
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("QUIT")).size(), 1);
    QVERIFY(!sendFeedback(session).empty());
    session.Quit();
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("QUIT")).size(), 1);
    QCOMPARE(smtp.mails().size(), 0);
}

// Two threads connect the same session at once. The order of the events shows that the calls ran
// one after the other, while the test leaves open which thread came first.
void MailTest::concurrentConnectsTakeTurns() {
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    // Each thread writes only its own element and the test reads them after the joins, so no lock
    // is needed.
    bool ok[2] = {false, false};
    std::thread workers[2];
    for (int n = 0; n < 2; ++n) {
        // n is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and outlives the threads, which are joined below.
        workers[n] = std::thread([&, n] { ok[n] = connectTo(session, smtp); });
    }
    // The joins come before any check: a failing QVERIFY returns from the test, and destroying a
    // thread that is still joinable terminates the program.
    for (auto& worker : workers) {
        worker.join();
    }
    QVERIFY(ok[0]);
    QVERIFY(ok[1]);
    // Whichever came second waited for the first connect to finish, then
    // ended that session before opening its own.
    const QJsonArray events = smtp.events();
    const QJsonArray connects = smtp.sessions();
    QCOMPARE(connects.size(), 2);
    const int first = sessionOf(connects[0]);
    const int second = sessionOf(connects[1]);
    // NOOP is the last command of a connect, so its position marks the end of the first one; the
    // first QUIT and the second connection must both come after it.
    const int firstNoop = indexOf(events, first, QStringLiteral("command"), QStringLiteral("NOOP"));
    const int firstQuit = indexOf(events, first, QStringLiteral("command"), QStringLiteral("QUIT"));
    QVERIFY(firstNoop >= 0);
    QVERIFY(firstNoop < firstQuit);
    QVERIFY(firstQuit < indexOf(events, second, QStringLiteral("connect")));
    QCOMPARE(sendFeedback(session), ""s);
    QCOMPARE(smtp.mails()[0][QStringLiteral("session")].toInt(), second);
}

// The charset column holds the rule under test: gb2312 as long as it can express every character
// of the text, otherwise utf-8 for the whole mail.
void MailTest::suggestionsArriveIntact_data() {
    QTest::addColumn<QString>("suggestion");
    QTest::addColumn<QString>("contactType");
    QTest::addColumn<QString>("contactText");
    QTest::addColumn<QString>("charset");
    // The blank line, the leading spaces and the trailing space must all survive, so nothing on
    // the way may trim or fold the text.
    QTest::newRow("multi-line") << QStringLiteral("第一行\r\n第二行\r\n\r\n  第四行 ")
                                << QStringLiteral("微信") << QStringLiteral("verimo_user")
                                << "gb2312";
    QTest::newRow("emoji as UTF-8") << QStringLiteral("计算器很好用😀👍") << QStringLiteral("QQ")
                                    << QStringLiteral("12345") << "utf-8";
    // Neither character exists in GB2312, and neither is an emoji, so the change to utf-8 does not
    // depend on emoji alone.
    QTest::newRow("euro and 體 as UTF-8")
        << QStringLiteral("€體") << QStringLiteral("QQ") << QStringLiteral("1") << "utf-8";
    QTest::newRow("typed contact type") << QStringLiteral("建议") << QStringLiteral("邮箱")
                                        << QStringLiteral("me@example.com") << "gb2312";
    // A suggestion and a contact made up of spaces are sent as they are and not treated as empty.
    QTest::newRow("spaces only") << QStringLiteral("   ") << QStringLiteral("手机")
                                 << QStringLiteral(" ") << "gb2312";
    // 6 characters repeated 400 times make 2400, which at two bytes each in gb2312 is 4800 bytes
    // and needs many base64 lines.
    QTest::newRow("long") << QStringLiteral("很长的建议。").repeated(400) << QStringLiteral("微博")
                          << QStringLiteral("@verimo") << "gb2312";
}

void MailTest::suggestionsArriveIntact() {
    QFETCH(QString, suggestion);
    QFETCH(QString, contactType);
    QFETCH(QString, contactText);
    QFETCH(QString, charset);
    SmtpSession session(patientWaits);
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    HttpTestServer http;
    QVERIFY(http.start());
    const Settings settings = mailSettings(smtp.port(), http.url());
    QVERIFY(connectMailSession(session, settings));
    QCOMPARE(
        sendSuggestion(session, settings, utf8(suggestion), utf8(contactType), utf8(contactText)),
        ""s);
    const QJsonArray mails = smtp.mails();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails[0][QStringLiteral("charset")].toString(), charset);
    QVERIFY(mails[0][QStringLiteral("body_decoded")].toBool());
    // Rebuilds the whole expected body from the three inputs, so a lost or altered character
    // anywhere in it fails the comparison.
    QCOMPARE(mails[0][QStringLiteral("body")].toString(),
             QStringLiteral("建议内容：") + suggestion + QStringLiteral("\r\n建议人联系方式：") +
                 contactType + contactText);
    QVERIFY(mails[0][QStringLiteral("max_line_length")].toInt() <= 76);
}

// Each row spoils one of the two values and keeps the other good, so the refusal can only come
// from the spoiled one.
void MailTest::badAddressesRejected_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("login");
    const QString server = QStringLiteral("127.0.0.1");
    // Put into a command unchanged, the line break would end it and the rest would reach the
    // server as an RCPT of its own.
    QTest::newRow("login with CR LF") << server << testUser + "\r\nRCPT TO:<x@example.com>";
    QTest::newRow("login with LF") << server << testUser + "\nx";
    QTest::newRow("login with CR") << server << testUser + "\rx";
    // Angle brackets delimit the address in SMTP commands, so one inside the login would shift
    // where the address begins or ends.
    QTest::newRow("login with <") << server << "<" + testUser;
    QTest::newRow("login with >") << server << testUser + ">";
    QTest::newRow("login with DEL") << server << testUser + "\x7f";
    QTest::newRow("login with a tab") << server << testUser + "\tx";
    QTest::newRow("empty login") << server << QString();
    QTest::newRow("server with CR LF") << server + "\r\n" << testUser;
    // The server must be a bare host. In a URL a slash would begin a path, and the @ in the next
    // row would turn the text before it into a user name.
    QTest::newRow("server with a path") << server + "/x" << testUser;
    QTest::newRow("server with user part") << "user@" + server << testUser;
    QTest::newRow("empty server") << QString() << testUser;
}

void MailTest::badAddressesRejected() {
    QFETCH(QString, server);
    QFETCH(QString, login);
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(!session.Connect(utf8(server), smtp.port(), utf8(login), utf8(testPassword), ""));
    // No connection at all, so the values are checked before any network traffic and not left for
    // the server to turn down.
    QCOMPARE(smtp.sessions().size(), 0);
}

// The server invites the data and then takes none of it: the upload stands
// still, and the send fails instead of waiting for good. The session ends
// with it.
void MailTest::stalledUploadFails() {
    SmtpTestServer smtp;
    QVERIFY(smtp.start({"--stall-data"}));
    // The stall is told by the reply wait, and the connect before it must
    // not be cut short by it: the session's own.
    SmtpSession session;
    QVERIFY(connectTo(session, smtp));
    // The body is filled with suggestionLimit characters so that the upload has more to carry than
    // the usual short text.
    QVERIFY(!sendFeedback(session, "建议内容：" + std::string(suggestionLimit, 'x')).empty());
    QVERIFY(!session.isOpen());
    QCOMPARE(smtp.mails().size(), 0);
}

// A Connect whose arguments are refused returns at once: the session
// opened before goes on working, and the server sees no second connection.
void MailTest::refusedConnectKeepsTheSession_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("login");
    const QString server = QStringLiteral("127.0.0.1");
    QTest::newRow("port 0") << server << 0 << testUser;
    QTest::newRow("negative port") << server << -25 << testUser;
    QTest::newRow("port 65536") << server << 65536 << testUser;
    // 65536 + 25 is 65561, which cut to 16 bits would be 25, a valid port. The row fails if the
    // value is narrowed before its range is checked.
    QTest::newRow("port far above") << server << 65536 + 25 << testUser;
    QTest::newRow("login with CR LF") << server << 25 << testUser + "\r\nx";
    QTest::newRow("empty server") << QString() << 25 << testUser;
}

void MailTest::refusedConnectKeepsTheSession() {
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, login);
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    // This call differs from the connect above only in the row's values, and it must fail without
    // ending the open session first.
    QVERIFY(!session.Connect(utf8(server), port, utf8(login), utf8(testPassword), ""));
    QCOMPARE(sendFeedback(session), ""s);
    QCOMPARE(smtp.mails().size(), 1);
    QCOMPARE(smtp.sessions().size(), 1);
}

// A session that was never connected reports a failure from Send; no server is started, as none
// should be needed.
void MailTest::sendWithoutSession() {
    SmtpSession session(patientWaits);
    QVERIFY(!sendFeedback(session).empty());
}

void MailTest::sendRejectsBadAddresses() {
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    SmtpSession session(patientWaits);
    QVERIFY(connectTo(session, smtp));
    // The > would close the address early and the line break would start a second RCPT with
    // another recipient.
    const std::string injected = "x@example.com>\r\nRCPT TO:<evil@example.com";
    // The same text is tried as recipient here and as sender next, because both end up in commands
    // of their own.
    QVERIFY(!session.Send(suggestionSubject, "建议内容：好", injected, utf8(testUser)).empty());
    QVERIFY(
        !session.Send(suggestionSubject, "建议内容：好", utf8(recipientAddress), injected).empty());
    QVERIFY(!session.Send(suggestionSubject, "建议内容：好", "", utf8(testUser)).empty());
    // MAIL is the first command of a send, so none of the three rejected sends reached the server.
    QCOMPARE(smtp.events(QStringLiteral("command"), QStringLiteral("MAIL")).size(), 0);
    // The rejected sends touched nothing: the session still works.
    QCOMPARE(sendFeedback(session), ""s);
    QCOMPARE(smtp.mails().size(), 1);
}

// The mail server is up and only the probe's URL leads nowhere, so zero connections show that the
// probe is asked first and stops the connect.
void MailTest::settingsEntryProbeDown() {
    SmtpSession session(patientWaits);
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    const Settings settings =
        mailSettings(smtp.port(), QStringLiteral("http://127.0.0.1:%1/").arg(unusedPort()));
    QVERIFY(!connectMailSession(session, settings));
    QCOMPARE(smtp.sessions().size(), 0);
}

// The recipient is needed only when sending, yet a bad one already fails the connect. The probe
// answers here, so it is not the cause.
void MailTest::settingsEntryBadRecipient() {
    SmtpSession session(patientWaits);
    SmtpTestServer smtp;
    QVERIFY(smtp.start());
    HttpTestServer http;
    QVERIFY(http.start());
    Settings settings = mailSettings(smtp.port(), http.url());
    settings.收信邮箱 = utf8(recipientAddress) + "\r\nRCPT TO:<evil@example.com>";
    QVERIFY(!connectMailSession(session, settings));
    QCOMPARE(smtp.sessions().size(), 0);
}

// Needs no display: it creates a QCoreApplication, then runs initTestCase and the test slots in
// the order of their declaration.
QTEST_GUILESS_MAIN(MailTest)
