#pragma once
// The language of the texts the user reads. The program's own texts are
// Simplified Chinese; a catalogue of Qt Linguist (translations/) gives them
// in Traditional Chinese and in English. The language follows the desktop's
// list of languages, unless the setting 界面语言 names one.
//
// The engine and the history file always hold the engine's own text: its
// error result is "出错" whatever the language. The display shows that word
// in the language of the window, and gives it back before a calculation.

#include <QString>
#include <QStringList>

#include <string_view>

enum class Language {
    Design,             // Simplified Chinese, the source texts: no catalogue
    TraditionalChinese, // verimo_zh_TW
    English,            // verimo_en
};

// The language for the desktop's list of languages, most wanted first, as
// QLocale::uiLanguages() gives it ("zh-TW", "zh-Hant-TW", "en-US", "C").
// "C", "POSIX", an empty list and every Chinese that is not Traditional give
// the design's texts. A language without a catalogue is passed over; a list
// that names no language with one ends in English.
Language languageFor(const QStringList& uiLanguages);

// The setting 界面语言 ("自动", "简体中文", "繁體中文" or "English") over the
// desktop's list: "自动" (and any other text) follows the desktop.
Language chooseLanguage(std::string_view setting, const QStringList& uiLanguages);

// The catalogue's name ("verimo_zh_TW"); empty for the design's texts.
QString catalogueName(Language language);

// Installs the language's catalogue on the application: the first
// catalogueName(language).qm found in dirs. The design's language loads
// nothing. Returns false when no catalogue was found; the program then keeps
// the design's texts.
bool installTranslation(Language language, const QStringList& dirs);

// The folders searched for catalogues: translations/ beside the build's bin/
// folder, then the installed one.
QStringList translationDirs();

// The engine's error result as the display shows it, in the window's
// language, and the display's text as the engine reads it: the shown word
// for the error becomes the engine's own again.
QString shownText(const QString& engineText);
QString engineText(const QString& shownText);
