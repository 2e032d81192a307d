/*
 * Checks the text of outgoing mails piece by piece and then whole. Tables of rows feed single
 * functions (base64, GBK conversion, subject, date, address check), and their results are compared
 * exactly. The subject and whole-message tests go further: they compose a mail, write it to a
 * temporary file and let Python's email package decode it, so the encoder is judged by a decoder
 * it shares no code with. The tests share no objects; date() alone changes process-wide state, the
 * TZ variable, and puts it back.
 */
#include "tests/mail/tst_mail_message.h"

#include "mail/mail.h"
#include "mail/mail_message.h"
#include "tests/support/mail_fixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <string>

using namespace std::string_literals;

// Lets the test tables hold std::string columns. These keep NUL bytes, which the rows "all bytes"
// and "NUL" rely on.
Q_DECLARE_METATYPE(std::string)

namespace {

// Passes the length on, so a NUL inside the text does not cut it short.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), text.size());
}

// Writes the message to a file and has Python's email package decode it.
QJsonObject parsed(const std::string& message) {
    // The directory and its file vanish on return, so Python has to be done with them within this
    // call.
    QTemporaryDir directory;
    QFile file(directory.filePath(QStringLiteral("message.eml")));
    if (!file.open(QIODevice::WriteOnly)) {
        // In an empty object a missing flag reads as false and a missing string as "", so the
        // callers' checks of the subject fail.
        return {};
    }
    file.write(message.data(), static_cast<qint64>(message.size()));
    // Closing flushes the buffered bytes; Python would otherwise read a shortened message.
    file.close();
    return mailtest::parseMails({QStringLiteral("--raw"), file.fileName()}).at(0).toObject();
}

QStringList lines(const std::string& text) {
    // Splits at CR LF pairs: a lone LF stays inside its line, and a text ending in CR LF gives a
    // last, empty entry.
    return fromUtf8(text).split(QStringLiteral("\r\n"));
}

} // namespace

// The body is two labelled lines joined by CR LF, with none added after the second. The contact's
// kind and number follow each other without a separator ("QQ" and "12345" give "QQ12345"), and
// both labels stay when the values are empty.
void MailMessageTest::composesSuggestionBody() {
    QCOMPARE(suggestionBody("好用", "QQ", "12345"), "建议内容：好用\r\n建议人联系方式：QQ12345"s);
    QCOMPARE(suggestionBody("一\r\n二", "手机", ""), "建议内容：一\r\n二\r\n建议人联系方式：手机"s);
    QCOMPARE(suggestionBody("", "", ""), "建议内容：\r\n建议人联系方式："s);
}

void MailMessageTest::base64_data() {
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<std::string>("encoded");
    // The vectors of RFC 4648, section 10, and every byte value.
    QTest::newRow("empty") << ""s
                           << ""s;
    // One byte leaves two padding signs: 0x66 is 011001 10, filled up to 011001 100000, that is 25
    // and 32, "Z" and "g".
    QTest::newRow("f") << "f"s
                       << "Zg=="s;
    QTest::newRow("fo") << "fo"s
                        << "Zm8="s;
    QTest::newRow("foo") << "foo"s
                         << "Zm9v"s;
    QTest::newRow("foob") << "foob"s
                          << "Zm9vYg=="s;
    QTest::newRow("fooba") << "fooba"s
                           << "Zm9vYmE="s;
    QTest::newRow("foobar") << "foobar"s
                            << "Zm9vYmFy"s;
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // The length is given because the first byte is 0, where a C string would end. 256 bytes are
    // 85 groups of three and one byte over, so this row ends in "==" too.
    const QByteArray reference = QByteArray(all.data(), 256).toBase64();
    QTest::newRow("all bytes") << all << reference.toStdString();
}

void MailMessageTest::base64() {
    QFETCH(std::string, bytes);
    QFETCH(std::string, encoded);
    QCOMPARE(base64Encode(bytes), encoded);
}

