/*
 * Turns text and rounded shapes into vector paths, and edits finished images pixel by pixel where
 * a painter would blend. A Canvas owns the image, and beginPainting puts a painter on it, so
 * drawing code works in logical pixels while blur and fillExact count device pixels. Text starts
 * as a Typeface holding a font at one fixed large size, which textPath shrinks to the wanted size
 * before the placing helpers move it. A font problem ends the process with exit code 2.
 */
#include "paint.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace art {

Canvas::Canvas(QSize logicalSize, qreal s, QColor fill, QImage::Format format)
    : image(logicalSize * s, format), scale(s) {
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(fill);
}

void beginPainting(QPainter& p, Canvas& canvas) {
    p.begin(&canvas.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The scale comes after begin, which resets the painter's state. At scale 2 a logical x of 10
    // lands on device pixel 20.
    p.scale(canvas.scale, canvas.scale);
}

namespace {

// The pixel size outlines are taken at before they are scaled.
constexpr int outlineSize = 200;

} // namespace

Typeface typeface(const QString& family, qreal pixelSize, QFont::Weight weight) {
    QFont font(family);
    font.setPixelSize(outlineSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, Qt does not borrow missing characters from another family.
    font.setStyleStrategy(QFont::NoFontMerging);
    // QFont keeps the requested name even when it is substituted; QFontInfo tells which family was
    // really matched.
    if (QFontInfo(font).family() != family) {
        std::fprintf(stderr, "skin_generator: font \"%s\" is not installed\n",
                     family.toUtf8().constData());
        std::exit(2);
    }
    return {font, pixelSize};
}

qreal Typeface::capHeight() const {
    return QFontMetricsF(font).capHeight() * pixelSize / outlineSize;
}

void requireCharacters(const Typeface& face, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(face.font);
    // Going through UCS-4 tests a character outside the basic plane once, not as two surrogate
    // halves.
    for (const char32_t c : text.toUcs4())
        if (!raw.supportsCharacter(c)) {
            std::fprintf(stderr, "skin_generator: font \"%s\" has no character %s\n",
                         raw.familyName().toUtf8().constData(),
                         QString::fromUcs4(&c, 1).toUtf8().constData());
            std::exit(2);
        }
}

QPainterPath textPath(const QString& text, const Typeface& face) {
    QPainterPath path;
    path.addText(QPointF(0, 0), face.font, text);
    // For a pixel size of 6.5 the factor is 6.5 / 200 = 0.0325.
    const qreal k = face.pixelSize / outlineSize;
    return QTransform::fromScale(k, k).map(path);
}

QPainterPath centredText(const QString& text, const Typeface& face, QPointF centre) {
    const QPainterPath path = textPath(text, face);
    return path.translated(centre - path.boundingRect().center());
}

QPainterPath textOnBaseline(const QString& text, const Typeface& face, qreal x, qreal baseline) {
    const QPainterPath path = textPath(text, face);
    // Only x depends on the ink; the path's baseline is at 0, so texts with and without descenders
    // still line up.
    return path.translated(x - path.boundingRect().center().x(), baseline);
}

// Runs clockwise from the top edge. Qt measures arc angles counter-clockwise from three o'clock,
// hence the sweeps of -90.
QPainterPath roundedRect(const QRectF& r, const CornerRadii& c) {
    QPainterPath path;
    path.moveTo(r.left() + c.topLeft, r.top());
    path.lineTo(r.right() - c.topRight, r.top());
    path.arcTo(QRectF(r.right() - 2 * c.topRight, r.top(), 2 * c.topRight, 2 * c.topRight), 90,
               -90);
    path.lineTo(r.right(), r.bottom() - c.bottomRight);
    path.arcTo(QRectF(r.right() - 2 * c.bottomRight, r.bottom() - 2 * c.bottomRight,
                      2 * c.bottomRight, 2 * c.bottomRight),
               0, -90);
    path.lineTo(r.left() + c.bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft),
               270, -90);
    path.lineTo(r.left(), r.top() + c.topLeft);
    path.arcTo(QRectF(r.left(), r.top(), 2 * c.topLeft, 2 * c.topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath insetRoundedRect(const QRectF& r, const CornerRadii& c, qreal d) {
    // A radius of 2 inset by 3 becomes 0, a square corner, rather than negative.
    auto less = [d](qreal radius) { return std::max<qreal>(radius - d, 0.0); };
    return roundedRect(r.adjusted(d, d, -d, -d), {less(c.topLeft), less(c.topRight),
                                                  less(c.bottomRight), less(c.bottomLeft)});
}

QColor shade(QColor c, int delta) {
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(c.red() + delta), clamp(c.green() + delta), clamp(c.blue() + delta),
                  c.alpha());
}

namespace {

// One horizontal or vertical box-blur pass over the four channels.
void boxPass(QImage& image, int radius, bool horizontal) {
    const int w = image.width();
    const int h = image.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    std::vector<int> sums(static_cast<std::size_t>(4 * (length + 1)));
    std::vector<QRgb> source(length);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> QRgb& {
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
        };
        for (int i = 0; i < length; ++i)
            source[i] = at(i);
        for (int i = 0; i < length; ++i) {
            const QRgb v = source[i];
            const int channel[4] = {qAlpha(v), qRed(v), qGreen(v), qBlue(v)};
            // Entry i holds the channel totals of the first i pixels; entry 0 stays zero for every
            // line.
            for (int k = 0; k < 4; ++k)
                sums[4 * (i + 1) + k] = sums[4 * i + k] + channel[k];
        }
        const int span = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            const int lo = std::max(i - radius, 0);
            const int hi = std::min(i + radius + 1, length);
            int v[4];
            // Dividing by the full span even at the border treats pixels outside as transparent
            // black. With radius 2, the first pixel of a line of 255s gets (3 * 255 + 2) / 5 =
            // 153.
            for (int k = 0; k < 4; ++k)
                v[k] = (sums[4 * hi + k] - sums[4 * lo + k] + span / 2) / span;
            at(i) = qRgba(v[1], v[2], v[3], v[0]);
        }
    }
}

} // namespace

void blur(QImage& image, int radius, int passes) {
    if (radius <= 0)
        return;
    // Premultiplied colour keeps transparent pixels from tinting their neighbours, and boxPass
    // needs 32-bit pixels.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < passes; ++i) {
        boxPass(image, radius, true);
        boxPass(image, radius, false);
    }
}

void fillExact(QImage& image, const QRect& deviceRect, QColor colour) {
    // Clipping keeps the raw writes inside the image; an empty intersection writes nothing.
    const QRect r = deviceRect & image.rect();
    const QRgb value = colour.rgb();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // QRect's right edge is inclusive, so the end pointer needs the + 1.
        std::fill(line + r.left(), line + r.right() + 1, value);
    }
}

} // namespace art
