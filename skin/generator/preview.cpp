/*
 * Paints pictures of the whole window out of separate picture files and saves them as PNGs at 1x
 * and 2x. writePreviews makes a Composer for each scale and has it render the fixed scenes; a
 * scene holds only what differs between them, positions and button states. render paints from back
 * to front, so its order of calls decides what covers what. A picture that can't be loaded doesn't
 * stop the run, but makes the final result false.
 */
#include "preview.h"

#include "geometry.h"
#include "keypad.h"
#include "paint.h"

#include <QDir>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <cstdio>

namespace art {

namespace g = geometry;

namespace {

// scenes() fills the first fields by position, so their order matters. In each scene advancedLeft
// is basicLeft plus 296: the keypads slide as a pair.
struct Scene {
    QString name;
    int basicLeft = 16;
    int advancedLeft = 312;
    int basicBarTop = 512;
    int advancedBarTop = 512;
    QHash<QString, QString> states = {}; // unit picture -> "hover" or "pressed"
};

class Composer {
public:
    Composer(const QString& dir, int scale) : dir_(dir), scale_(scale) {}

    bool missing() const { return missing_; }

    QImage render(const Scene& scene);

private:
    QImage picture(const QString& name);
    QImage stated(const Scene& scene, const QString& base, bool hasPressed = true);
    void button(QPainter& p, QRect unit, const QImage& image);
    void keypad(QPainter& p, const Scene& scene, const Keypad& pad, QPoint at);
    void editBox(QPainter& p, QRect box, const QString& text);