void MailMessageTest::convertsToGbk_data() {
    QTest::addColumn<std::string>("text");
    QTest::addColumn<bool>("encodable");
    QTest::addColumn<std::string>("gbk");
    QTest::newRow("ASCII unchanged") << "Verimo 1.0\r\n"s << true << "Verimo 1.0\r\n"s;
    QTest::newRow("subject") << std::string(suggestionSubject) << true
                             << "\xa1\xbe"
                                "Verimo\xa1\xbf\xd3\xc3\xbb\xa7\xbd\xa8\xd2\xe9"s;
    QTest::newRow("full-width colon") << "："s << true << "\xa3\xba"s;
    QTest::newRow("traditional characters beyond GB2312") << "體"s << true << "\xf3\x77"s;
    QTest::newRow("emoji") << "好😀"s << false << ""s;
    QTest::newRow("invalid UTF-8") << "\xff\xfe"s << false << ""s;
    // An empty text converts to an empty value, which is not the same as the missing value of the
    // two rows above.
    QTest::newRow("empty") << ""s << true << ""s;
}

void MailMessageTest::convertsToGbk() {
    QFETCH(std::string, text);
    QFETCH(bool, encodable);
    QFETCH(std::string, gbk);
    const auto converted = toGbk(text);
    // Compared before the dereference below: if a value is missing where one is expected, QCOMPARE
    // returns here.
    QCOMPARE(converted.has_value(), encodable);
    if (encodable) {
        QCOMPARE(*converted, gbk);
    }
}

void MailMessageTest::subject_data() {
    QTest::addColumn<std::string>("subject");
    QTest::addColumn<QString>("charset");
    // 0 stands for a subject sent as it is, with no encoded word and so no charset.
    QTest::addColumn<int>("words");

    QTest::newRow("feedback subject, one word") << std::string(suggestionSubject) << "gb2312" << 1;
    QTest::newRow("plain ASCII as it is") << "Feedback"s
                                          << "" << 0;
    // 41 characters of two bytes make 82 bytes. A word of at most 39 bytes holds 19 whole
    // characters, so three words are needed.
    QTest::newRow("long Chinese, several words")
        << "这是一个很长很长的主题，用来检查编码字怎样分开而且每一行都不超过七十六个字符的限制"s
        << "gb2312" << 3;
    // Twelve groups of one letter and two characters, 5 bytes each, make 60 bytes. The first word
    // can take 38 of them: the next character would bring it to 40.
    QTest::newRow("mixed, split between characters")
        << "a建议b建议c建议d建议e建议f建议g建议h建议i建议j建议k建议l建议"s
        << "gb2312" << 2;
    QTest::newRow("emoji in UTF-8 words") << "意见😀😀😀😀😀😀😀😀😀😀"s
                                          << "utf-8" << 2;
    QTest::newRow("traditional character in UTF-8 words") << "意見"s
                                                          << "utf-8" << 1;
    // Sent as it is, the line break would start a Bcc field of its own, so being ASCII does not
    // exempt a subject from encoding.
    QTest::newRow("ASCII with a line break is encoded") << "a\r\nBcc: x@example.com"s
                                                        << "gb2312" << 1;
    // "Subject: " has 9 characters, so 67 more fill the line to exactly 76. The next row makes 77
    // and is encoded; its 68 bytes need two words, such as 39 and 29.
    QTest::newRow("ASCII filling the line as it is") << std::string(67, 'x') << "" << 0;
    QTest::newRow("ASCII a character over the line is encoded")
        << std::string(68, 'x') << "gb2312" << 2;
    QTest::newRow("ASCII too long for one line is encoded")
        << std::string(80, 'x') << "gb2312" << 3;
}

