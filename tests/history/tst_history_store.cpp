// The history file with real files in a private XDG_DATA_HOME: its form, the
// torn last line, foreign and unwritable files, compaction, the setting 关,
// and several programs (history_helper) sharing one file.

#include "history/history.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace verimo::history;

namespace {

const QByteArray header = "verimo-history 1\n";

Entry entry(const std::string& expression, const std::string& result = "1") {
    return {.time = "2026-12-18T22:15:03.123Z",
            .angleMode = "角度制",
            .expression = expression,
            .result = result};
}

QByteArray lines(int from, int to) {
    QByteArray text;
    for (int i = from; i < to; ++i)
        text += QByteArray::fromStdString(encodeLine(entry("e-" + std::to_string(i))));
    return text;
}

std::vector<std::string> expressions(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.expression);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(verimo::history::Entry)

class TestHistoryStore : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

    QByteArray fileBytes() const { return bytesOfFile(path); }
    void writeBytes(const QByteArray& bytes) const { writeFileBytes(path, bytes); }
    // Runs history_helper; returns its standard output, its error in *error.
    QByteArray helper(const QStringList& args, QByteArray* error = nullptr,
                      const QString& program = HISTORY_HELPER, const QStringList& before = {}) {
        QProcess p;
        p.start(program, before + args);
        if (!p.waitForFinished(60000))
            qFatal("history_helper did not end");
        if (p.exitCode() != 0)
            qWarning() << p.readAllStandardError();
        if (error)
            *error = p.readAllStandardError();
        return p.readAllStandardOutput().trimmed();
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        const QString data =
            dir.filePath(QTest::currentTestFunction() + QString::fromUtf8(QTest::currentDataTag()));
        qputenv("XDG_DATA_HOME", data.toUtf8());
        path = QString::fromStdString(defaultPath());
        QCOMPARE(path, data + "/verimo/history");
    }

    void lineRoundTrip_data() {
        QTest::addColumn<Entry>("e");
        QTest::newRow("plain") << entry("12+3", "15");
        QTest::newRow("control characters") << entry("a\tb\nc\rd\\e\\t", "\\n\t");
        QTest::newRow("Chinese and radians") << Entry{.time = "2000-01-01T00:00:00.000Z",
                                                      .angleMode = "弧度制",
                                                      .expression = "sin(π÷2)×√9",
                                                      .result = "出错"};
        QTest::newRow("empty expression") << entry("", "0");
    }
    void lineRoundTrip() {
        QFETCH(Entry, e);
        const std::string line = encodeLine(e);
        QVERIFY(line.ends_with('\n'));
        QCOMPARE(std::count(line.begin(), line.end(), '\n'), 1);
        QCOMPARE(std::count(line.begin(), line.end(), '\t'), 3);
        const auto back = decodeLine(std::string_view(line).substr(0, line.size() - 1));
        QVERIFY(back);
        QVERIFY(*back == e);
    }