    QString dir_;
    int scale_;
    bool missing_ = false;
    // The key is the name without the scale, so a Composer can serve one scale only.
    QHash<QString, QImage> cache_;
};

QImage Composer::picture(const QString& name) {
    if (auto it = cache_.constFind(name); it != cache_.constEnd())
        return *it;
    const QString suffix = scale_ > 1 ? QStringLiteral("@%1x").arg(scale_) : QString();
    QImage image;
    for (const char* ext : {".bmp", ".png", ".jpg"}) {
        const QString path = dir_ + "/" + name + suffix + QLatin1String(ext);
        if (QFile::exists(path)) {
            image = QImageReader(path).read();
            break;
        }
    }
    if (image.isNull()) {
        std::fprintf(stderr, "skin_generator: no picture %s\n", name.toUtf8().constData());
        missing_ = true;
        // A transparent pixel stands in so that painting goes on. It is cached too, which keeps
        // the message to one per name and scale.
        image = QImage(QSize(1, 1), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    // Positions are in 1x units: with the ratio set, a 2x picture of 592 by 128 pixels covers 296
    // by 64.
    image.setDevicePixelRatio(scale_);
    cache_.insert(name, image);
    return image;
}

// The picture of a unit in the state the scene gives it.
QImage Composer::stated(const Scene& scene, const QString& base, bool hasPressed) {
    // A unit the scene doesn't mention is "normal". Units without a pressed picture fall back to
    // it as well, instead of being reported as missing.
    QString state = scene.states.value(base, QStringLiteral("normal"));
    if (state == QLatin1String("pressed") && !hasPressed)
        state = QStringLiteral("normal");
    return picture(base + "_" + state);
}

// A graphic button: its unit black, its picture unscaled at the top-left.
void Composer::button(QPainter& p, QRect unit, const QImage& image) {
    p.save();
    // Intersecting keeps the clip set by keypad() in force, so a key can't paint outside its pad.
    p.setClipRect(unit, Qt::IntersectClip);
    p.fillRect(unit, Qt::black);
    p.drawImage(unit.topLeft(), image);
    p.restore();
}

void Composer::keypad(QPainter& p, const Scene& scene, const Keypad& pad, QPoint at) {
    p.save();
    // Moved before clipping, so that the clip and the key units count from the pad's own corner.
    p.translate(at);
    p.setClipRect(QRect(QPoint(0, 0), pad.boxSize));
    p.fillRect(QRect(QPoint(0, 0), pad.boxSize), Qt::black);
    p.drawImage(QPoint(0, 0), picture(pad.picture));
    // Painted last to first: where units overlap, the key earlier in the list lies on top.
    std::for_each(pad.keys.rbegin(), pad.keys.rend(),
                  [&](const Key& key) { button(p, key.unit, stated(scene, key.picture)); });
    p.restore();
}

void Composer::editBox(QPainter& p, QRect box, const QString& text) {
    p.fillRect(box, Qt::black);
    const Typeface type = typeface(chineseFamily, 48);
    QPainterPath path = textPath(text, type);
    const QRectF ink = path.boundingRect();
    // Aligned by the ink: a box at 27, 271 wide, has right() 297, so the ink ends at 294. The
    // path's zero line goes half a capital's height below the centre.
    path.translate(box.right() - 3 - ink.right(), box.center().y() + type.capHeight() / 2);
    p.save();
    p.setClipRect(box);
    p.fillPath(path, QColor(249, 249, 249));
    p.restore();
}

QImage Composer::render(const Scene& scene) {
    Canvas c(g::windowSize, scale_, Qt::black);
    QPainter p;
    beginPainting(p, c);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);

    // From the bottom of the stack to the top.
    p.drawImage(QPoint(0, 0), picture(QStringLiteral("phone")));
    editBox(p, QRect(27, 151, 271, 57), QStringLiteral("9999999"));
    keypad(p, scene, advancedKeypad(), QPoint(scene.advancedLeft, 151));
    keypad(p, scene, basicKeypad(), QPoint(scene.basicLeft, 151));
    button(p, QRect(16, scene.advancedBarTop, 296, 64),
           stated(scene, QStringLiteral("bar_advanced"), false));
    editBox(p, QRect(27, 76, 271, 57), QStringLiteral("12+3"));
    p.drawImage(g::strip.topLeft(), picture(QStringLiteral("strip")));
    // With both bars at 512, this later one covers x 15 to 310 and leaves only column 311 of the
    // advanced bar in view.
    button(p, QRect(15, scene.basicBarTop, 296, 64),
           stated(scene, QStringLiteral("bar_basic"), false));

    // The overlay shows only its pixels that are not magenta.
    QImage frame = picture(QStringLiteral("frame")).convertToFormat(QImage::Format_ARGB32);
    // Alpha is left out of the comparison. A match becomes 0, fully transparent, which needs the
    // ARGB32 format.
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            if ((line[x] & 0xffffff) == (magenta.rgb() & 0xffffff))
                line[x] = 0;
    }
    p.save();
    p.setClipRect(QRect(1, 0, 328, 582));
    p.drawImage(g::frameOffset, frame);
    p.restore();

    button(p, g::softMenu, stated(scene, QStringLiteral("soft_menu"), false));
    button(p, g::softHome, stated(scene, QStringLiteral("soft_home"), false));
    button(p, g::softBack, stated(scene, QStringLiteral("soft_back"), false));
    p.save();
    p.setClipRect(QRect(0, 0, 328, g::topBezelShownRows));
    p.drawImage(QPoint(0, 0), picture(QStringLiteral("topbezel")));
    p.restore();
    p.fillRect(g::clockLabel, Qt::black);
    const Typeface clock = typeface(chineseFamily, 15, QFont::Bold);
    QPainterPath time = textPath(QStringLiteral("12:00"), clock);
    // The centre of a QRect is a whole pixel number; the added 0.5 reaches the middle of that
    // pixel.
    time.translate(g::clockLabel.left() - time.boundingRect().left(),
                   g::clockLabel.center().y() + 0.5 + clock.capHeight() / 2);
    p.fillPath(time, Qt::white);
    // Painting has to end before the canvas's pixels are changed directly.
    p.end();

    // Outside the window shape the desktop shows: a light checkerboard.
    const QImage shape = picture(QStringLiteral("phone"));
    for (int y = 0; y < c.image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(c.image.scanLine(y));
        for (int x = 0; x < c.image.width(); ++x) {
            // Rounds down to the first pixel of a 1x unit, so that the whole unit gets one answer:
            // at scale 2, x 101 tests pixel 100.
            const int sx = x / scale_ * scale_;
            const int sy = y / scale_ * scale_;
            // The height is tested first because pixel() needs a position inside the picture; rows
            // below it count as outside.
            const bool outside = sy >= shape.height() ||
                                 (shape.pixel(sx, sy) & 0xffffff) == (magenta.rgb() & 0xffffff);
            // Squares are 6 units wide: at scale 2, x 13 and y 0 give 1 + 0, which is odd and so
            // grey.
            if (outside)
                line[x] = ((x / (6 * scale_) + y / (6 * scale_)) % 2) ? qRgb(236, 236, 236)
                                                                      : qRgb(255, 255, 255);
        }
    }
    return c.image;
}

QList<Scene> scenes() {
    Scene basic{QStringLiteral("basic")};
    Scene advanced{QStringLiteral("advanced"), -282, 14};
    Scene raised{QStringLiteral("raised")};
    // One bar height, 64, above the resting place at 512, so that neither bar covers the other.
    raised.advancedBarTop = 448;
    Scene raisedLit = raised;
    raisedLit.name = QStringLiteral("raised_hover");
    raisedLit.states.insert(QStringLiteral("bar_advanced"), QStringLiteral("hover"));
    Scene raisedBasic{QStringLiteral("raised_basic"), -282, 14};
    raisedBasic.basicBarTop = 448;
    Scene raisedBasicLit = raisedBasic;
    raisedBasicLit.name = QStringLiteral("raised_basic_hover");
    raisedBasicLit.states.insert(QStringLiteral("bar_basic"), QStringLiteral("hover"));
    // Caught midway, 148 of the 298 units from 16 to -282.
    Scene slide{QStringLiteral("slide"), -132, 164};
    Scene states{QStringLiteral("states")};
    states.states = {{"key_5", "hover"},       {"key_equals", "pressed"}, {"key_delete", "hover"},
                     {"key_times", "pressed"}, {"soft_home", "hover"},    {"key_0", "pressed"}};
    Scene advancedStates{QStringLiteral("advanced_states"), -282, 14};
    advancedStates.states = {{"key_log", "hover"},
                             {"key_e", "pressed"},
                             {"key_sqrt", "hover"},
                             {"soft_menu", "hover"},
                             {"soft_back", "hover"}};
    return {basic,          advanced, raised, raisedLit,     raisedBasic,
            raisedBasicLit, slide,    states, advancedStates};
}

} // namespace

bool writePreviews(const QString& pictureDir, const QString& outDir) {
    QDir().mkpath(outDir);
    bool ok = true;
    for (int scale : {1, 2}) {
        Composer composer(pictureDir, scale);
        for (const Scene& scene : scenes()) {
            const QString suffix = scale > 1 ? QStringLiteral("@2x") : QString();
            const QString path = outDir + "/window_" + scene.name + suffix + ".png";
            QImage image = composer.render(scene);
            image.setDevicePixelRatio(1);
            // A failed save is noted and the remaining pictures are still written. It also reveals
            // a folder that mkpath could not make.
            if (!image.save(path))
                ok = false;
        }
        // Asked after the scenes, since pictures are loaded only while rendering.
        ok = ok && !composer.missing();
    }
    return ok;
}

} // namespace art
