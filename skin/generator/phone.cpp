// The phone itself: the window background, the frame overlay, the top bezel,
// the strip behind the left bezel, the three soft keys and the window icon.

#include "artwork.h"
#include "geometry.h"
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cstdio>
#include <cstdlib>

namespace art {

namespace g = geometry;

namespace {

const QColor rimOuter(52, 54, 58);
const QColor statusIcon(214, 214, 214);
const QColor softSymbol(92, 92, 96);

// ---- The outline and its cut-away corners --------------------------------

// Whether the 1x pixel (x, y) of a picture of the given size lies outside
// the rounded outline. A corner pixel is cut when its centre lies outside
// the quarter circle of that corner.
bool outsideOutline(int x, int y, QSize size) {
    auto cut = [](int i, int j, qreal r) {
        if (i >= r || j >= r)
            return false;
        const qreal dx = r - i - 0.5;
        const qreal dy = r - j - 0.5;
        return dx * dx + dy * dy > r * r;
    };
    const int fromRight = size.width() - 1 - x;
    const int fromBottom = size.height() - 1 - y;
    const CornerRadii& r = g::outlineRadii;
    return cut(x, y, r.topLeft) || cut(fromRight, y, r.topRight) ||
           cut(fromRight, fromBottom, r.bottomRight) || cut(x, fromBottom, r.bottomLeft);
}

// Paints the pixels outside the outline pure magenta, as whole 1x pixels so
// that the 2x picture is cut exactly where the 1x one is (the window shape is
// always taken from the 1x picture).
void cutCorners(Canvas& canvas) {
    const QSize size = canvas.image.size() / canvas.scale;
    const int s = qRound(canvas.scale);
    int count = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (outsideOutline(x, y, size)) {
                fillExact(canvas.image, QRect(x * s, y * s, s, s), magenta);
                ++count;
            }
    if (count != g::cutPixelCount) {
        std::fprintf(stderr, "skin_generator: the corners cut %d pixels, not %d\n", count,
                     g::cutPixelCount);
        std::exit(3);
    }
}

// ---- The body -----------------------------------------------------------

QPainterPath outline(qreal inset) {
    return insetRoundedRect(QRectF(QPointF(0, 0), QSizeF(g::phoneSize)), g::outlineRadii, inset);
}

// The graphite band around the black front: a dark outer edge, a brushed
// highlight that fades towards the bottom, and a dark groove.
void drawRim(QPainter& p) {
    p.fillPath(outline(0), rimOuter);
    QLinearGradient metal(0, 0, 0, g::phoneSize.height());
    metal.setColorAt(0.0, QColor(168, 170, 176));
    metal.setColorAt(0.5, QColor(118, 120, 126));
    metal.setColorAt(1.0, QColor(92, 94, 100));
    p.fillPath(outline(1), metal);
    p.fillPath(outline(2), QColor(34, 35, 38));
    p.fillPath(outline(3), Qt::black);
}

// A faint sheen over the top bezel, as glass catches the light.
void drawTopSheen(QPainter& p) {
    QLinearGradient sheen(0, 3, 0, g::glass.top());
    sheen.setColorAt(0.0, QColor(24, 24, 27));
    sheen.setColorAt(1.0, QColor(0, 0, 0));
    p.save();
    p.setClipPath(outline(3));
    p.fillRect(QRectF(0, 3, g::phoneSize.width(), g::glass.top() - 3), sheen);
    p.restore();
}

void drawEarpiece(QPainter& p) {
    const QRectF slot(140.5, 17, 48, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 47, 52));
    p.drawRoundedRect(slot.adjusted(-0.5, -0.5, 0.5, 0.8), 3.4, 3.4);
    QLinearGradient inner(0, slot.top(), 0, slot.bottom());
    inner.setColorAt(0, QColor(8, 8, 9));
    inner.setColorAt(1, QColor(26, 26, 29));
    p.setBrush(inner);
    p.drawRoundedRect(slot, 3, 3);
    // The mesh behind the slot, as a row of darker holes.
    p.setBrush(QColor(4, 4, 5));
    for (qreal x = slot.left() + 4; x < slot.right() - 3; x += 3)
        p.drawEllipse(QPointF(x, slot.center().y()), 0.8, 0.8);
}

void drawCamera(QPainter& p) {
    const QPointF c(114.5, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 39, 44));
    p.drawEllipse(c, 5, 5);
    QRadialGradient lens(c + QPointF(-1, -1), 4);
    lens.setColorAt(0, QColor(40, 52, 96));
    lens.setColorAt(0.6, QColor(10, 12, 26));
    lens.setColorAt(1, QColor(4, 4, 8));
    p.setBrush(lens);
    p.drawEllipse(c, 3.6, 3.6);
    p.setBrush(QColor(150, 170, 230, 170));
    p.drawEllipse(c + QPointF(-1.2, -1.3), 0.9, 0.9);
    // The proximity sensor on the other side of the earpiece.
    p.setBrush(QColor(24, 24, 28));
    p.drawEllipse(QPointF(214.5, 20), 2.2, 2.2);
}

