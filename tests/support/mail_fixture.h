#pragma once
// Test servers for the mail layer and the contact window: a real SMTP server
// (aiosmtpd) and an HTTP server for the online check, both Python scripts in
// tests/support/servers run by Debian's /usr/bin/python3 on 127.0.0.1, plus a
// self-signed certificate made at run time for STARTTLS.
//
// Each server object starts its process and stops it again when it goes out
// of scope, so a failing test leaves nothing running. The scripts also end
// by themselves when their stdin closes, which covers a test process that
// crashes. A server is ready when start() returns true: the script prints its
// port only once its socket is listening.
//
// The SMTP server writes every session event and every received mail to its
// own temporary directory; events() and mails() read them back, the mails
// decoded by servers/parse_mail.py with Python's email package.

#include "settings/settings.h"
#include "tests/support/cipher_reference.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mailtest {

inline const QString python = QStringLiteral("/usr/bin/python3");
inline const QString testUser = QStringLiteral("feedback@example.com");
inline const QString testPassword = QStringLiteral("Test-Passw0rd!");
inline const QString recipientAddress = QStringLiteral("author@example.com");

// The settings of an installation that sends through the test servers: the
// SMTP server on smtpPort and the online check at probeUrl, with the test
// account's password enciphered by the separate reference cipher.
inline Settings mailSettings(quint16 smtpPort, const QString& probeUrl,
                             const QString& password = testPassword) {
    Settings s;
    s.发信服务器 = "127.0.0.1";
    s.发信端口 = smtpPort;
    s.发信邮箱 = testUser.toStdString();
    s.收信邮箱 = recipientAddress.toStdString();
    s.密码密钥 = "QwErTyUiOpAsDfGh";
    s.密码密文 = cipherreference::encipher(password.toStdString(), s.密码密钥, "k7#Z");
    s.联网检测地址 = probeUrl.toStdString();
    return s;
}

// Guards against a broken script only; no test depends on how fast a server
// starts.
constexpr int startLimitMs = 30000;

inline QString serversDir() {
    QString source = qEnvironmentVariable("VERIMO_SOURCE_DIR");
    if (source.isEmpty()) {
        source = QStringLiteral(VERIMO_TEST_SOURCE_DIR);
    }
    return source + QStringLiteral("/tests/support/servers");
}

// A TCP port on 127.0.0.1 that nothing listens on: bound once by the system's
// choice and released again.
inline quint16 unusedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (s >= 0) {
        ::close(s);
    }
    return port;
}

// One server script run as a child process.
class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() { stop(); }

    // Starts the script and reads the port from its first line of output.
    bool start(const QString& script, const QStringList& arguments) {
        stop();
        process_.setProgram(python);
        process_.setArguments(QStringList{serversDir() + QLatin1Char('/') + script} + arguments);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start();
        if (!process_.waitForStarted(startLimitMs)) {
            return false;
        }
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(startLimitMs)) {
                return false;
            }
        }
        bool ok = false;
        port_ = static_cast<quint16>(process_.readLine().trimmed().toUInt(&ok));
        return ok && port_ != 0;
    }

    // Closes the script's stdin, which ends it; a script that does not end
    // is terminated and at last killed.
    void stop() {
        if (process_.state() == QProcess::NotRunning) {
            return;
        }
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(-1);
            }
        }
    }

    quint16 port() const { return port_; }
    QString errorOutput() { return QString::fromUtf8(process_.readAllStandardError()); }

private:
    QProcess process_;
    quint16 port_ = 0;
};