void MailMessageTest::subject() {
    QFETCH(std::string, subject);
    QFETCH(QString, charset);
    QFETCH(int, words);

    const std::string field = "Subject: " + encodeSubject(subject);
    const QStringList fieldLines = lines(field);
    for (const QString& line : fieldLines) {
        QVERIFY2(line.size() <= 76, qPrintable(line));
    }
    if (words == 0) {
        QCOMPARE(field, "Subject: " + subject);
        return;
    }
    // Group 1 is the charset, group 2 the base64 text. The optional space is the fold that begins
    // a continuation line.
    static const QRegularExpression word(
        QStringLiteral("^ ?=\\?([a-z0-9-]+)\\?B\\?([A-Za-z0-9+/=]+)\\?=$"));
    QCOMPARE(fieldLines.size(), words);
    for (int n = 0; n < fieldLines.size(); ++n) {
        QString line = fieldLines[n];
        if (n == 0) {
            // The first line carries the field name; without it the same pattern fits this line
            // too.
            line.remove(0, int(qstrlen("Subject: ")));
        } else {
            // A line without this space would read as a new header field, not as a continuation.
            QVERIFY(line.startsWith(QLatin1Char(' ')));
        }
        const auto match = word.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(match.captured(1), charset);
        // 39 bytes are 52 base64 characters. Behind the field name that gives 9 + 11 for
        // "=?gb2312?B?" + 52 + 2 = 74 characters. The next full group, 42 bytes, would give 78 and
        // pass the limit of 76.
        QVERIFY(QByteArray::fromBase64(match.captured(2).toLatin1()).size() <= 39);
    }

    // Python's email package joins and decodes the words to the same text;
    // it would show a split character as a replacement character.
    const QJsonObject mail =
        parsed(composeMail(subject, "x", "to@example.com", "from@example.com", 0));
    QCOMPARE(mail[QStringLiteral("subject")].toString(), fromUtf8(subject));
}

void MailMessageTest::subjectWordsDecodeWhole_data() {
    QTest::addColumn<std::string>("subject");
    QTest::addColumn<QString>("charset");
    // Three UTF-8 bytes a character, so that a word of at most 39 bytes
    // could end inside one; the ASCII before them puts the characters at
    // each offset a word can start from.
    const std::string traditional =
        "繁體字的主題很長很長，每個編碼字都必須自己就能解碼，不可以把一個字分在兩個編碼字裡面";
    // With one ASCII byte a word has room for 1 + 12 x 3 = 37 bytes; filling it to 39 would cut
    // the 13th character after its second byte. With none, 39 bytes are 13 whole characters.
    for (std::size_t ascii = 0; ascii <= 5; ++ascii) {
        QTest::addRow("UTF-8 after %zu ASCII", ascii)
            << std::string("Verimo").substr(0, ascii) + traditional << "utf-8";
    }
    QTest::newRow("UTF-8 with ASCII between")
        << "Verimo 體驗：a計b算c器d很e好f用g，h謝i謝j你k們l的m工n作o！"s
        << "utf-8";
    QTest::newRow("UTF-8 with emoji between") << "意見😀反饋😀很長的主題😀每個字😀都完整😀不被切開😀"s
                                              << "utf-8";
    QTest::newRow("GB2312")
        << "这是一个很长很长的主题，用来检查每个编码字是否都能单独解码而不把一个字切成两半"s
        << "gb2312";
    QTest::newRow("GB2312 after ASCII")
        << "Verimo 这是一个很长很长的主题，用来检查每个编码字是否都能单独解码而不把一个字切成两半"s
        << "gb2312";
}