void drawBody(QPainter& p) {
    drawRim(p);
    drawTopSheen(p);
    drawEarpiece(p);
    drawCamera(p);
}

// ---- Status-bar icons -----------------------------------------------------

constexpr qreal iconMiddle = 50; // the clock text is centred on this row

void drawWifi(QPainter& p, qreal centreX) {
    const QPointF apex(centreX, iconMiddle + 5.5);
    p.save();
    QPen pen(statusIcon, 1.7);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (qreal r : {4.0, 7.5, 11.0}) {
        const QRectF box(apex.x() - r, apex.y() - r, 2 * r, 2 * r);
        p.drawArc(box, 45 * 16, 90 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(statusIcon);
    p.drawEllipse(QPointF(apex.x(), apex.y() - 1.2), 1.5, 1.5);
    p.restore();
}

// Signal bars rising to the right with a small "3G" above the short ones.
void drawSignal3G(QPainter& p, qreal left) {
    const qreal base = iconMiddle + 5.5;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(statusIcon);
    for (int i = 0; i < 4; ++i) {
        const qreal h = 3 + 2.6 * i;
        p.drawRect(QRectF(left + 5 + 2.8 * i, base - h, 2, h));
    }
    p.fillPath(textOnBaseline(QStringLiteral("3G"), typeface(latinFamily, 6.5, QFont::Bold),
                              left + 4.5, iconMiddle - 1.2),
               statusIcon);
    p.restore();
}

void drawBattery(QPainter& p, qreal left, qreal level, const QString& mark) {
    const QRectF body(left + 0.5, iconMiddle - 5.5 + 0.5, 22, 11);
    p.save();
    p.setPen(QPen(statusIcon, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(statusIcon);
    p.drawRoundedRect(QRectF(body.right() + 0.5, body.center().y() - 2.5, 2, 5), 0.8, 0.8);
    const QRectF inside = body.adjusted(1.5, 1.5, -1.5, -1.5);
    p.drawRect(QRectF(inside.left(), inside.top(), inside.width() * level, inside.height()));
    // The mark is cut out of the charge where they overlap and drawn in the
    // icon colour where the battery is empty.
    const QPainterPath text =
        centredText(mark, typeface(latinFamily, 7.5, QFont::Bold), inside.center());
    QPainterPath charged;
    charged.addRect(QRectF(inside.left(), inside.top(), inside.width() * level, inside.height()));
    p.fillPath(text.intersected(charged), Qt::black);
    p.fillPath(text.subtracted(charged), statusIcon);
    p.restore();
}

void drawMailIcon(QPainter& p, qreal left) {
    const QRectF r(left + 0.5, iconMiddle - 4.5 + 0.5, 13, 9);
    p.save();
    p.setPen(QPen(statusIcon, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    QPainterPath flap;
    flap.moveTo(r.topLeft());
    flap.lineTo(r.center().x(), r.center().y() + 0.5);
    flap.lineTo(r.topRight());
    p.drawPath(flap);
    p.restore();
}

void drawChatIcon(QPainter& p, qreal left) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(left, iconMiddle - 5.5, 14, 9.5), 3, 3);
    QPainterPath tail;
    tail.moveTo(left + 3, iconMiddle + 3);
    tail.lineTo(left + 2.5, iconMiddle + 6.5);
    tail.lineTo(left + 7, iconMiddle + 3);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    p.fillPath(bubble, statusIcon);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(left + 3.8 + 3.2 * i, iconMiddle - 0.8), 1, 1);
    p.restore();
}

void drawDownloadIcon(QPainter& p, qreal left) {
    p.save();
    QPen pen(statusIcon, 1.6);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    const qreal cx = left + 6.5;
    p.drawLine(QPointF(cx, iconMiddle - 5.5), QPointF(cx, iconMiddle + 2));
    QPainterPath head;
    head.moveTo(cx - 4, iconMiddle - 1.5);
    head.lineTo(cx, iconMiddle + 2.5);
    head.lineTo(cx + 4, iconMiddle - 1.5);
    p.setBrush(Qt::NoBrush);
    p.drawPath(head);
    p.drawLine(QPointF(left + 0.5, iconMiddle + 5.2), QPointF(left + 12.5, iconMiddle + 5.2));
    p.restore();
}

// The status bar of the background: three notifications at the left, the
// Wi-Fi and a battery at 76 per cent at the right.
void drawBackgroundStatusBar(QPainter& p) {
    drawMailIcon(p, 28);
    drawChatIcon(p, 48);
    drawDownloadIcon(p, 69);
    drawWifi(p, 222);
    drawBattery(p, 235, 0.76, QStringLiteral("76"));
}

// The status bar of the frame overlay: Wi-Fi, two 3G signals and a full
// battery, right-aligned before the clock.
void drawFrameStatusBar(QPainter& p) {
    drawWifi(p, 186);
    drawSignal3G(p, 194);
    drawSignal3G(p, 213);
    drawBattery(p, 235, 1.0, QStringLiteral("100"));
}

// ---- Soft keys ------------------------------------------------------------

// The symbols in a 32 x 31 box whose top-left is the origin.
// The outline of a round-ended, round-joined line along path, as the house
// and back-arrow symbols are drawn.
QPainterPath roundStroke(const QPainterPath& path) {
    QPainterPathStroker stroker;
    stroker.setWidth(2.2);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path);
}

QPainterPath menuSymbol() {
    QPainterPath path;
    for (int i = 0; i < 3; ++i)
        path.addRoundedRect(QRectF(8, 9 + 6 * i, 16, 2.6), 1.2, 1.2);
    return path;
}

QPainterPath homeSymbol() {
    QPainterPath path;
    path.moveTo(6.5, 16);
    path.lineTo(16, 7);
    path.lineTo(25.5, 16);
    path.moveTo(9.5, 13.5);
    path.lineTo(9.5, 24);
    path.lineTo(13.8, 24);
    path.lineTo(13.8, 18.5);
    path.lineTo(18.2, 18.5);
    path.lineTo(18.2, 24);
    path.lineTo(22.5, 24);
    path.lineTo(22.5, 13.5);
    return roundStroke(path).simplified();
}

QPainterPath backSymbol() {
    QPainterPath path;
    path.moveTo(8, 12);
    path.lineTo(19, 12);
    path.arcTo(QRectF(14, 12, 10, 10), 90, -180);
    path.lineTo(12, 22);
    QPainterPath head;
    head.moveTo(12.5, 7.5);
    head.lineTo(8, 12);
    head.lineTo(12.5, 16.5);
    return roundStroke(path).united(roundStroke(head)).simplified();
}

void drawSoftSymbols(QPainter& p) {
    p.fillPath(menuSymbol().translated(g::softMenu.topLeft()), softSymbol);
    p.fillPath(homeSymbol().translated(g::softHome.topLeft()), softSymbol);
    p.fillPath(backSymbol().translated(g::softBack.topLeft()), softSymbol);
}

QImage softNormal(const QPainterPath& symbol, QSize size, qreal scale) {
    Canvas c(size, scale, Qt::black);
    QPainter p;
    beginPainting(p, c);
    p.fillPath(symbol, softSymbol);
    return c.image;
}

// The symbol lit blue, with a soft glow around it, on a transparent ground.
QImage softHover(const QPainterPath& symbol, QSize size, qreal scale) {
    Canvas glow(size, scale, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p;
        beginPainting(p, glow);
        QPainterPathStroker wide;
        wide.setWidth(2.5);
        wide.setJoinStyle(Qt::RoundJoin);
        p.fillPath(symbol.united(wide.createStroke(symbol)), QColor(0, 132, 255));
    }
    blur(glow.image, qRound(2 * scale));
    Canvas c(size, scale, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    beginPainting(p, c);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), glow.image);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), glow.image);
    p.fillPath(symbol, QColor(150, 212, 255));
    p.end();
    return c.image.convertToFormat(QImage::Format_ARGB32);
}