// Runs parse_mail.py on the given files or directories; one object per mail.
inline QJsonArray parseMails(const QStringList& paths) {
    QProcess parser;
    parser.start(python, QStringList{serversDir() + QStringLiteral("/parse_mail.py")} + paths);
    if (!parser.waitForFinished(startLimitMs) || parser.exitCode() != 0) {
        qWarning("parse_mail.py failed: %s", parser.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(parser.readAllStandardOutput()).array();
}

// The SMTP server. Options as smtp_server.py takes them, for example
// {"--no-auth"}, {"--auth-mechs", "PLAIN"}, {"--hang-after", "1"},
// {"--drop-after", "NOOP"}, {"--tls-cert", cert, "--tls-key", key},
// {"--refuse-starttls"}, {"--implicit-tls"}, {"--refuse-first-data", "451 ..."},
// {"--read-rate", "250000"}, {"--stall-data"}.
class SmtpTestServer {
public:
    bool start(const QStringList& options = {}) {
        if (!directory_.isValid()) {
            return false;
        }
        return process_.start(QStringLiteral("smtp_server.py"),
                              QStringList{QStringLiteral("--mail-dir"), directory_.path(),
                                          QStringLiteral("--user"), testUser,
                                          QStringLiteral("--password"), testPassword} +
                                  options);
    }
    void stop() { process_.stop(); }
    quint16 port() const { return process_.port(); }
    QString mailDir() const { return directory_.path(); }
    QString errorOutput() { return process_.errorOutput(); }

    // Every event so far, in order: objects with "session" and "event"
    // ("connect", "command" with "command" and "arg", "auth" with
    // "mechanism", "login" and "success", "mail", "dropped"), and "tls".
    QJsonArray events() const {
        QFile file(directory_.filePath(QStringLiteral("events.jsonl")));
        QJsonArray events;
        if (!file.open(QIODevice::ReadOnly)) {
            return events;
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty()) {
                events.append(QJsonDocument::fromJson(line).object());
            }
        }
        return events;
    }

    // The events of one kind, optionally only the commands of one name.
    QJsonArray events(const QString& kind, const QString& command = {}) const {
        QJsonArray selected;
        for (const auto& value : events()) {
            const QJsonObject event = value.toObject();
            if (event[QStringLiteral("event")].toString() == kind &&
                (command.isEmpty() || event[QStringLiteral("command")].toString() == command)) {
                selected.append(event);
            }
        }
        return selected;
    }

    // The "connect" events of the sessions the client used. A client asked
    // to use TLS where the server offers it first asks a server without
    // STARTTLS for TLS; that probe sends EHLO (and QUIT) only, and is left
    // out here.
    QJsonArray sessions() const {
        const QJsonArray all = events();
        QJsonArray used;
        for (const auto& value : all) {
            const QJsonObject connect = value.toObject();
            if (connect[QStringLiteral("event")].toString() != QStringLiteral("connect"))
                continue;
            const int id = connect[QStringLiteral("session")].toInt();
            for (const auto& other : all) {
                const QJsonObject e = other.toObject();
                const QString command = e[QStringLiteral("command")].toString();
                if (e[QStringLiteral("session")].toInt() == id &&
                    e[QStringLiteral("event")].toString() != QStringLiteral("connect") &&
                    command != QStringLiteral("EHLO") && command != QStringLiteral("QUIT")) {
                    used.append(connect);
                    break;
                }
            }
        }
        return used;
    }

    // The received mails decoded, see parse_mail.py for the fields.
    QJsonArray mails() const {
        if (QDir(mailDir()).entryList({QStringLiteral("mail-*.json")}).isEmpty()) {
            return {};
        }
        return parseMails({mailDir()});
    }

private:
    QTemporaryDir directory_;
    ServerProcess process_;
};

// The HTTP server of the online check, answering every request with one
// status.
class HttpTestServer {
public:
    bool start(int status = 200) {
        return process_.start(QStringLiteral("http_server.py"),
                              {QStringLiteral("--status"), QString::number(status)});
    }
    void stop() { process_.stop(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(process_.port()); }

private:
    ServerProcess process_;
};

// A self-signed certificate for 127.0.0.1 and localhost, made by openssl in
// a temporary directory; it serves as the server's certificate and as the
// client's extra CA file.
class TestCertificate {
public:
    bool generate() {
        if (!directory_.isValid()) {
            return false;
        }
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
                       QStringLiteral("-keyout"), keyFile(), QStringLiteral("-out"), certFile()});
        return openssl.waitForFinished(startLimitMs) &&
               openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0 &&
               QFile::exists(certFile()) && QFile::exists(keyFile());
    }
    QString certFile() const { return directory_.filePath(QStringLiteral("cert.pem")); }
    QString keyFile() const { return directory_.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir directory_;
};

} // namespace mailtest
