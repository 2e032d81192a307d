#include "ui/language.h"

#include <QCoreApplication>
#include <QTranslator>

#ifndef VERIMO_TRANSLATIONS_DIR
#define VERIMO_TRANSLATIONS_DIR "/usr/share/verimo/translations"
#endif

namespace {

// The engine writes this text for a result in exponent form.
QString engineError() {
    return QStringLiteral("出错");
}

QString shownError() {
    //: The display's word for a result too large or too small to show (the
    //: calculator shows no exponent form). Short: it stands alone in the
    //: display, and the keys may continue it like a number.
    return QCoreApplication::translate("Display", "出错");
}

enum class Verdict { PassOver, Design, TraditionalChinese, English };

// What one entry of the desktop's list says, in its BCP 47 or POSIX form
// ("zh-Hant-TW", "zh_TW.UTF-8", "en").
Verdict verdictOf(QString tag) {
    tag = tag.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QStringList parts = tag.toLower().split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts[0] == QLatin1String("c") || parts[0] == QLatin1String("posix"))
        return Verdict::Design;
    if (parts[0] == QLatin1String("en"))
        return Verdict::English;
    if (parts[0] != QLatin1String("zh"))
        return Verdict::PassOver;
    // The script decides where it is given; else the region that writes
    // Traditional characters.
    for (const QString& part : parts.mid(1)) {
        if (part == QLatin1String("hant"))
            return Verdict::TraditionalChinese;
        if (part == QLatin1String("hans"))
            return Verdict::Design;
    }
    static const QStringList traditionalRegions = {QStringLiteral("tw"), QStringLiteral("hk"),
                                                   QStringLiteral("mo")};
    for (const QString& part : parts.mid(1))
        if (traditionalRegions.contains(part))
            return Verdict::TraditionalChinese;
    return Verdict::Design;
}

} // namespace

Language languageFor(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty())
        return Language::Design;
    for (const QString& tag : uiLanguages) {
        switch (verdictOf(tag)) {
        case Verdict::PassOver:
            continue;
        case Verdict::Design:
            return Language::Design;
        case Verdict::TraditionalChinese:
            return Language::TraditionalChinese;
        case Verdict::English:
            return Language::English;
        }
    }
    return Language::English;
}

Language chooseLanguage(std::string_view setting, const QStringList& uiLanguages) {
    if (setting == "简体中文")
        return Language::Design;
    if (setting == "繁體中文")
        return Language::TraditionalChinese;
    if (setting == "English")
        return Language::English;
    return languageFor(uiLanguages);
}

QString catalogueName(Language language) {
    switch (language) {
    case Language::Design:
        break;
    case Language::TraditionalChinese:
        return QStringLiteral("verimo_zh_TW");
    case Language::English:
        return QStringLiteral("verimo_en");
    }
    return {};
}

QStringList translationDirs() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/../translations"),
            QStringLiteral(VERIMO_TRANSLATIONS_DIR)};
}

bool installTranslation(Language language, const QStringList& dirs) {
    const QString name = catalogueName(language);
    if (name.isEmpty())
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& dir : dirs) {
        if (translator->load(name, dir)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

QString shownText(const QString& engineText) {
    const QString shown = shownError();
    if (shown == engineError())
        return engineText;
    QString text = engineText;
    return text.replace(engineError(), shown);
}

QString engineText(const QString& shownText) {
    const QString shown = shownError();
    if (shown == engineError())
        return shownText;
    QString text = shownText;
    return text.replace(shown, engineError());
}
