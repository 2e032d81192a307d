#include "language/language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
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

// One entry of the desktop's list in BCP 47 form, lower case, with a
// Traditional Chinese tag as "zh-hant-..." and any other Chinese as "zh";
// empty for the design's texts ("C", "POSIX"). POSIX forms ("zh_TW.UTF-8")
// are read too.
QString normalTag(QString tag) {
    tag = tag.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    tag = tag.toLower();
    const QStringList parts = tag.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts[0] == QLatin1String("c") || parts[0] == QLatin1String("posix"))
        return {};
    if (parts[0] != QLatin1String("zh"))
        return tag;
    // The script decides where it is given; else the region that writes
    // Traditional characters.
    static const QStringList traditional = {QStringLiteral("hant"), QStringLiteral("tw"),
                                            QStringLiteral("hk"), QStringLiteral("mo")};
    for (const QString& part : parts.mid(1)) {
        if (part == QLatin1String("hans"))
            return QStringLiteral("zh");
        if (traditional.contains(part))
            return QStringLiteral("zh-hant");
    }
    return QStringLiteral("zh");
}

// The catalogue installCatalogue last installed, while its translator lives,
// and the language of its pictures.
struct Installed {
    QPointer<QTranslator> translator;
    QString pictures;
};
Installed& installed() {
    static Installed last;
    return last;
}

} // namespace

QString catalogueFor(const QStringList& uiLanguages) {
    for (const QString& entry : uiLanguages) {
        const QString tag = normalTag(entry);
        if (tag.isEmpty() || tag == QLatin1String("zh"))
            return {};
        for (const CatalogueRow& row : catalogueRows) {
            const QString answered = QString::fromUtf8(row.tag).toLower();
            if (tag == answered || tag.startsWith(answered + QLatin1Char('-')))
                return QString::fromUtf8(row.catalogue);
        }
    }
    return uiLanguages.isEmpty() ? QString() : QStringLiteral("verimo_en");
}

QString chooseCatalogue(std::string_view setting, const QStringList& uiLanguages) {
    if (setting == "简体中文")
        return {};
    for (const CatalogueRow& row : catalogueRows)
        if (setting == row.setting)
            return QString::fromUtf8(row.catalogue);
    return catalogueFor(uiLanguages);
}

QString chooseCatalogue(std::string_view setting) {
    return chooseCatalogue(setting, QLocale::system().uiLanguages());
}

QString catalogueText(const QTranslator* catalogue, const char* context, const char* text) {
    if (catalogue) {
        if (QString shown = catalogue->translate(context, text); !shown.isEmpty())
            return shown;
    }
    return QString::fromUtf8(text);
}

QString windowCatalogue(const QString& catalogue) {
    return catalogue.isEmpty() ? QString::fromLatin1(designQtTexts) : catalogue;
}

QString pictureLanguage() {
    return installed().translator ? installed().pictures : QString();
}

QStringList translationDirs() {
    const QString installed = QStringLiteral(VERIMO_TRANSLATIONS_DIR);
    // Before the application object exists (the command line) only Linux
    // names the running program, by /proc/self/exe; elsewhere the program's
    // folder is not known yet, and only the installed catalogues are found.
    QString programDir;
    if (QCoreApplication::instance())
        programDir = QCoreApplication::applicationDirPath();
#ifdef __linux__
    else
        programDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#endif
    if (programDir.isEmpty())
        return {installed};
    return {programDir + QStringLiteral("/../translations"), installed};
}

bool loadCatalogue(QTranslator& translator, const QString& catalogue, const QStringList& dirs) {
    if (catalogue.isEmpty())
        return false;
    for (const QString& dir : dirs)
        if (translator.load(catalogue, dir))
            return true;
    return false;
}

QTranslator* installCatalogue(const QString& catalogue, const QStringList& dirs) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!loadCatalogue(*translator, catalogue, dirs)) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    // A catalogue without a row of its own (Qt's words for the design's
    // texts) shows the design's pictures.
    installed() = {translator, QString()};
    for (const CatalogueRow& row : catalogueRows)
        if (catalogue == QLatin1String(row.catalogue))
            installed().pictures = QString::fromUtf8(row.pictures);
    return translator;
}

QString shownText(const QString& engineText) {
    const QString shown = shownError();
    if (shown == engineError())
        return engineText;
    QString text = engineText;
    return text.replace(engineError(), shown);
}
