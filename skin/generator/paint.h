#pragma once
// Drawing helpers shared by the artwork of the skin generator. Every picture
// is drawn in its own 1x pixel coordinates on a painter scaled by the output
// scale, so the 1x and 2x pictures come from the same drawing code.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace art {

inline const QColor magenta(255, 0, 255);

// An image of the logical size times the scale, filled with one colour, and
// a painter on it that draws in logical pixels with anti-aliasing.
struct Canvas {
    Canvas(QSize logicalSize, qreal scale, QColor fill,
           QImage::Format format = QImage::Format_RGB32);
    QImage image;
    qreal scale;
};

// Starts a painter on the canvas scaled to logical pixels.
void beginPainting(QPainter& p, Canvas& canvas);

// A font family at a fractional pixel size. QFont only keeps whole pixel
// sizes, so outlines are taken at a large size and scaled down.
struct Typeface {
    QFont font;
    qreal pixelSize;
    qreal capHeight() const;
};

inline const QString latinFamily = QStringLiteral("DejaVu Sans");
inline const QString chineseFamily = QStringLiteral("WenQuanYi Micro Hei");

// The typeface of a family, unhinted so that its outlines scale exactly
// between 1x and 2x. Aborts the generator when the family is not installed,
// because a substitute would silently change every picture.
Typeface typeface(const QString& family, qreal pixelSize, QFont::Weight weight = QFont::Normal);

// Aborts the generator when the typeface lacks a character of the text: the
// outline would silently leave it out.
void requireCharacters(const Typeface& face, const QString& text);

// The outline of a text with its baseline starting at the origin. Text is
// always filled as a path: that keeps the pictures independent of the font
// rasteriser's settings on the machine that runs the generator.
QPainterPath textPath(const QString& text, const Typeface& face);

// A text path moved so that its ink box is centred on the point.
QPainterPath centredText(const QString& text, const Typeface& face, QPointF centre);

// A text path centred horizontally on x by its ink, with its baseline at y.
QPainterPath textOnBaseline(const QString& text, const Typeface& face, qreal x, qreal baseline);

// A rectangle with a separate radius at each corner.
struct CornerRadii {
    qreal topLeft, topRight, bottomRight, bottomLeft;
};
QPainterPath roundedRect(const QRectF& r, const CornerRadii& c);

// The rectangle shrunk by d on every side, its radii c shrunk alike.
QPainterPath insetRoundedRect(const QRectF& r, const CornerRadii& c, qreal d);

QColor shade(QColor c, int delta);

// Blurs the alpha (and colour) of a premultiplied image by repeated box
// blurs, a cheap stand-in for a Gaussian glow.
void blur(QImage& image, int radius, int passes = 3);

// Replaces the colour of the image in the device-pixel rectangle without any
// blending, for the exact key colours of the window shapes.
void fillExact(QImage& image, const QRect& deviceRect, QColor colour);

} // namespace art
