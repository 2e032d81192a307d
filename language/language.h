#pragma once
// The language of the texts the user reads. The program's own texts are
// Simplified Chinese; the catalogues of Qt Linguist (translations/) give them
// in other languages. The language follows the desktop's list of languages,
// unless the setting 界面语言 names one.
//
// The engine and the history file always hold the engine's own text: its
// error result is "出错" whatever the language. The display shows that word
// in the language of the window.

#include <QString>
#include <QStringList>

#include <string_view>

class QTranslator;

// A language with a catalogue: the word of the setting 界面语言 that chooses
// it, the catalogue's name, the name the skin gives the language of its
// pictures with words, and the language tag it answers on the desktop's
// list (a tag answers when it is this one or starts with it and "-"). A
// Chinese tag counts as "zh-Hant" when it names the Traditional script or
// Taiwan, Hong Kong or Macao, and as the design's language otherwise.
struct CatalogueRow {
    const char* setting;
    const char* catalogue;
    const char* pictures;
    const char* tag;
};
inline constexpr CatalogueRow catalogueRows[] = {
    {"繁體中文", "verimo_zh_TW", "zh_TW", "zh-Hant"},
    {"English", "verimo_en", "en", "en"},
};

// The catalogue for the desktop's list of languages, most wanted first, as
// QLocale::uiLanguages() gives it ("zh-TW", "zh-Hant-TW", "en-US", "C"); empty
// for the design's texts. "C", "POSIX", an empty list and every Chinese that
// is not Traditional give the design's texts. A language without a catalogue
// is passed over; a list that names no language with one ends in English.
QString catalogueFor(const QStringList& uiLanguages);

// The setting 界面语言 over the desktop's list: "简体中文" is the design's
// texts, a row's word its catalogue, and "自动" (or any other text) follows
// the desktop.
QString chooseCatalogue(std::string_view setting, const QStringList& uiLanguages);
// The same on this desktop: over QLocale::system().uiLanguages().
QString chooseCatalogue(std::string_view setting);

// Installs the catalogue on the application: the first catalogue.qm found in
// dirs. Returns the translator, which the application owns (deleting it takes
// the catalogue away again), or nullptr when nothing was installed: for the
// design's texts (an empty name), which load nothing, and when no such file
// was found, where the texts stay the design's.
QTranslator* installCatalogue(const QString& catalogue, const QStringList& dirs);

// The catalogue of Qt's own texts that the window shows (its message boxes'
// buttons, the edit boxes' context menu) in the design's language, which
// has no catalogue of the program's texts: the window installs it in their
// place. The other languages' catalogues carry those texts themselves.
inline constexpr char designQtTexts[] = "verimo_qt_zh_CN";

// The catalogue the window installs for chooseCatalogue's answer: that
// catalogue, or designQtTexts for the design's texts (an empty name).
QString windowCatalogue(const QString& catalogue);

// Loads the catalogue into translator from the first of dirs that has it,
// without installing it: for texts shown before the application object
// exists. False for the design's texts (an empty name) and when none was
// found.
bool loadCatalogue(QTranslator& translator, const QString& catalogue, const QStringList& dirs);

// A text of context in catalogue's language, for texts shown without an
// installed catalogue (before the application object exists): the source
// text itself without a catalogue, or when the catalogue lacks it.
QString catalogueText(const QTranslator* catalogue, const char* context, const char* text);

// The language of the pictures with words (skin::localisedPicture) for the
// catalogue installCatalogue last installed, while its translator lives: ""
// while the design's texts are shown.
QString pictureLanguage();

// The folders searched for catalogues: translations/ beside the program's
// folder (the build's bin/), then the installed one. Before the application
// object exists the program's folder is known on Linux only; elsewhere the
// installed folder alone is searched then.
QStringList translationDirs();

// A text of the engine (a result, or an expression of the history) as the
// display shows it: the engine's error result in the window's language.
QString shownText(const QString& engineText);
