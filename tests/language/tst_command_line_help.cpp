// The command-line help's layout: the options' descriptions wrapped to the
// terminal's columns and lined up, in any language.

#include "language/command_line_help.h"

#include <QCommandLineParser>
#include <QTest>

namespace {

// Columns a terminal gives text: two for the CJK ideographs, their
// punctuation and the full-width forms, which are all the wide characters
// of the rows below.
int columnsOf(const QString& text) {
    int columns = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // "--solve <表达式>" counts 15: twelve narrow characters and three wide ones at two columns
        // less the three already counted as characters, that is 9 + 6.
        columns += (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFF60) ? 2 : 1;
    }
    return columns;
}

// Wrapping may turn a blank into a line break and add indents, so texts are compared without
// either. The text is taken by value, and the caller's string stays whole.
QString withoutBlanks(QString text) {
    return text.remove(u' ').remove(u'\n');
}

} // namespace

class TestCommandLineHelp : public QObject {
    Q_OBJECT

private slots:
    void wrapping_data() {
        QTest::addColumn<QString>("description");
        QTest::newRow("words") << QStringLiteral(
            "Print the result equals shows for <expression> and quit, without a window or a "
            "display; exit code 1 when the result is empty, and 2 for a wrong command line.");
        QTest::newRow("Chinese, with its marks") << QStringLiteral(
            "打印等号对<表达式>显示的结果后退出，不开窗口，也无需显示器；结果为空时退出码为 "
            "1，命令行有误时为 2。再说一遍：打印等号对<表达式>显示的结果后退出。");
        // There is no place to break it, so it has to be cut. Beside the indent of 20, a line of
        // 79 columns has room for 59, which makes at least three lines.
        QTest::newRow("a word longer than a line") << QString(150, u'x');
        // 90 ideographs take 180 columns. 29 of them fit in the 59 columns left on a line, so at
        // least four lines are needed.
        QTest::newRow("ideographs without a mark") << QString(90, QChar(0x6570));
        QTest::newRow("mixed") << QStringLiteral(
            "与 --solve 同用：三角函数按弧度制计算 (radians)，与 --degrees 只能选一个；"
            "默认按角度制 (degrees) 计算，如同窗口启动时。");
    }
    void wrapping() {
        QFETCH(QString, description);
        // The short option comes first to show that its description is moved out to the column set
        // by the longer one.
        const HelpEntry options[] = {
            {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("帮助")},
            {{QStringLiteral("solve")}, QStringLiteral("表达式"), description},
        };
        const QString help =
            commandLineHelp(QStringLiteral("verimo"), QStringLiteral("说明"), options, nullptr);
        // Blank lines are dropped, which fixes the indexes below: 0 is the usage, 2 the options'
        // heading, 3 the help option, and from 4 on the wrapped description. value() gives an
        // empty string for a line that isn't there.
        const QStringList lines = help.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("用法：verimo [选项]"));
        QCOMPARE(lines.value(2), QStringLiteral("选项："));
        // "  --solve <表达式>" is the longest names: 18 columns, and two more.
        const int indent = 20;
        // "  -h, --help" takes 12 columns, so 8 blanks bring the description to column 20.
        QCOMPARE(lines.value(3), QStringLiteral("  -h, --help") + QString(indent - 12, u' ') +
                                     QStringLiteral("帮助"));
        QString text;
        for (qsizetype i = 4; i < lines.size(); ++i) {
            const QString& line = lines[i];
            QVERIFY2(columnsOf(line) <= 79, qPrintable(line));
            // The first line also carries the option's names, which are cut off by characters, not
            // columns.
            const QString body =
                i == 4 ? line.mid(QStringLiteral("  --solve <表达式>").size()) : line;
            // The part before the trimmed text is the indent: 2 blanks after the names, 20 on the
            // lines that follow. A trailing blank would lengthen the count and fail too.
            QVERIFY2(columnsOf(body.left(body.size() - body.trimmed().size())) ==
                         (i == 4 ? indent - 18 : indent),
                     qPrintable(line));
            // A closing mark belongs to the end of the line before it.
            QVERIFY2(!QStringLiteral("，。、；：！？）").contains(body.trimmed().front()),
                     qPrintable(line));
            text += body;
        }
        // No character may be lost, doubled or moved by the wrapping. If no description was
        // printed, text is empty and this fails.
        QCOMPARE(withoutBlanks(text), withoutBlanks(description));
    }

    void errors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("why");
        // The first argument stands for the program's name, which the parser skips. Both unknown
        // options are reported together, without their dashes.
        QTest::newRow("unknown") << QStringList{"p", "--nope", "-q"}
                                 << QStringLiteral("没有这个选项：nope, q");
        QTest::newRow("no value at the end")
            << QStringList{"p", "--flag", "--solve"} << QStringLiteral("--solve 后面缺少值");
        QTest::newRow("a value for a flag")
            << QStringList{"p", "--flag=1"} << QStringLiteral("--flag 不带值");
        // The option is named with one dash, as it was typed. "-solve" has its value and is no
        // error.
        QTest::newRow("one dash") << QStringList{"p", "-flag=on", "-solve", "1"}
                                  << QStringLiteral("-flag 不带值");
    }
    void errors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, why);
        const HelpEntry options[] = {
            {{QStringLiteral("solve")}, QStringLiteral("表达式"), QStringLiteral("算")},
            {{QStringLiteral("flag")}, {}, QStringLiteral("旗")},
        };
        QCommandLineParser parser;
        // Otherwise "-flag=on" would be read as a group of one-letter options.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // The parser is built from the same table that commandLineError gets. An option with an
        // empty value name is a flag, and one with a value name needs a value.
        for (const HelpEntry& option : options)
            parser.addOption(
                QCommandLineOption(option.names, option.description, option.valueName));
        QVERIFY(!parser.parse(arguments));
        QCOMPARE(commandLineError(parser, arguments, options, nullptr), why);
    }
};

// Only text is handled, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestCommandLineHelp)
#include "tst_command_line_help.moc"