    void notAnEntry_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("three fields") << QByteArray("2026-12-18T22:15:03.123Z\t角度制\t1+1");
        QTest::newRow("five fields") << QByteArray("2026-12-18T22:15:03.123Z\t角度制\t1+1\t2\t");
        QTest::newRow("bad time") << QByteArray("2026-12-18 22:15:03\t角度制\t1+1\t2");
        // Times of the right length whose digits are not all digits.
        QTest::newRow("letter in the time") << QByteArray("2026-12-18T22:1a:03.123Z\t角度制\t1\t2");
        QTest::newRow("space in the year") << QByteArray("20 6-12-18T22:15:03.123Z\t角度制\t1\t2");
        QTest::newRow("separator for a digit")
            << QByteArray("2026-12-18T22:15:03.12:Z\t角度制\t1\t2");
        QTest::newRow("unknown mode") << QByteArray("2026-12-18T22:15:03.123Z\tdeg\t1+1\t2");
        QTest::newRow("unknown escape") << QByteArray("2026-12-18T22:15:03.123Z\t角度制\t1\\x\t2");
        QTest::newRow("lone backslash") << QByteArray("2026-12-18T22:15:03.123Z\t角度制\t1\t2\\");
        QTest::newRow("empty result") << QByteArray("2026-12-18T22:15:03.123Z\t角度制\t1+1\t");
        QTest::newRow("bad UTF-8") << QByteArray("2026-12-18T22:15:03.123Z\t角度制\t\xC0\xAF\t2");
    }
    void notAnEntry() {
        QFETCH(QByteArray, line);
        QVERIFY(!decodeLine(line.toStdString()));
    }

    // The documented form, byte for byte, in the documented place.
    void fileForm() {
        {
            History history(path.toStdString(), true);
            history.record(entry("1\t2\\3\n4\r", "出错"));
        }
        QCOMPARE(fileBytes(),
                 header + "2026-12-18T22:15:03.123Z\t角度制\t1\\t2\\\\3\\n4\\r\t出错\n");
        QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() & QFile::ReadOther,
                 QFile::Permissions());
    }

    void currentTimeIsInTheFileForm() { QVERIFY(decodeLine(currentTime() + "\t角度制\t1\t1")); }

    // A crash in mid-append leaves a last line without its line feed; it is
    // skipped, the rest kept, and the next append is not swallowed by it, nor
    // does it complete the torn line into a wrong entry.
    void tornLastLine_data() {
        QTest::addColumn<int>("cut");
        const int full = int(encodeLine(entry("e-2", "123")).size());
        QTest::newRow("in the time") << 5;
        QTest::newRow("in the expression") << 30 + 3;
        QTest::newRow("in the result") << full - 2;
        QTest::newRow("before the line feed") << full - 1;
    }
    void tornLastLine() {
        QFETCH(int, cut);
        const QByteArray torn =
            QByteArray::fromStdString(encodeLine(entry("e-2", "123"))).left(cut);
        writeBytes(header + lines(0, 2) + torn);
        FileContent read = readFile(path.toStdString());
        QCOMPARE(read.status, FileContent::Status::ok);
        QCOMPARE(expressions(read.entries), (std::vector<std::string>{"e-0", "e-1"}));
        QCOMPARE(read.skippedLines, std::size_t(1));

        {
            History history(path.toStdString(), true);
            history.record(entry("e-3"));
        }
        read = readFile(path.toStdString());
        QCOMPARE(expressions(read.entries), (std::vector<std::string>{"e-0", "e-1", "e-3"}));
        QVERIFY(fileBytes().startsWith(header + lines(0, 2) + torn));
    }

    void tornVersionLineStartsAFreshFile() {
        writeBytes("verimo-hist");
        {
            History history(path.toStdString(), true);
            history.record(entry("e-0"));
        }
        QCOMPARE(fileBytes(), header + lines(0, 1));
    }

    // A file that is not ours is never changed; the history of this run
    // lives in memory, and standard error says why, once.
    void foreignFileLeftAlone_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("other text") << QByteArray("my notes\n1+1=2\n");
        QTest::newRow("later version") << QByteArray("verimo-history 2\nsomething new\n");
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x00\x00",
                                              8);
    }
    void foreignFileLeftAlone() {
        QFETCH(QByteArray, file);
        writeBytes(file);
        QByteArray error;
        QCOMPARE(helper({"append", path, "3", "x"}, &error), QByteArray("3"));
        QCOMPARE(fileBytes(), file);
        QCOMPARE(error.count('\n'), 1);
        QVERIFY2(error.contains(path.toUtf8()) && error.contains("left as it is"), error);

        QCOMPARE(helper({"load", path}, &error), QByteArray("0"));
        QVERIFY2(error.contains("starts empty") && error.contains("left as it is"), error);
        QCOMPARE(fileBytes(), file);
    }

    // Compaction keeps the newest `kept` entries, when the file is read with
    // too many and when appends have made it too long.
    void compactionKeepsTheNewest_data() {
        QTest::addColumn<bool>("readFirst");
        QTest::addColumn<int>("inFile");
        QTest::newRow("on reading") << true << 1200;
        QTest::newRow("while appending") << false << 1250;
    }
    void compactionKeepsTheNewest() {
        QFETCH(bool, readFirst);
        QFETCH(int, inFile);
        writeBytes(header + lines(0, inFile));
        const int end = readFirst ? inFile : inFile + 1; // one past the newest
        {
            History history(path.toStdString(), true);
            if (readFirst) {
                const auto& entries = history.entries();
                QCOMPARE(entries.size(), kept);
                QCOMPARE(entries.front().expression, "e-" + std::to_string(end - 1000));
            } else {
                history.record(entry("e-" + std::to_string(inFile)));
            }
        }
        QCOMPARE(fileBytes(), header + lines(end - 1000, end));
        QVERIFY(!QFile::exists(path + ".new"));
    }

    // Past the limit the file is not rewritten at every result: it is let
    // grow for a while and then compacted at once.
    void appendPastTheLimitDoesNotRewriteAtOnce() {
        writeBytes(header + lines(0, int(kept)));
        {
            History history(path.toStdString(), true);
            history.record(entry("e-" + std::to_string(kept)));
        }
        QCOMPARE(fileBytes(), header + lines(0, int(kept) + 1));
    }

    void removeAndClearRewriteTheFile() {
        writeBytes(header + lines(0, 5));
        History history(path.toStdString(), true);
        history.remove({1, 3});
        QCOMPARE(expressions(history.entries()), (std::vector<std::string>{"e-0", "e-2", "e-4"}));
        history.waitWritten();
        QCOMPARE(fileBytes(), header + lines(0, 1) + lines(2, 3) + lines(4, 5));
        history.clear();
        history.waitWritten();
        QCOMPARE(fileBytes(), header);
        QVERIFY(history.entries().empty());
    }

    void recordingOffWritesNothing() {
        History history(path.toStdString(), false);
        history.record(entry("1+1", "2"));
        history.waitWritten();
        QVERIFY(history.entries().empty());
        QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    }

    // Two programs appending at once: every line whole, none lost.
    void twoProgramsAppend() {
        QProcess a, b;
        a.start(HISTORY_HELPER, {"append", path, "500", "A"});
        b.start(HISTORY_HELPER, {"append", path, "500", "B"});
        QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
        QCOMPARE(a.exitCode() + b.exitCode(), 0);
        const FileContent read = readFile(path.toStdString());
        QCOMPARE(read.skippedLines, std::size_t(0));
        QCOMPARE(read.entries.size(), std::size_t(1000));
        std::vector<std::string> fromA, fromB, expected;
        for (const Entry& e : read.entries)
            (e.expression[0] == 'A' ? fromA : fromB).push_back(e.expression.substr(2));
        for (int i = 0; i < 500; ++i)
            expected.push_back(std::to_string(i));
        QCOMPARE(fromA, expected);
        QCOMPARE(fromB, expected);
        QCOMPARE(fileBytes().count("verimo-history"), 1);
    }

    // A program compacting the file again and again while another appends:
    // no append goes into a file that is being replaced.
    void appendsDuringCompaction() {
        writeBytes(header + lines(0, 10));
        QProcess a, c;
        c.start(HISTORY_HELPER, {"compact", path, "400"});
        a.start(HISTORY_HELPER, {"append", path, "500", "A"});
        QVERIFY(a.waitForFinished(60000) && c.waitForFinished(60000));
        QCOMPARE(a.exitCode() + c.exitCode(), 0);
        const FileContent read = readFile(path.toStdString());
        QCOMPARE(read.entries.size(), std::size_t(510));
        QCOMPARE(read.entries.back().expression, std::string("A-499"));
    }

    // A folder the program may not write: the history works in memory, and
    // standard error says so once. Root, who may write anywhere, runs the
    // helper without that power.
    void readOnlyFolder() {
        const QString folder = QFileInfo(path).path();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
        QStringList before;
        QString program = HISTORY_HELPER;
        if (geteuid() == 0) {
            program = QStringLiteral("setpriv");
            before = {"--bounding-set", "-dac_override,-dac_read_search,-fowner", HISTORY_HELPER};
        }
        QByteArray error;
        QCOMPARE(helper({"append", path, "3", "r"}, &error, program, before), QByteArray("3"));
        QCOMPARE(error.count('\n'), 1);
        QVERIFY2(error.contains("not saved") && error.contains(folder.toUtf8()), error);
        QVERIFY(!QFile::exists(path));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A full disk: in a private mount namespace, a tmpfs of two pages. The
    // history works in memory, standard error says so once, and what reached
    // the file reads back as whole entries.
    void fullDisk() {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString mount = dir.filePath("small");
        QVERIFY(QDir().mkpath(mount));
        const QString file = mount + "/verimo/history";
        const QString script = QStringLiteral("mount -t tmpfs -o size=8k tmpfs '%1' || exit 3; "
                                              "'%2' append '%3' 300 x && '%2' load '%3'")
                                   .arg(mount, HISTORY_HELPER, file);
        QProcess p;
        p.start("unshare", {"-m", "sh", "-c", script});
        QVERIFY(p.waitForFinished(60000));
        if (p.exitCode() == 3)
            QSKIP("no private mount namespace here");
        const QList<QByteArray> counts = p.readAllStandardOutput().trimmed().split('\n');
        const QByteArray error = p.readAllStandardError();
        QCOMPARE(counts.size(), 2);
        QCOMPARE(counts[0], QByteArray("300"));
        QVERIFY2(counts[1].toInt() > 0 && counts[1].toInt() < 300, counts[1]);
        QCOMPARE(error.count('\n'), 1);
        QVERIFY2(error.contains("not saved") && error.contains("No space left"), error);
    }

    // Every entry is flushed to the disk before the writer reports it
    // written: seen in the program's own system calls.
    void everyEntryIsFlushedBeforeItCountsAsWritten() {
        const QString log = dir.filePath("strace.log");
        // LeakSanitizer cannot run under ptrace; a sanitized helper skips it.
        const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
        if (!sanitizer.isEmpty())
            qputenv("ASAN_OPTIONS", sanitizer + ":detect_leaks=0");
        const auto restore = qScopeGuard([&] {
            if (!sanitizer.isEmpty())
                qputenv("ASAN_OPTIONS", sanitizer);
        });
        helper({"-f", "-qq", "-s", "512", "-e", "trace=write,fsync,fdatasync", "-o", log,
                HISTORY_HELPER, "append", path, "3", "S"},
               nullptr, "strace");
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QRegularExpression call(R"(^\d+\s+(\w+)\((\d+))");
        QStringList pending; // file descriptors written to since their last flush
        int entriesWritten = 0;
        bool reported = false;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw);
            const auto m = call.match(line);
            if (!m.hasMatch())
                continue;
            const QString name = m.captured(1), fd = m.captured(2);
            if (name == "write" && line.contains("S-")) {
                ++entriesWritten;
                pending << fd;
            } else if (name == "fsync" || name == "fdatasync") {
                pending.removeAll(fd);
            } else if (name == "write" && fd == "1") {
                QVERIFY2(pending.isEmpty(), "an entry was reported before its flush");
                reported = true;
            }
        }
        QCOMPARE(entriesWritten, 3);
        QVERIFY(reported);
        QVERIFY(pending.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_history_store.moc"
