// Reading the installation settings: where the file is found, its INI form,
// and the defaults that hold for whatever is missing or bad.

#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Every setting as text, by its name; the port in decimal.
QString field(const Settings& s, const QString& name) {
    // The port is a number and the history a switch, so neither can be read as a plain text member
    // like those in the table below.
    if (name == QStringLiteral("发信端口"))
        return QString::number(s.发信端口);
    if (name == QStringLiteral("历史记录"))
        return s.历史记录 ? QStringLiteral("开") : QStringLiteral("关");
    if (name == QStringLiteral("发信加密"))
        return QString::fromStdString(s.发信加密);
    // The table pairs a setting's name with a pointer to its member. The name is converted by its
    // length, so it needs no terminating zero.
    for (const TextSetting& f : textSettings())
        if (name == QString::fromUtf8(f.name.data(), qsizetype(f.name.size())))
            return QString::fromStdString(s.*f.member);
    // qFatal ends the program, so a misspelled name in a row cannot pass as an empty value.
    qFatal("unknown setting %s", qPrintable(name));
}

// compareAll and the check of the sample file both work from this list. A new setting must be
// added here, or compareAll will not look at it.
const QStringList& allNames() {
    static const QStringList names = {
        "发信服务器", "发信端口",     "发信邮箱",   "收信邮箱", "密码密文",   "密码密钥",
        "官网地址",   "聊天链接地址", "微博地址",   "作者QQ号", "作者飞信号", "作者邮箱地址",
        "作者微信号", "联网检测地址", "CA证书文件", "发信加密", "历史记录",   "界面语言",
    };
    return names;
}

// A failing QCOMPARE returns from this helper only: the first difference ends the comparison and
// marks the test as failed, but the calling slot runs on.
void compareAll(const Settings& actual, const Settings& expected) {
    for (const QString& name : allNames())
        QCOMPARE(field(actual, name), field(expected, name));
}

// Creates the folders above the file first, since some tests write to paths such as
// first/verimo/settings.ini. As in compareAll, a failed check leaves only the helper.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is closed, and its bytes flushed, when f goes out of scope, so the caller can read
    // the settings right after this returns.
    f.write(bytes);
}

} // namespace

