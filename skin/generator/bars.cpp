// The two panel-switch bars that rise from behind the bottom bezel. Each
// shows a round badge and the name of the panel it switches to; the mouse
// over it turns it yellow and orange. The words are drawn in every
// language the window is shown in.

#include "artwork.h"
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

namespace {

enum class Badge { Digits, Pi };

struct BarLook {
    QColor top, bottom, edge, badgeLight, badgeDark, badgeRing, badgeInk, text;
};

const BarLook dark{QColor(70, 72, 78),    QColor(26, 27, 30),    QColor(128, 131, 138),
                   QColor(206, 208, 212), QColor(138, 140, 146), QColor(84, 86, 92),
                   QColor(44, 45, 50),    QColor(236, 236, 238)};
const BarLook lit{QColor(255, 226, 72),  QColor(255, 146, 16), QColor(255, 244, 176),
                  QColor(255, 170, 60),  QColor(236, 112, 0),  QColor(196, 84, 0),
                  QColor(255, 255, 255), QColor(92, 44, 0)};

// Only the columns between the bezels and the upper 60 rows show when the
// bar is raised: the 288 columns of the screen, centred on the phone's
// middle. The badge and the name are centred on them; centreX is the
// phone's middle in the bar's own pixels.
constexpr qreal shownWidth = 288;
constexpr qreal shownHeight = 60;
// What the badge and the name keep clear of the bezels on either side.
constexpr qreal sideMargin = 12;

// The words of the bars in one language, and a face that has all their
// characters (barPictures checks it has). Traditional Chinese is drawn in
// the design's face, which has its characters too; English in the Latin
// face of the badges. The words are centred as the design's are, and must
// fit between the bezels as well (drawBar checks).
struct BarWords {
    QString language; // "" for the design's
    QString basic, advanced;
    QString family;
    qreal pixelSize;
};

const BarWords barWords[] = {
    {QString(), QStringLiteral("基本面板"), QStringLiteral("高级面板"), chineseFamily, 22},
    // Taiwan's usual words: 進階 for advanced.
    {QStringLiteral("zh_TW"), QStringLiteral("基本面板"), QStringLiteral("進階面板"), chineseFamily,
     22},
    {QStringLiteral("en"), QStringLiteral("Basic"), QStringLiteral("Advanced"), latinFamily, 22},
};

const BarWords& wordsOf(const QString& language) {
    for (const BarWords& words : barWords)
        if (words.language == language)
            return words;
    std::fprintf(stderr, "skin_generator: no bar words in the language \"%s\"\n",
                 qPrintable(language));
    std::exit(2);
}

QImage drawBar(QSize size, qreal scale, qreal centreX, Badge badge, const QString& name,
               const Typeface& type, const BarLook& look) {
    Canvas c(size, scale, look.bottom);
    QPainter p;
    beginPainting(p, c);
    QLinearGradient ground(0, 0, 0, 60);
    ground.setColorAt(0, look.top);
    ground.setColorAt(1, look.bottom);
    p.fillRect(QRectF(0, 0, size.width(), size.height()), ground);
    p.fillRect(QRectF(0, 0, size.width(), 1), look.edge);
    p.fillRect(QRectF(0, 1, size.width(), 1), QColor(255, 255, 255, 40));

    const QPainterPath label = textPath(name, type);
    const qreal badgeSize = 40;
    const qreal gap = 12;
    const qreal width = badgeSize + gap + label.boundingRect().width();
    const qreal left = std::round(centreX - width / 2);
    const QPointF middle(left + badgeSize / 2, 30.5);

    QRadialGradient disc(middle + QPointF(-6, -8), badgeSize * 0.7);
    disc.setColorAt(0, look.badgeLight);
    disc.setColorAt(1, look.badgeDark);
    p.setPen(QPen(look.badgeRing, 1.2));
    p.setBrush(disc);
    p.drawEllipse(middle, badgeSize / 2 - 0.6, badgeSize / 2 - 0.6);
    if (badge == Badge::Digits) {
        const Typeface digits = typeface(latinFamily, 11, QFont::Bold);
        const char* const texts[4] = {"1", "2", "3", "4"};
        for (int i = 0; i < 4; ++i) {
            const QPointF at = middle + QPointF(i % 2 ? 6.5 : -6.5, i / 2 ? 6.5 : -6.5);
            p.fillPath(centredText(QString::fromLatin1(texts[i]), digits, at), look.badgeInk);
        }
    } else {
        p.fillPath(centredText(QStringLiteral("π"), typeface(latinFamily, 24), middle),
                   look.badgeInk);
    }
    const qreal textLeft = left + badgeSize + gap - label.boundingRect().left();
    const QPainterPath placed = label.translated(textLeft, middle.y() + type.capHeight() / 2 - 1);
    p.fillPath(placed, look.text);

    // Longer words than the design's must still fit between the bezels.
    const QRectF shown(centreX - shownWidth / 2 + sideMargin, 0, shownWidth - 2 * sideMargin,
                       shownHeight);
    const QRectF ink = placed.boundingRect().united(QRectF(left, 10.5, badgeSize, badgeSize));
    if (!shown.contains(ink)) {
        std::fprintf(stderr, "skin_generator: \"%s\" does not fit its bar\n",
                     name.toUtf8().constData());
        std::exit(2);
    }
    return c.image;
}

} // namespace

QList<Picture> barPictures(const QString& language) {
    const BarWords& words = wordsOf(language);
    const Typeface type = typeface(words.family, words.pixelSize);
    requireCharacters(type, words.basic + words.advanced);
    // The basic bar hangs at window left 15, the advanced one at 16; the
    // phone's middle is window column 164.5.
    const QString basic = words.basic;
    const QString advanced = words.advanced;
    auto bar = [=](QSize size, qreal centreX, Badge badge, const QString& name,
                   const BarLook& look) {
        return [=](qreal s) { return drawBar(size, s, centreX, badge, name, type, look); };
    };
    return {
        {"bar_basic_normal", QSize(296, 63), Format::Jpeg,
         bar(QSize(296, 63), 149.5, Badge::Digits, basic, dark)},
        {"bar_basic_hover", QSize(296, 64), Format::Jpeg,
         bar(QSize(296, 64), 149.5, Badge::Digits, basic, lit)},
        {"bar_advanced_normal", QSize(296, 63), Format::Jpeg,
         bar(QSize(296, 63), 148.5, Badge::Pi, advanced, dark)},
        {"bar_advanced_hover", QSize(296, 63), Format::Jpeg,
         bar(QSize(296, 63), 148.5, Badge::Pi, advanced, lit)},
    };
}

QStringList barLanguages() {
    QStringList languages;
    for (const BarWords& words : barWords)
        if (!words.language.isEmpty())
            languages << words.language;
    return languages;
}

} // namespace art