// Python's email package decodes every encoded word of the Subject alone:
// none ends inside a character. Joined, they give the subject.
void MailMessageTest::subjectWordsDecodeWhole() {
    QFETCH(std::string, subject);
    QFETCH(QString, charset);
    const std::string message =
        composeMail(subject, "x", "to@example.com", "from@example.com", 1703145667);
    for (const QString& line : lines(message)) {
        QVERIFY2(line.size() <= 76, qPrintable(line));
    }
    QTemporaryDir directory;
    QFile file(directory.filePath(QStringLiteral("message.eml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(message.data(), static_cast<qint64>(message.size()));
    file.close();
    QString source = qEnvironmentVariable("VERIMO_SOURCE_DIR");
    // The environment variable wins over the directory compiled in, so the script can be found
    // after the sources have moved.
    if (source.isEmpty()) {
        source = QStringLiteral(VERIMO_TEST_SOURCE_DIR);
    }
    QProcess reader;
    reader.start(mailtest::python,
                 {source + QStringLiteral("/tests/mail/decode_words.py"), file.fileName()});
    // Also false when Python could not be started; the exit code means something only after this
    // has passed.
    QVERIFY(reader.waitForFinished(mailtest::startLimitMs));
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    const QJsonObject decoded = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    const QJsonArray words = decoded[QStringLiteral("words")].toArray();
    // One word alone could not show a bad split, so a row too short to be split fails here.
    QVERIFY(words.size() > 1);
    QString joined;
    for (const auto& word : words) {
        QCOMPARE(word[QStringLiteral("charset")].toString(), charset);
        // On failure the message shows the text joined so far, which ends just before the faulty
        // word.
        QVERIFY2(word[QStringLiteral("whole")].toBool(), qPrintable(joined));
        joined += word[QStringLiteral("text")].toString();
    }
    QCOMPARE(joined, fromUtf8(subject));
    QCOMPARE(decoded[QStringLiteral("subject")].toString(), fromUtf8(subject));
}

void MailMessageTest::date_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<std::string>("date");
    // The sign in a POSIX TZ value counts westward: "CST-8" is eight hours ahead of UTC, so
    // 08:01:07 UTC prints as 16:01:07 +0800.
    QTest::newRow("China") << QByteArray("CST-8") << qint64(1703145667)
                           << "Thu, 21 Dec 2023 16:01:07 +0800"s;
    QTest::newRow("UTC") << QByteArray("UTC0") << qint64(1703145667)
                         << "Thu, 21 Dec 2023 08:01:07 +0000"s;
    QTest::newRow("west of Greenwich")
        << QByteArray("EST5") << qint64(1703145667) << "Thu, 21 Dec 2023 03:01:07 -0500"s;
    QTest::newRow("half-hour zone")
        << QByteArray("IST-5:30") << qint64(1703145667) << "Thu, 21 Dec 2023 13:31:07 +0530"s;
    // The offset is -3 hours and -30 minutes, and the minutes must print without a sign of their
    // own. 01:46:40 UTC on 9 September falls back to the day before.
    QTest::newRow("negative half-hour zone")
        << QByteArray("NST3:30") << qint64(1000000000) << "Sat, 08 Sep 2001 22:16:40 -0330"s;
}

void MailMessageTest::date() {
    QFETCH(QByteArray, zone);
    QFETCH(qint64, time);
    QFETCH(std::string, date);
    const QByteArray saved = qgetenv("TZ");
    // An unset TZ means the system's zone and an empty one UTC, so the two must be told apart when
    // it is restored.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", zone);
    // Makes the C library take up the changed variable.
    tzset();
    const std::string result = dateText(static_cast<std::time_t>(time));
    // Restored before the comparison: a failing QCOMPARE returns at once and would leave later
    // tests in this row's zone.
    if (hadZone) {
        qputenv("TZ", saved);
    } else {
        qunsetenv("TZ");
    }
    tzset();
    QCOMPARE(result, date);
}

void MailMessageTest::addresses_data() {
    QTest::addColumn<std::string>("address");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain") << "feedback@example.com"s << true;
    QTest::newRow("plus and dots") << "first.last+tag@mail.example.com"s << true;
    QTest::newRow("empty") << ""s << false;
    QTest::newRow("CR") << "a@example.com\rRCPT TO:<b@example.com>"s << false;
    QTest::newRow("LF") << "a@example.com\nBcc: b@example.com"s << false;
    QTest::newRow("CR LF") << "a@example.com\r\n"s << false;
    QTest::newRow("opening angle bracket") << "<a@example.com"s << false;
    // The bracket would close the address in an SMTP command, and " SIZE=1" would then read as a
    // parameter.
    QTest::newRow("closing angle bracket") << "a@example.com> SIZE=1"s << false;
    // The s suffix keeps the full length. As a C string this would end before the NUL and look
    // like the plain address.
    QTest::newRow("NUL") << "a@example.com\0x"s << false;
    QTest::newRow("tab") << "a@exa\tmple.com"s << false;
}

void MailMessageTest::addresses() {
    QFETCH(std::string, address);
    QFETCH(bool, usable);
    QCOMPARE(isUsableAddress(address), usable);
}

void MailMessageTest::message_data() {
    QTest::addColumn<std::string>("body");
    QTest::addColumn<QString>("charset");

    QTest::newRow("suggestion in GBK") << suggestionBody("很好用", "QQ", "12345") << "gb2312";
    QTest::newRow("multi-line suggestion")
        << suggestionBody("第一行\r\n第二行\r\n\r\n第四行\r\n", "微信", "verimo_user") << "gb2312";
    // toGbk accepts these characters, but the header would name gb2312, a smaller set, so UTF-8 is
    // expected.
    QTest::newRow("traditional characters beyond GB2312 go as UTF-8")
        << suggestionBody("繁體字", "QQ", "1") << "utf-8";
    QTest::newRow("euro sign goes as UTF-8") << suggestionBody("价格€", "QQ", "1") << "utf-8";
    QTest::newRow("emoji goes as UTF-8")
        << suggestionBody("好用😀👍", "手机", "13800000000") << "utf-8";
    QTest::newRow("ASCII only") << "plain text\r\nsecond line"s
                                << "us-ascii";
    QTest::newRow("empty body") << ""s
                                << "us-ascii";
    // 900 characters are 1800 GBK bytes and 2400 base64 characters, so the body has to be folded
    // to keep lines within 76.
    std::string longText;
    for (int n = 0; n < 300; ++n) {
        longText += "长文本";
    }
    QTest::newRow("long body in many lines") << suggestionBody(longText, "QQ", "1") << "gb2312";
}

void MailMessageTest::message() {
    QFETCH(std::string, body);
    QFETCH(QString, charset);

    const std::string message = composeMail(suggestionSubject, body, "author@example.com",
                                            "feedback@example.com", 1703145667);
    const QStringList all = lines(message);
    for (const QString& line : all) {
        QVERIFY2(line.size() <= 76, qPrintable(line));
    }
    QVERIFY(message.ends_with("\r\n"));

    const QJsonObject mail = parsed(message);
    QCOMPARE(mail[QStringLiteral("defects")].toArray().size(), 0);
    QVERIFY(mail[QStringLiteral("only_crlf")].toBool());
    QCOMPARE(mail[QStringLiteral("charset")].toString(), charset);
    QCOMPARE(mail[QStringLiteral("transfer_encoding")].toString(), QStringLiteral("base64"));
    QVERIFY(mail[QStringLiteral("body_decoded")].toBool());
    QCOMPARE(mail[QStringLiteral("body")].toString(), fromUtf8(body));
    QCOMPARE(mail[QStringLiteral("subject")].toString(), QStringLiteral("【Verimo】用户建议"));

    // The bytes on the wire are GB2312 (GBK's bytes for those characters)
    // exactly, or the UTF-8 text itself.
    const QByteArray wireBody =
        QByteArray::fromBase64(mail[QStringLiteral("body_bytes_b64")].toString().toLatin1());
    // Right for the us-ascii rows too, since toGbk leaves ASCII unchanged. The dereference needs a
    // body that toGbk can convert, so a new row must name utf-8 for text it refuses.
    const std::string expected = charset == QStringLiteral("utf-8") ? body : *toGbk(body);
    QCOMPARE(wireBody.toStdString(), expected);
}

void MailMessageTest::headerLines() {
    const std::string message =
        composeMail(suggestionSubject, suggestionBody("好", "QQ", "1"), "author@example.com",
                    "feedback@example.com", 1703145667);
    const QStringList all = lines(message);
    // The first empty line ends the header, so the entries before it are the header's lines,
    // compared here in their order. The date is taken from dateText and thus fits whatever zone
    // the test runs in.
    const int blank = int(all.indexOf(QString()));
    QCOMPARE(all.mid(0, blank),
             (QStringList{QStringLiteral("From: feedback@example.com"),
                          QStringLiteral("To: author@example.com"),
                          QStringLiteral("Subject: =?gb2312?B?ob5WZXJpbW+hv9PDu6e9qNLp?="),
                          QStringLiteral("Date: ") + fromUtf8(dateText(1703145667)),
                          QStringLiteral("Reply-To: feedback@example.com"),
                          QStringLiteral("MIME-Version: 1.0"),
                          QStringLiteral("Content-type: text/plain; charset=gb2312"),
                          QStringLiteral("Content-Transfer-Encoding: base64")}));
}

// Creates a QCoreApplication, which is enough to run Python through QProcess and needs no display.
QTEST_GUILESS_MAIN(MailMessageTest)