// ---- Whole pictures -------------------------------------------------------

QImage drawPhone(qreal scale) {
    Canvas c(g::phoneSize, scale, rimOuter);
    QPainter p;
    beginPainting(p, c);
    drawBody(p);
    drawBackgroundStatusBar(p);
    drawSoftSymbols(p);
    p.end();
    cutCorners(c);
    return c.image;
}

// The overlay is drawn in window pixels and shifted, so that what it shows
// continues the background exactly; its screen area is the hole.
QImage drawFrame(qreal scale) {
    Canvas c(g::phoneSize, scale, rimOuter);
    QPainter p;
    beginPainting(p, c);
    p.translate(-g::frameOffset);
    drawBody(p);
    drawFrameStatusBar(p);
    p.end();
    const QRect hole = g::screenHole.translated(-g::frameOffset);
    const int s = qRound(scale);
    fillExact(c.image, QRect(hole.topLeft() * s, hole.size() * s), magenta);
    cutCorners(c);
    return c.image;
}

QImage drawTopBezel(qreal scale) {
    Canvas c(QSize(328, 72), scale, rimOuter);
    QPainter p;
    beginPainting(p, c);
    drawBody(p);
    drawFrameStatusBar(p);
    return c.image;
}

QImage drawStrip(qreal scale) {
    const QImage phone = drawPhone(scale);
    const int s = qRound(scale);
    return phone.copy(QRect(g::strip.topLeft() * s, g::strip.size() * s));
}

