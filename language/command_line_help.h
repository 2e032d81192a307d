#pragma once
// The help and the errors of a program's command line, in the window's
// language. QCommandLineParser writes its headings, its own help and version
// options and its errors in English whatever the language; the programs
// still parse with it, but make these texts here from their own list of
// options, so that every line is in the catalogue's language, or in the
// program's own Chinese without one.

#include <QString>
#include <QStringList>

#include <span>

class QCommandLineParser;
class QTranslator;

// One option as the help lists it: its names without dashes (a one-letter
// name is a short one), the name of its value (empty for an option without
// one) and what it does, already in the help's language.
struct HelpEntry {
    QStringList names;
    QString valueName;
    QString description;
};

// -h, --help, which every program has.
HelpEntry helpOption(const QTranslator* catalogue);

// The whole help: the usage line, the description and the options, each
// option's description wrapped to the terminal's usual 80 columns (a wide
// character, as Chinese ones are, takes two).
QString commandLineHelp(const QString& program, const QString& description,
                        std::span<const HelpEntry> options, const QTranslator* catalogue);

// Why parser refused arguments (the program's name first): an unknown
// option, an option without its value, or a value given to an option that
// takes none. Any other refusal is told in the parser's own words.
QString commandLineError(const QCommandLineParser& parser, const QStringList& arguments,
                         std::span<const HelpEntry> options, const QTranslator* catalogue);