// Most tests write a file below the temporary directory, point VERIMO_SETTINGS or XDG_CONFIG_DIRS
// at it and compare what readSettings gives. Both variables belong to the whole process, so init
// resets them before each test, and a test sets what it needs before it reads.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    // Qt Test calls this before every test function and every data row, so a variable set by one
    // row does not reach the next.
    void init() {
        QVERIFY(dir.isValid());
        qunsetenv("VERIMO_SETTINGS");
        // An empty system directory, so no installed file can leak in.
        qputenv("XDG_CONFIG_DIRS", path("empty").toUtf8());
    }

    void withoutFileTheDefaultsHold() {
        const Settings s = readSettings();
        compareAll(s, Settings{});
        // compareAll has Settings{} on both sides of this case and would agree with any defaults;
        // these two checks hold actual values.
        QCOMPARE(s.发信端口, 25);
        QVERIFY(QString::fromStdString(s.官网地址).endsWith("example.com"));
    }

    // Each row gives the bytes of a file, the one setting to look at and its expected text. Where
    // a line must be refused, the expected text is the default.
    void values_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << QByteArray("发信服务器 = smtp.qq.example\n") << "发信服务器"
                               << "smtp.qq.example";
        QTest::newRow("no spaces") << QByteArray("作者QQ号=123456") << "作者QQ号"
                                   << "123456";
        // Two spaces before and one after the text survive; without the quotes they would be
        // trimmed.
        QTest::newRow("quoted keeps spaces")
            << QByteArray("作者微信号 = \"  wx id \"\n") << "作者微信号"
            << "  wx id ";
        // The byte order mark must not hide the comment sign behind it, and the value must not end
        // in a carriage return.
        QTest::newRow("crlf and bom")
            << QByteArray("\xEF\xBB\xBF; comment\r\n官网地址 = www.verimo.example\r\n")
            << "官网地址"
            << "www.verimo.example";
        QTest::newRow("cr line ends")
            << QByteArray("官网地址 = www.verimo.example\r作者QQ号 = 42\r") << "官网地址"
            << "www.verimo.example";
        // The same file as in the row above, seen from its second key: a lone carriage return
        // really starts a new line and does not just end the value.
        QTest::newRow("line after a cr line end")
            << QByteArray("官网地址 = www.verimo.example\r作者QQ号 = 42\r") << "作者QQ号"
            << "42";
        // Both signs start a comment only at the beginning of a line, so an address keeps its
        // query and fragment.
        QTest::newRow("hash and semicolon in a value")
            << QByteArray("聊天链接地址 = https://chat.example.com/?k=a;b#top\n") << "聊天链接地址"
            << "https://chat.example.com/?k=a;b#top";
        // The second comment is indented and still counts as one; only the third line sets the
        // value.
        QTest::newRow("comment lines")
            << QByteArray("# 官网地址 = a\n  ; 官网地址 = b\n官网地址 = c\n") << "官网地址"
            << "c";
        QTest::newRow("later line wins")
            << QByteArray("收信邮箱 = a@x\n收信邮箱 = b@x\n") << "收信邮箱"
            << "b@x";
        QTest::newRow("general section")
            << QByteArray("[General]\n作者飞信号 = 31415\n") << "作者飞信号"
            << "31415";
        // The key is a known one, but under another section it does not count and the default
        // stays.
        QTest::newRow("other section skipped")
            << QByteArray("[mail]\n发信邮箱 = x@y\n") << "发信邮箱"
            << "feedback@example.com";
        // An empty value does not clear a setting, so a file cannot switch an address off this
        // way.
        QTest::newRow("empty value keeps default") << QByteArray("微博地址 =\n") << "微博地址"
                                                   << "https://weibo.example.com/verimo";
        QTest::newRow("Chinese value") << QByteArray("密码密钥 = 密钥abc\n") << "密码密钥"
                                       << "密钥abc";
        QTest::newRow("fullwidth characters")
            << QByteArray("作者微信号 = 微信（备用）：wx\n") << "作者微信号"
            << "微信（备用）：wx";
        QTest::newRow("four-byte character") << QByteArray("作者微信号 = wx😀\n") << "作者微信号"
                                             << "wx😀";
        QTest::newRow("ca file") << QByteArray("CA证书文件 = /etc/ssl/extra.pem\n") << "CA证书文件"
                                 << "/etc/ssl/extra.pem";
        QTest::newRow("probe") << QByteArray("联网检测地址 = http://127.0.0.1:8080/\n")
                               << "联网检测地址"
                               << "http://127.0.0.1:8080/";
        QTest::newRow("port") << QByteArray("发信端口 = 587\n") << "发信端口"
                              << "587";
        QTest::newRow("port 1") << QByteArray("发信端口 = 1\n") << "发信端口"
                                << "1";
        // The highest port allowed. The two rows after it lie one step outside each end of the
        // range, 0 and 65536, and fall back to 25.
        QTest::newRow("port 65535") << QByteArray("发信端口 = \"65535\"\n") << "发信端口"
                                    << "65535";
        QTest::newRow("port 0") << QByteArray("发信端口 = 0\n") << "发信端口"
                                << "25";
        QTest::newRow("port 65536") << QByteArray("发信端口 = 65536\n") << "发信端口"
                                    << "25";
        // The minus makes the value no port at all; it is not dropped to leave 465.
        QTest::newRow("port negative") << QByteArray("发信端口 = -465\n") << "发信端口"
                                       << "25";
        QTest::newRow("port with text") << QByteArray("发信端口 = 25 ; smtp\n") << "发信端口"
                                        << "25";
        // Twenty nines do not fit in 64 bits, so the reader has to cope with a number no integer
        // type holds.
        QTest::newRow("port huge") << QByteArray("发信端口 = 99999999999999999999\n") << "发信端口"
                                   << "25";
        // The port's rule: decimal digits, leading zeros allowed, 1 to
        // 65535; the white space around a value is trimmed, a quoted one
        // keeps it and is no port.
        QTest::newRow("port with leading zeros") << QByteArray("发信端口 = 0000587\n") << "发信端口"
                                                 << "587";
        // More characters than any port has digits, yet valid: a limit on the length may only
        // count what follows the leading zeros.
        QTest::newRow("port with many leading zeros")
            << QByteArray("发信端口 = 000000000000000000000465\n") << "发信端口"
            << "465";
        QTest::newRow("port of zeros") << QByteArray("发信端口 = 000000\n") << "发信端口"
                                       << "25";
        // Without its zero this is 65536, one past the range, so the zero must not help it
        // through.
        QTest::newRow("port 65536 with a zero") << QByteArray("发信端口 = 065536\n") << "发信端口"
                                                << "25";
        QTest::newRow("port of six digits") << QByteArray("发信端口 = 100000\n") << "发信端口"
                                            << "25";
        // 2^32 + 587: a reader that let it through would wrap to 587.
        QTest::newRow("port past the int") << QByteArray("发信端口 = 4294967883\n") << "发信端口"
                                           << "25";
        QTest::newRow("port trimmed") << QByteArray("发信端口 =   587\t\n") << "发信端口"
                                      << "587";
        QTest::newRow("port quoted") << QByteArray("发信端口 = \"587\"\n") << "发信端口"
                                     << "587";
        QTest::newRow("port quoted with a space")
            << QByteArray("发信端口 = \" 587\"\n") << "发信端口"
            << "25";
        QTest::newRow("port with a space inside") << QByteArray("发信端口 = 5 87\n") << "发信端口"
                                                  << "25";
        QTest::newRow("port with a plus") << QByteArray("发信端口 = +587\n") << "发信端口"
                                          << "25";
        // Unicode classes these characters as decimal digits too, but only ASCII 0 to 9 make a
        // port.
        QTest::newRow("port in full-width digits")
            << QByteArray("发信端口 = ５８７\n") << "发信端口"
            << "25";
        // A refused value costs its own line only; the line after it is still read.
        QTest::newRow("bad port keeps the rest")
            << QByteArray("发信端口 = abc\n发信服务器 = mail.example\n") << "发信服务器"
            << "mail.example";
        // C0 AF is an overlong form, which UTF-8 forbids, so the address keeps its default.
        QTest::newRow("invalid UTF-8 line skipped")
            << QByteArray("作者邮箱地址 = \xC0\xAF@x\n") << "作者邮箱地址"
            << "author@example.com";
        QTest::newRow("GBK file line skipped")
            << QByteArray("\xB9\xD9\xCD\xF8\xB5\xD8\xD6\xB7 = gbk.example\n") << "官网地址"
            << "www.example.com";
        QTest::newRow("line without equals")
            << QByteArray("官网地址 www.other.example\n") << "官网地址"
            << "www.example.com";
        QTest::newRow("history off") << QByteArray("历史记录 = 关\n") << "历史记录"
                                     << "关";
        // 开 is also the default, so the file says 关 first: only a reader that takes the second
        // line ends at 开.
        QTest::newRow("history on") << QByteArray("历史记录 = 关\n历史记录 = 开\n") << "历史记录"
                                    << "开";
        QTest::newRow("history bad value keeps on") << QByteArray("历史记录 = off\n") << "历史记录"
                                                    << "开";
        QTest::newRow("language English") << QByteArray("界面语言 = English\n") << "界面语言"
                                          << "English";
        QTest::newRow("language Traditional") << QByteArray("界面语言 = 繁體中文\n") << "界面语言"
                                              << "繁體中文";
        QTest::newRow("language Simplified") << QByteArray("界面语言 = 简体中文\n") << "界面语言"
                                             << "简体中文";
        // The window reads a word it has no catalogue for as "自动".
        QTest::newRow("language any word") << QByteArray("界面语言 = Français\n") << "界面语言"
                                           << "Français";
        // The key is the tail of 发信端口. A name has to match as a whole, so the port stays 25.
        QTest::newRow("unknown key") << QByteArray("端口 = 2525\n") << "发信端口"
                                     << "25";
        QTest::newRow("encryption STARTTLS") << QByteArray("发信加密 = STARTTLS\n") << "发信加密"
                                             << "STARTTLS";
        QTest::newRow("encryption SSL") << QByteArray("发信加密 = SSL\n") << "发信加密"
                                        << "SSL";
        // 尽量 is what a bad word falls back to, so SSL comes first to show that the word itself is
        // read.
        QTest::newRow("encryption 尽量")
            << QByteArray("发信加密 = SSL\n发信加密 = 尽量\n") << "发信加密"
            << "尽量";
        // The words are compared with their case: ssl is not SSL.
        QTest::newRow("encryption in lower case") << QByteArray("发信加密 = ssl\n") << "发信加密"
                                                  << "尽量";
        QTest::newRow("encryption none") << QByteArray("发信加密 = none\n") << "发信加密"
                                         << "尽量";
    }
    // Each row overwrites the same file, then reads it through VERIMO_SETTINGS. The file has to be
    // complete before readSettings is called.
    void values() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        writeFile(path("values.ini"), file);
        qputenv("VERIMO_SETTINGS", path("values.ini").toUtf8());
        QCOMPARE(field(readSettings(), name), expected);
    }

    void fromSystemDirectories() {
        // Relative and missing directories are passed over; the first
        // directory that holds the file wins.
        writeFile(path("first/verimo/settings.ini"), "官网地址 = first.example\n");
        // The extra key shows that files are not merged: the QQ number stays at its default 10000
        // although this later file says 42.
        writeFile(path("second/verimo/settings.ini"), "官网地址 = second.example\n作者QQ号 = 42\n");
        // The order of this list is the order of precedence, so first must stand before second.
        const QString dirs =
            QStringList{"relative/dir", path("missing"), path("first"), path("second")}.join(':');
        qputenv("XDG_CONFIG_DIRS", dirs.toUtf8());
        const Settings s = readSettings();
        QCOMPARE(s.官网地址, std::string("first.example"));
        QCOMPARE(s.作者QQ号, std::string("10000"));
    }

    void variableBeforeSystemDirectories() {
        writeFile(path("sys/verimo/settings.ini"), "官网地址 = system.example\n");
        // Both files set the same key to different values, so the value read tells which file was
        // used.
        writeFile(path("portable.ini"), "官网地址 = portable.example\n");
        qputenv("XDG_CONFIG_DIRS", path("sys").toUtf8());
        qputenv("VERIMO_SETTINGS", path("portable.ini").toUtf8());
        QCOMPARE(readSettings().官网地址, std::string("portable.example"));
        // A variable that names no file gives the defaults, not the system file.
        qputenv("VERIMO_SETTINGS", path("nowhere.ini").toUtf8());
        QCOMPARE(readSettings().官网地址, std::string("www.example.com"));
        // An empty variable counts as unset.
        qputenv("VERIMO_SETTINGS", "");
        // The system directory from above is still set, so its file is found again once the
        // variable is empty.
        QCOMPARE(readSettings().官网地址, std::string("system.example"));
    }

    void brokenFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the bytes hold zeros; without it the text would end at the
        // first byte and the row would test an empty file.
        QTest::newRow("binary") << QByteArray("\x00\xFF\xFE=\x01\n\x00=\x00", 9);
        QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF");
        // The line below the broken header is an ordinary assignment, but it must not take effect
        // either.
        QTest::newRow("unterminated section") << QByteArray("[General\n官网地址 = x.example\n");
        // Four ways to lack a part: no name and no value, a blank name, a known name without a
        // value, and a name without an equals sign.
        QTest::newRow("keys without values") << QByteArray("=\n = \n发信端口=\n官网地址\n");
    }
    void brokenFiles() {
        QFETCH(QByteArray, file);
        writeFile(path("broken.ini"), file);
        qputenv("VERIMO_SETTINGS", path("broken.ini").toUtf8());
        compareAll(readSettings(), Settings{});
    }

    // A file over 1 MB is not read, and standard error says why; one of
    // exactly 1 MB is read.
    void sizeLimit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        // 2 << 20 is 2097152 bytes. The other rows are built from the program's own limit and sit
        // on it and one byte past it.
        QTest::newRow("2 MB") << qint64(2 << 20) << false;
        QTest::newRow("1 MB and a byte") << qint64(设置文件上限 + 1) << false;
        QTest::newRow("1 MB") << qint64(设置文件上限) << true;
    }
    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        QByteArray file("官网地址 = www.big.example\n");
        // Blank lines fill the file up to the wanted size. The setting stands at the very start,
        // so it is lost only if the whole file is refused, not if the end is cut off.
        file.append(QByteArray(size - file.size(), '\n'));
        writeFile(path("big.ini"), file);
        qputenv("VERIMO_SETTINGS", path("big.ini").toUtf8());
        const QString errors = path("stderr.txt");
        Settings s;
        {
            // Standard error goes to a file while the settings are read.
            std::fflush(stderr);
            // Keeps the real standard error under another descriptor so that it can be put back
            // after the reading.
            const int saved = ::dup(2);
            const int to = ::open(errors.toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(to, 2);
            // No check macro stands inside this block: one that failed would leave the slot with
            // standard error still going to the file, and its own report would be lost there.
            s = readSettings();
            std::fflush(stderr);
            ::dup2(saved, 2);
            ::close(to);
            ::close(saved);
        }
        QCOMPARE(field(s, "官网地址"),
                 read ? QStringLiteral("www.big.example") : "www.example.com");
        QFile said(errors);
        QVERIFY(said.open(QIODevice::ReadOnly));
        const QString message = QString::fromUtf8(said.readAll());
        // Both ways are checked: a refused file must be named together with its size in bytes, and
        // a file that is read must cause neither.
        QCOMPARE(message.contains(path("big.ini")), !read);
        QCOMPARE(message.contains(QString::number(size)), !read);
    }

    void unreadableFileGivesDefaults() {
        // A directory in the file's place cannot be read by any user, while mode bits alone would
        // not stop root.
        QVERIFY(QDir().mkpath(path("a_directory.ini")));
        qputenv("VERIMO_SETTINGS", path("a_directory.ini").toUtf8());
        compareAll(readSettings(), Settings{});
    }

    // Ties the shipped sample to the code in two steps: its keys must be exactly those of
    // allNames, and reading it must give the defaults. A changed default therefore has to be
    // changed in the sample as well.
    void sampleFileHoldsEveryKeyWithItsDefault() {
        // The source directory comes from the environment. If it is unset the path becomes
        // /dist/settings.ini, and the check below prints it.
        const QString sample = qEnvironmentVariable("VERIMO_SOURCE_DIR") + "/dist/settings.ini";
        QFile f(sample);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(sample));
        QStringList keys;
        // The first character may be neither a comment sign nor white space, and the lazy middle
        // leaves the blanks before the equals sign out: "发信端口 = 25" gives "发信端口". A header such as
        // [General] has no equals sign and does not match.
        const QRegularExpression assignment(QStringLiteral("^([^;#\\s][^=]*?)\\s*="));
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
            if (const auto m = assignment.match(line); m.hasMatch())
                keys << m.captured(1);
        QStringList expected = allNames();
        // Sorting makes the order in the sample irrelevant. A key assigned twice still fails,
        // since duplicates stay in the list.
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);

        qputenv("VERIMO_SETTINGS", sample.toUtf8());
        compareAll(readSettings(), Settings{});
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