// A calculator keypad: three grey keys with plus, times and minus, and a
// blue equals key, on a dark grey plate.
QImage drawIcon(qreal scale) {
    Canvas c(QSize(64, 64), scale, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    beginPainting(p, c);
    QLinearGradient plate(0, 2, 0, 62);
    plate.setColorAt(0, QColor(112, 114, 120));
    plate.setColorAt(1, QColor(66, 68, 72));
    p.setPen(QPen(QColor(40, 41, 44), 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(2.5, 2.5, 59, 59), 11, 11);
    const QRectF keys[4] = {{9, 9, 21, 21}, {34, 9, 21, 21}, {9, 34, 21, 21}, {34, 34, 21, 21}};
    for (int i = 0; i < 4; ++i) {
        const bool equals = i == 3;
        QLinearGradient face(0, keys[i].top(), 0, keys[i].bottom());
        face.setColorAt(0, equals ? QColor(64, 156, 255) : QColor(238, 238, 238));
        face.setColorAt(1, equals ? QColor(18, 104, 220) : QColor(200, 200, 202));
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRoundedRect(keys[i], 4.5, 4.5);
    }
    const QColor ink(80, 80, 84);
    const QPointF plus = keys[0].center();
    const QPointF times = keys[1].center();
    const QPointF minus = keys[2].center();
    const QPointF equals = keys[3].center();
    auto bar = [&](QPointF c, qreal dy, QColor colour) {
        p.fillRect(QRectF(c.x() - 6.5, c.y() + dy - 1.25, 13, 2.5), colour);
    };
    bar(plus, 0, ink);
    p.fillRect(QRectF(plus.x() - 1.25, plus.y() - 6.5, 2.5, 13), ink);
    bar(minus, 0, ink);
    bar(equals, -3, Qt::white);
    bar(equals, 3, Qt::white);
    p.save();
    p.translate(times);
    p.rotate(45);
    p.fillRect(QRectF(-6.5, -1.25, 13, 2.5), ink);
    p.fillRect(QRectF(-1.25, -6.5, 2.5, 13), ink);
    p.restore();
    p.end();
    return c.image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QList<Picture> phonePictures() {
    QList<Picture> list = {
        {"phone", g::phoneSize, Format::Bmp24, drawPhone},
        {"frame", g::phoneSize, Format::Bmp24, drawFrame},
        {"topbezel", QSize(328, 72), Format::Bmp24, drawTopBezel},
        {"strip", g::strip.size(), Format::Bmp24, drawStrip},
        {"icon", QSize(64, 64), Format::Png32, drawIcon},
    };
    struct Soft {
        const char* name;
        QSize size;
        QPainterPath (*symbol)();
    };
    for (const Soft& soft : {Soft{"soft_menu", QSize(33, 31), menuSymbol},
                             Soft{"soft_home", QSize(40, 31), homeSymbol},
                             Soft{"soft_back", QSize(32, 31), backSymbol}}) {
        const QString name = QString::fromLatin1(soft.name);
        const QPainterPath symbol = soft.symbol();
        const QSize size = soft.size;
        list.append({name + "_normal", size, Format::Bmp24,
                     [symbol, size](qreal s) { return softNormal(symbol, size, s); }});
        list.append({name + "_hover", size, Format::Png32,
                     [symbol, size](qreal s) { return softHover(symbol, size, s); }});
    }
    return list;
}

} // namespace art
