// The state file with real files in a private folder: its form, what a
// foreign, torn or unreadable file gives, that a foreign file is never
// written, a folder the program may not write and a full disk (state_helper
// in a process of its own), and the order of the atomic replacement as the
// system calls show it.

#include "state/files.h"
#include "state/state.h"
#include "tests/support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace verimo::state;

Q_DECLARE_METATYPE(verimo::state::Loaded::Status)

class TestState : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

    QByteArray fileBytes() const { return bytesOfFile(path); }
    void writeBytes(const QByteArray& bytes) const { writeFileBytes(path, bytes); }
    // What is in the state's folder besides the file: a temporary file left
    // behind would show here.
    QStringList leftovers() const {
        QStringList names = QDir(QFileInfo(path).path()).entryList(QDir::Files);
        names.removeAll(QStringLiteral("state"));
        return names;
    }
    static QByteArray run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000))
            qFatal("%s did not end", qPrintable(program));
        return p.readAllStandardOutput().trimmed() + p.readAllStandardError().trimmed();
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        path = dir.filePath(QStringLiteral("verimo/state"));
        QDir(dir.filePath(QStringLiteral("verimo"))).removeRecursively();
    }

    void fileForm_data() {
        QTest::addColumn<bool>("onTop");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("on top") << true << QByteArray("verimo-state 1\n窗口置顶 = 开\n");
        QTest::newRow("not on top") << false << QByteArray("verimo-state 1\n窗口置顶 = 关\n");
    }
    void fileForm() {
        QFETCH(bool, onTop);
        QFETCH(QByteArray, text);
        StateFile file(path.toStdString());
        QCOMPARE(file.load(), State{});
        QCOMPARE(file.loaded().status, Loaded::Status::Missing);
        std::string error;
        QVERIFY(file.save({.keepOnTop = onTop}, &error));
        QCOMPARE(fileBytes(), text);
        // Private to the user, and nothing left beside it.
        QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFileDevice::Permissions{});
        QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() & 0x0077,
                 QFileDevice::Permissions{});
        QCOMPARE(leftovers(), QStringList());

        StateFile again(path.toStdString());
        QCOMPARE(again.load().keepOnTop, onTop);
        QCOMPARE(again.loaded().status, Loaded::Status::Ok);
    }

    // Lines of other keys (a later release of the same format) are skipped,
    // spaces around "=" do not matter.
    void otherKeysSkipped() {
        const Loaded m = parse("verimo-state 1\n颜色 = 红\n  窗口置顶=开 \n");
        QCOMPARE(m.status, Loaded::Status::Ok);
        QVERIFY(m.state.keepOnTop);
    }

    // What a file that is not whole, or not ours, gives: the defaults. A
    // foreign file is never written; a torn one is replaced by the next save.
    void faultyFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Loaded::Status>("status");
        QTest::newRow("empty") << QByteArray() << Loaded::Status::Torn;
        QTest::newRow("in the version line") << QByteArray("verimo-st") << Loaded::Status::Torn;
        QTest::newRow("version line only, no line feed")
            << QByteArray("verimo-state 1") << Loaded::Status::Torn;
        QTest::newRow("in the key") << QByteArray("verimo-state 1\n窗口") << Loaded::Status::Torn;
        QTest::newRow("no line feed")
            << QByteArray("verimo-state 1\n窗口置顶 = 开") << Loaded::Status::Torn;
        QTest::newRow("cut value")
            << QByteArray("verimo-state 1\n窗口置顶 = \xe5\n") << Loaded::Status::Torn;
        QTest::newRow("other text")
            << QByteArray("my notes\n窗口置顶 = 开\n") << Loaded::Status::Foreign;
        QTest::newRow("later version")
            << QByteArray("verimo-state 2\n窗口置顶 = 开\n") << Loaded::Status::Foreign;
        QTest::newRow("the history's file")
            << QByteArray("verimo-history 1\n") << Loaded::Status::Foreign;
        QTest::newRow("binary") << QByteArray("\x7f"
                                              "ELF\x02\x01\x00\x00",
                                              8)
                                << Loaded::Status::Foreign;
    }
    void faultyFile() {
        QFETCH(QByteArray, text);
        QFETCH(Loaded::Status, status);
        writeBytes(text);
        StateFile file(path.toStdString());
        QCOMPARE(file.load(), State{});
        QCOMPARE(file.loaded().status, status);
        std::string error;
        const bool saved = file.save({.keepOnTop = true}, &error);
        if (status == Loaded::Status::Foreign) {
            QVERIFY(!saved);
            QCOMPARE(fileBytes(), text);
        } else {
            QVERIFY2(saved, error.c_str());
            QCOMPARE(fileBytes(), QByteArray("verimo-state 1\n窗口置顶 = 开\n"));
        }
        QCOMPARE(leftovers(), QStringList());
    }

    // A file that turns foreign while the program runs is not written either.
    void fileTurnedForeignIsNotWritten() {
        StateFile file(path.toStdString());
        file.load();
        const QByteArray mine("someone else's\n");
        writeBytes(mine);
        std::string error;
        QVERIFY(!file.save({.keepOnTop = true}, &error));
        QCOMPARE(fileBytes(), mine);
    }

    // A file the program may not read: the defaults, and it stays as it is.
    // Root, who reads every file, runs the helper without that power.
    void unreadableFile() {
        const QByteArray text("verimo-state 1\n窗口置顶 = 开\n");
        writeBytes(text);
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QString program = STATE_HELPER;
        QStringList before;
        if (geteuid() == 0) {
            program = QStringLiteral("setpriv");
            before = {"--bounding-set", "-dac_override,-dac_read_search,-fowner", STATE_HELPER};
        }
        QCOMPARE(run(program, before + QStringList{"load", path}), QByteArray("unreadable 关"));
        const QByteArray out = run(program, before + QStringList{"save", path, "关"});
        QVERIFY2(out.startsWith("not saved") && out.contains("Permission denied"), out);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(fileBytes(), text);
    }

    // A folder the program may not write: nothing is saved, and it says
    // why. Root, who may write anywhere, runs the helper without that power.
    void readOnlyFolder() {
        const QString folder = QFileInfo(path).path();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QString program = STATE_HELPER;
        QStringList before;
        if (geteuid() == 0) {
            program = QStringLiteral("setpriv");
            before = {"--bounding-set", "-dac_override,-dac_read_search,-fowner", STATE_HELPER};
        }
        const QByteArray out = run(program, before + QStringList{"save", path, "开"});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(out.startsWith("not saved") && out.contains("Permission denied"), out);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(leftovers(), QStringList());
    }

    // A full disk: in a private mount namespace, a tmpfs of two pages, filled
    // up after a first save. The second save fails, the first one's file
    // stays whole, and no temporary file is left.
    void fullDisk() {
        if (geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString mount = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(mount));
        const QString file = mount + "/verimo/state";
        const QString script =
            QStringLiteral("mount -t tmpfs -o size=8k tmpfs '%1' || exit 3; "
                           "'%2' save '%3' 开; dd if=/dev/zero of='%1/fill' bs=1k 2>/dev/null; "
                           "'%2' save '%3' 关; '%2' load '%3'; ls -A '%1/verimo'")
                .arg(mount, STATE_HELPER, file);
        QProcess p;
        p.start("unshare", {"-m", "sh", "-c", script});
        QVERIFY(p.waitForFinished(60000));
        if (p.exitCode() == 3)
            QSKIP("no private mount namespace here");
        const QList<QByteArray> lines = p.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QByteArray("saved"));
        QVERIFY2(lines[1].startsWith("not saved") && lines[1].contains("No space left"), lines[1]);
        QCOMPARE(lines[2], QByteArray("ok 开"));
        QCOMPARE(lines[3], QByteArray("state"));
    }

    // The replacement in the program's own system calls: the new file is
    // written and flushed under its temporary name, then renamed over the
    // file, then the folder is flushed.
    void replacementIsAtomic() {
        const QString log = dir.filePath(QStringLiteral("strace.log"));
        QProcess p;
        // LeakSanitizer cannot run under ptrace; a sanitized helper skips it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (env.contains("ASAN_OPTIONS"))
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":detect_leaks=0");
        p.setProcessEnvironment(env);
        p.start("strace", {"-o", log, "-e", "trace=openat,write,fsync,rename,close", STATE_HELPER,
                           "save", path, "开"});
        QVERIFY(p.waitForFinished(60000));
        if (p.exitCode() != 0 && !QFile::exists(log))
            QSKIP("strace cannot trace here");
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("saved"));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString calls = QString::fromUtf8(f.readAll());
        const QString temp = QRegularExpression::escape(path) + "\\.\\d+\\.new";
        const QRegularExpression order(
            "openat\\([^\\n]*\"" + temp +
            "\"[^\\n]*= (\\d+)\\n(?:.*\\n)*?write\\(\\1, \"verimo-state 1"
            "(?:.*\\n)*?fsync\\(\\1\\)(?:.*\\n)*?rename\\(\"" +
            temp + "\", \"" + QRegularExpression::escape(path) +
            "\"\\)(?:.*\\n)*?openat\\([^\\n]*\"" +
            QRegularExpression::escape(QFileInfo(path).path()) +
            "\", O_RDONLY\\|O_CLOEXEC\\|O_DIRECTORY\\) = (\\d+)\\n(?:.*\\n)*?fsync\\(\\2\\)");
        QVERIFY2(order.match(calls).hasMatch(), qPrintable(calls));
    }

    void defaultPathFollowsXdg() {
        const QByteArray saved = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/somewhere/state");
        QCOMPARE(QString::fromStdString(defaultPath()),
                 QStringLiteral("/somewhere/state/verimo/state"));
        qputenv("XDG_STATE_HOME", "relative/path");
        QCOMPARE(QString::fromStdString(defaultPath()),
                 qEnvironmentVariable("HOME") + "/.local/state/verimo/state");
        qputenv("XDG_STATE_HOME", saved);
    }
};

QTEST_GUILESS_MAIN(TestState)
#include "tst_state.moc"
