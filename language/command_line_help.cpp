#include "language/command_line_help.h"

#include "language/language.h"

#include <QCommandLineParser>
#include <QTranslator>

#include <algorithm>

namespace {

// The help is laid out for a terminal of this many columns, as Qt's is.
constexpr int helpColumns = 79;

// The characters a terminal draws two columns wide: the East Asian wide and
// full-width ranges (Unicode's East Asian Width) that the program's
// languages use.
struct WideRange {
    char16_t first;
    char16_t last;
};
constexpr WideRange wideRanges[] = {
    {0x1100, 0x115F}, // Hangul initial consonants
    {0x2E80, 0x303E}, // CJK radicals, ideographic description, CJK punctuation
    {0x3041, 0x33FF}, // kana, bopomofo, CJK strokes and compatibility
    {0x3400, 0x4DBF}, // CJK ideographs, extension A
    {0x4E00, 0x9FFF}, // CJK ideographs
    {0xA000, 0xA4CF}, // Yi
    {0xAC00, 0xD7A3}, // Hangul syllables
    {0xF900, 0xFAFF}, // CJK compatibility ideographs
    {0xFE30, 0xFE4F}, // CJK compatibility forms
    {0xFF00, 0xFF60}, // full-width forms
    {0xFFE0, 0xFFE6}, // full-width signs
};

// Marks that close a phrase: a line never starts with one.
constexpr char16_t closingMarks[] = u"，。、；：！？）」』》";

int columnsOf(QChar c) {
    const char16_t u = c.unicode();
    return std::any_of(std::begin(wideRanges), std::end(wideRanges),
                       [u](const WideRange& r) { return u >= r.first && u <= r.last; })
               ? 2
               : 1;
}

int columnsOf(const QString& text) {
    int columns = 0;
    for (const QChar c : text)
        columns += columnsOf(c);
    return columns;
}

bool isClosingMark(QChar c) {
    return std::u16string_view(closingMarks).find(c.unicode()) != std::u16string_view::npos;
}

// text in lines of at most width columns: broken after a space (which goes),
// or next to a wide character, where Chinese breaks its lines, but never
// before a closing mark; a word longer than a line is cut.
QStringList wrapped(const QString& text, int width) {
    QStringList lines;
    QString line;
    int lineColumns = 0;
    qsizetype breakAt = -1;        // the last place where line may end
    qsizetype beforeLastWide = -1; // the place before its last wide character
    for (const QChar c : text) {
        const int columns = columnsOf(c);
        const bool closing = isClosingMark(c);
        if (c != u' ' && lineColumns + columns > width && !line.isEmpty()) {
            qsizetype end = closing ? beforeLastWide : breakAt;
            if (end <= 0)
                end = line.size();
            lines << line.left(end).trimmed();
            line = line.mid(end).trimmed();
            lineColumns = columnsOf(line);
            breakAt = beforeLastWide = -1;
        }
        if (columns == 2 && !closing && !line.isEmpty())
            breakAt = beforeLastWide = line.size();
        line += c;
        lineColumns += columns;
        if (c == u' ' || columns == 2)
            breakAt = line.size();
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

// "-h, --help" or "--solve <表达式>".
QString namesOf(const HelpEntry& entry) {
    QStringList names;
    for (const QString& name : entry.names)
        names << QString(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString shown = names.join(QStringLiteral(", "));
    if (!entry.valueName.isEmpty())
        shown += QStringLiteral(" <") + entry.valueName + u'>';
    return shown;
}

const HelpEntry* entryNamed(std::span<const HelpEntry> options, const QString& name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&name](const HelpEntry& e) { return e.names.contains(name); });
    return found == options.end() ? nullptr : &*found;
}

// A text of the help's own (the context "CommandLineHelp").
QString helpText(const QTranslator* catalogue, const char* text) {
    return catalogueText(catalogue, "CommandLineHelp", text);
}

} // namespace

HelpEntry helpOption(const QTranslator* catalogue) {
    return {{QStringLiteral("h"), QStringLiteral("help")},
            {},
            helpText(catalogue, QT_TRANSLATE_NOOP("CommandLineHelp", "显示这份帮助后退出。"))};
}

QString commandLineHelp(const QString& program, const QString& description,
                        std::span<const HelpEntry> options, const QTranslator* catalogue) {
    //: The first line of --help; %1 is the program's name.
    QString help =
        helpText(catalogue, QT_TRANSLATE_NOOP("CommandLineHelp", "用法：%1 [选项]")).arg(program) +
        u'\n' + description + QStringLiteral("\n\n") +
        //: The heading of the options' list in --help.
        helpText(catalogue, QT_TRANSLATE_NOOP("CommandLineHelp", "选项：")) + u'\n';
    int nameColumns = 0;
    for (const HelpEntry& entry : options)
        nameColumns = std::max(nameColumns, columnsOf(namesOf(entry)));
    const int indent = 2 + nameColumns + 2;
    const int width = std::max(helpColumns - indent, 20);
    for (const HelpEntry& entry : options) {
        const QString names = namesOf(entry);
        QString lead = QStringLiteral("  ") + names + QString(indent - 2 - columnsOf(names), u' ');
        for (const QString& line : wrapped(entry.description, width)) {
            help += lead + line + u'\n';
            lead = QString(indent, u' ');
        }
    }
    return help;
}

QString commandLineError(const QCommandLineParser& parser, const QStringList& arguments,
                         std::span<const HelpEntry> options, const QTranslator* catalogue) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        //: On standard error: the command line names options the program
        //: does not have. %1 is their names.
        return helpText(catalogue, QT_TRANSLATE_NOOP("CommandLineHelp", "没有这个选项：%1"))
            .arg(unknown.join(QStringLiteral(", ")));
    }
    // The first argument (the program) is not an option, nor is anything
    // after "--".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--"))
            break;
        if (!argument.startsWith(u'-'))
            continue;
        QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const bool valueGiven = name.contains(u'=');
        name = name.section(u'=', 0, 0);
        const HelpEntry* entry = entryNamed(options, name);
        if (!entry)
            continue;
        if (!entry->valueName.isEmpty() && !valueGiven && i + 1 == arguments.size()) {
            //: On standard error: an option that takes a value ends the
            //: command line. %1 is the option as typed.
            return helpText(catalogue, QT_TRANSLATE_NOOP("CommandLineHelp", "%1 后面缺少值"))
                .arg(argument);
        }
        if (entry->valueName.isEmpty() && valueGiven) {
            //: On standard error: a value was given to an option that takes
            //: none. %1 is the option's name.
            return helpText(catalogue, QT_TRANSLATE_NOOP("CommandLineHelp", "%1 不带值"))
                .arg(argument.section(u'=', 0, 0));
        }
    }
    return parser.errorText();
}
