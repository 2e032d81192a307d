/*
 * Lays out the basic and advanced keypads and paints their panels and single keys. Tables of specs
 * become Key records, each with a unit, a picture size and a face in panel pixels, held in one
 * lasting Keypad per panel. Panels and single keys are both painted through drawFace, so a key's
 * normal picture matches its place in the panel. The order of the specs matters: checkFaces treats
 * an earlier key as lying over the later ones.
 */
#include "keypad.h"

#include "artwork.h"
#include "paint.h"

#include <QLinearGradient>
#include <QRegion>

#include <cmath>
#include <cstdio>
#include <string_view>

namespace art {

namespace {

// ---- Layout -------------------------------------------------------------

// The faces of both keypads are separated by five black pixels, the width
// the advanced keypad's overlapping units leave between their columns. The
// basic keypad's first row starts level with the divide key, whose top is
// covered by the delete key's unit.
constexpr int basicColumns[4][2] = {{0, 71}, {77, 145}, {151, 219}, {225, 292}};
constexpr int basicRows[4][2] = {{65, 127}, {133, 203}, {209, 280}, {286, 357}};
// Units are 76 wide but stand 74 apart, so neighbours share two columns; checkFaces gives the
// shared pixels to the key listed first.
constexpr int basicUnitLeft[4] = {0, 74, 148, 222};
constexpr int basicUnitTop[4] = {51, 128, 204, 281};
const QRect deleteFace(225, 4, 68, 47);

constexpr int advancedColumns[3][2] = {{2, 98}, {104, 197}, {203, 294}};
constexpr int advancedRows[4][2] = {{1, 91}, {97, 185}, {191, 275}, {281, 374}};
constexpr int advancedUnitLeft[3] = {0, 99, 198};

// Both panels hang at window top 151 and the screen ends at window row 507.
constexpr int shownBottom = 507 - 151;

constexpr qreal digitSize = 31;
constexpr qreal wordSize = 25;
constexpr qreal symbolSize = 30;
constexpr qreal caretSize = 36;

struct Spec {
    const char* picture;
    int left, top;
    Glyph glyph;
    const char* text = "";
    bool teal = false;
};

// Gives -1 for a value not in the array. The callers index their face tables with the result
// directly, so the positions they look up must be table entries.
template <std::size_t N> int indexOf(const int (&values)[N], int v) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == v)
            return int(i);
    return -1;
}

// Both ends are inclusive: column {0, 71} and row {65, 127} give a face 72 wide and 63 high.
QRect spanRect(const int (&column)[2], const int (&row)[2]) {
    return QRect(QPoint(column[0], row[0]), QPoint(column[1], row[1]));
}

// The largest picture of the allowed sizes that stays inside the box.
QSize pictureSizeFor(QPoint unit, QSize box, int wide, int narrow, int tall, int shorter) {
    // In the last basic column, 222 + 75 = 297 passes the box width of 296, so the picture is 74
    // wide; the other columns get 75.
    return QSize(unit.x() + wide <= box.width() ? wide : narrow,
                 unit.y() + tall <= box.height() ? tall : shorter);
}

Key keyOf(const Spec& s, QRect unit, QSize pictureSize, QRect face, qreal size) {
    return Key{QString::fromLatin1(s.picture), unit,   pictureSize, face, s.glyph,
               QString::fromUtf8(s.text),      s.teal, size};
}

Keypad makeBasic() {
    // Delete comes before divide because its unit covers rows 0 to 63. Divide's unit starts at 51
    // but is visible from 64, and its face starts at 65.
    const Spec specs[] = {
        {"key_delete", 222, 0, Glyph::Backspace},
        {"key_plus", 222, 281, Glyph::Plus},
        {"key_equals", 148, 281, Glyph::Equals, "", true},
        {"key_divide", 222, 51, Glyph::Divide},
        {"key_minus", 222, 204, Glyph::Minus},
        {"key_times", 222, 128, Glyph::Times},
        {"key_point", 74, 281, Glyph::Point},
        {"key_0", 0, 281, Glyph::Text, "0"},
        {"key_9", 148, 51, Glyph::Text, "9"},
        {"key_8", 74, 51, Glyph::Text, "8"},
        {"key_7", 0, 51, Glyph::Text, "7"},
        {"key_6", 148, 128, Glyph::Text, "6"},
        {"key_5", 74, 128, Glyph::Text, "5"},
        {"key_4", 0, 128, Glyph::Text, "4"},
        {"key_3", 148, 204, Glyph::Text, "3"},
        {"key_2", 74, 204, Glyph::Text, "2"},
        {"key_1", 0, 204, Glyph::Text, "1"},
    };
    // In view at window left 16, the screen shows columns 5 to 292.
    Keypad pad{QStringLiteral("basic_panel"),
               QSize(296, 362),
               QSize(296, 360),
               QRect(QPoint(5, 0), QPoint(292, shownBottom)),
               {}};
    for (const Spec& s : specs) {
        // Delete's top, 0, is not in basicUnitTop, so its rectangles are given outright. Its size
        // of 0 goes unread: drawBackspace has fixed measures.
        if (s.glyph == Glyph::Backspace) {
            pad.keys.push_back(
                keyOf(s, QRect(s.left, s.top, 82, 64), QSize(73, 52), deleteFace, 0));
            continue;
        }
        const QPoint at(s.left, s.top);
        const int column = indexOf(basicUnitLeft, s.left);
        const int row = indexOf(basicUnitTop, s.top);
        pad.keys.push_back(keyOf(s, QRect(at, QSize(76, 78)),
                                 pictureSizeFor(at, pad.boxSize, 75, 74, 78, 77),
                                 spanRect(basicColumns[column], basicRows[row]), digitSize));
    }
    return pad;
}

Keypad makeAdvanced() {
    const Spec specs[] = {
        {"key_sin", 0, 1, Glyph::Text, "sin"},       {"key_ln", 0, 93, Glyph::Text, "ln"},
        {"key_fact", 198, 94, Glyph::Symbol, "!"},   {"key_sqrt", 198, 280, Glyph::Symbol, "√"},
        {"key_rparen", 99, 280, Glyph::Symbol, ")"}, {"key_lparen", 0, 280, Glyph::Symbol, "("},
        {"key_e", 99, 186, Glyph::Symbol, "e"},      {"key_pi", 0, 186, Glyph::Symbol, "π"},
        {"key_pow", 198, 186, Glyph::Symbol, "^"},   {"key_tan", 198, 1, Glyph::Text, "tan"},
        {"key_log", 99, 94, Glyph::Text, "log"},     {"key_cos", 99, 1, Glyph::Text, "cos"},
    };
    // In view at window left 14, the screen shows columns 7 to 294.
    Keypad pad{QStringLiteral("advanced_panel"),
               QSize(295, 375),
               QSize(296, 393),
               QRect(QPoint(7, 0), QPoint(294, shownBottom)),
               {}};
    for (const Spec& s : specs) {
        const QPoint at(s.left, s.top);
        // The column needs an exact match. The row goes by ranges because tops within a row can
        // differ: ln at 93 and log at 94 both give row 1.
        const int column = indexOf(advancedUnitLeft, s.left);
        // Rows start at 1, 93 or 94, 186 and 280.
        const int row = s.top < 50 ? 0 : s.top < 150 ? 1 : s.top < 250 ? 2 : 3;
        // The caret is a small glyph and is drawn larger to hold its own.
        const qreal size = s.glyph == Glyph::Text            ? wordSize
                           : std::string_view(s.text) == "^" ? caretSize
                                                             : symbolSize;
        pad.keys.push_back(keyOf(s, QRect(at, QSize(104, 96)),
                                 pictureSizeFor(at, pad.boxSize, 99, 98, 95, 94),
                                 spanRect(advancedColumns[column], advancedRows[row]), size));
    }
    return pad;
}

// ---- Faces ----------------------------------------------------------------

const QColor ink(84, 84, 88);

struct FaceLook {
    QColor top, bottom;
    bool highlight;
};

FaceLook lookOf(bool teal, KeyState state) {
    const QColor top = teal ? QColor(34, 178, 166) : QColor(242, 242, 242);
    const QColor bottom = teal ? QColor(0, 140, 130) : QColor(221, 221, 223);
    switch (state) {
    case KeyState::Hover:
        return {shade(top, 10), shade(bottom, 12), true};
    case KeyState::Pressed:
        return {shade(top, -12), shade(bottom, -12), false};
    case KeyState::Normal:
        break;
    }
    return {top, bottom, true};
}

// A bar of whole pixels centred on c, so that strokes of the operators stay
// sharp at both scales.
QRectF bar(QPointF c, qreal length, qreal thickness) {
    // The plus key's shown face has its centre at 259, 321.5; a bar of 22 by 2 then starts at 248,
    // 321 and fills rows 321 and 322. Thickness is not rounded, so it should be whole.
    const qreal left = std::round(c.x() - length / 2);
    const qreal top = std::round(c.y() - thickness / 2);
    return QRectF(left, top, std::round(length), thickness);
}

// Half the cap height lies above the centre and half below. The Text case in drawGlyph works out
// the same baseline, so the decimal point stands level with the digits of its row.
qreal digitBaseline(const QRectF& face) {
    return face.center().y() + typeface(latinFamily, digitSize).capHeight() / 2;
}

void drawBackspace(QPainter& p, QPointF c) {
    QPainterPath tag;
    tag.moveTo(c.x() - 15, c.y());
    tag.lineTo(c.x() - 6, c.y() - 10);
    tag.lineTo(c.x() + 15, c.y() - 10);
    tag.lineTo(c.x() + 15, c.y() + 10);
    tag.lineTo(c.x() - 6, c.y() + 10);
    tag.closeSubpath();
    // Half of the stroke's width of 2 lies outside the tag, so uniting the two rounds the corners
    // and grows the shape by one pixel all round.
    QPainterPathStroker round;
    round.setWidth(2);
    round.setJoinStyle(Qt::RoundJoin);
    p.fillPath(tag.united(round.createStroke(tag)), QColor(86, 86, 90));
    QPen cross(Qt::white, 2.2);
    cross.setCapStyle(Qt::RoundCap);
    p.setPen(cross);
    const QPointF m(c.x() + 3.5, c.y());
    p.drawLine(m + QPointF(-4.5, -4.5), m + QPointF(4.5, 4.5));
    p.drawLine(m + QPointF(-4.5, 4.5), m + QPointF(4.5, -4.5));
}

void drawGlyph(QPainter& p, const Key& key, const QRectF& face) {
    const QPointF c = face.center();
    const QColor colour = key.teal ? QColor(Qt::white) : ink;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (key.glyph) {
    case Glyph::Text: {
        const Typeface type = typeface(latinFamily, key.size);
        // Words and digits stand on a common baseline, so the descending g of log does not push
        // the word higher than ln in the same row.
        p.fillPath(textOnBaseline(key.text, type, c.x(), c.y() + type.capHeight() / 2), colour);
        break;
    }
    case Glyph::Symbol:
        p.fillPath(centredText(key.text, typeface(latinFamily, key.size), c), colour);
        break;
    case Glyph::Plus:
        p.drawRect(bar(c, 22, 2));
        // Transposing keeps the top left corner, so the upright has to be moved back onto the
        // bar's centre: for a bar at 248, 321 it goes from there to 258, 311.
        p.drawRect(bar(c, 22, 2).transposed().translated(bar(c, 22, 2).center() -
                                                         bar(c, 22, 2).transposed().center()));
        break;
    case Glyph::Minus:
        p.drawRect(bar(c, 22, 2));
        break;
    case Glyph::Times:
        p.save();
        // Moving before turning makes both strokes turn about c; in the other order, c itself
        // would be swung away from the key.
        p.translate(c);
        p.rotate(45);
        p.drawRect(QRectF(-10, -1, 20, 2));
        p.drawRect(QRectF(-1, -10, 2, 20));
        p.restore();
        break;
    case Glyph::Divide: {
        // The dots are placed from the rounded bar's centre, not from c, so the gaps above and
        // below stay equal.
        const QRectF line = bar(c, 22, 2);
        p.drawRect(line);
        p.drawEllipse(QPointF(line.center().x(), line.center().y() - 7), 2.2, 2.2);
        p.drawEllipse(QPointF(line.center().x(), line.center().y() + 7), 2.2, 2.2);
        break;
    }
    case Glyph::Equals:
        p.drawRect(bar(c + QPointF(0, -4), 22, 2));
        p.drawRect(bar(c + QPointF(0, 4), 22, 2));
        break;
    case Glyph::Point:
        p.drawEllipse(QPointF(c.x(), digitBaseline(face) - 2.6), 2.6, 2.6);
        break;
    case Glyph::Backspace:
        drawBackspace(p, c);
        break;
    }
}

// A key face: a rounded tile with a soft vertical gradient, a light top edge
// and a slightly darker bottom edge, and the key's glyph.
void drawFace(QPainter& p, const Keypad& pad, const Key& key, KeyState state) {
    // Built from width and height because QRect's bottom() is the last pixel row, while QRectF's
    // is one past it; hence the bottom() - 1 for the dark line below.
    const QRectF face(key.face.left(), key.face.top(), key.face.width(), key.face.height());
    // The glyph is centred on the part of the face the screen shows when the
    // panel is in view, so that keys cut by the bezel still look balanced.
    const QRect shownFace = key.face & pad.shown;
    // The last advanced row spans rows 281 to 374 but is shown only to 356, so its glyphs centre
    // on 319 instead of 328.
    const QRectF glyphArea(shownFace.left(), shownFace.top(), shownFace.width(),
                           shownFace.height());
    const FaceLook look = lookOf(key.teal, state);
    QPainterPath tile;
    tile.addRoundedRect(face, 4, 4);
    QLinearGradient gradient(0, face.top(), 0, face.bottom());
    gradient.setColorAt(0, look.top);
    gradient.setColorAt(1, look.bottom);
    p.fillPath(tile, gradient);
    p.save();
    // The clip keeps the edge lines inside the rounded corners. The restore below ends it, along
    // with the pen and brush that drawGlyph sets.
    p.setClipPath(tile);
    if (look.highlight)
        p.fillRect(QRectF(face.left(), face.top(), face.width(), 1), QColor(255, 255, 255, 150));
    p.fillRect(QRectF(face.left(), face.bottom() - 1, face.width(), 1), QColor(0, 0, 0, 36));
    drawGlyph(p, key, glyphArea);
    p.restore();
}

} // namespace

const Keypad& basicKeypad() {
    // Built at the first call and then kept, so pointers to its keys stay valid in the functions
    // keypadPictures returns.
    static const Keypad pad = makeBasic();
    return pad;
}

const Keypad& advancedKeypad() {
    static const Keypad pad = makeAdvanced();
    return pad;
}

QImage drawKeypad(const Keypad& pad, qreal scale) {
    Canvas c(pad.pictureSize, scale, Qt::black);
    QPainter p;
    beginPainting(p, c);
    for (const Key& key : pad.keys)
        drawFace(p, pad, key, KeyState::Normal);
    return c.image;
}

QImage drawKey(const Keypad& pad, const Key& key, KeyState state, qreal scale) {
    Canvas c(key.pictureSize, scale, Qt::black);
    QPainter p;
    beginPainting(p, c);
    // Faces are stored in panel pixels, so the unit's corner is moved to 0, 0. For key_5, with its
    // unit at 74, 128, the face at 77, 133 lands at 3, 5.
    p.translate(-key.unit.topLeft());
    drawFace(p, pad, key, state);
    return c.image;
}

bool checkFaces(const Keypad& pad) {
    bool ok = true;
    QRegion above;
    const QRegion box(QRect(QPoint(0, 0), pad.boxSize));
    for (const Key& key : pad.keys) {
        // What is left of the unit once it is cut to the box and the units listed earlier are
        // taken away. The face must lie wholly in this and in the key's picture.
        const QRegion visible = (QRegion(key.unit) & box) - above;
        const QRegion picture(QRect(key.unit.topLeft(), key.pictureSize));
        if (!(QRegion(key.face) - visible).isEmpty() || !(QRegion(key.face) - picture).isEmpty()) {
            std::fprintf(stderr, "skin_generator: the face of %s leaves its visible part\n",
                         key.picture.toLatin1().constData());
            ok = false;
        }
        // Added only after the test, since otherwise the key would count as covered by its own
        // unit.
        above += key.unit;
    }
    return ok;
}

QList<Picture> keypadPictures() {
    QList<Picture> list;
    for (const Keypad* pad : {&basicKeypad(), &advancedKeypad()}) {
        list.append({pad->picture, pad->pictureSize, Format::Bmp24,
                     [pad](qreal s) { return drawKeypad(*pad, s); }});
        for (const Key& key : pad->keys) {
            const struct {
                const char* suffix;
                KeyState state;
            } states[] = {{"_normal", KeyState::Normal},
                          {"_hover", KeyState::Hover},
                          {"_pressed", KeyState::Pressed}};
            for (const auto& st : states) {
                // This points at the key inside the lasting keypad, so it outlives the loop. The
                // state is copied instead, because the states array ends with each key's pass.
                const Key* k = &key;
                const KeyState state = st.state;
                list.append({key.picture + st.suffix, key.pictureSize, Format::Bmp24,
                             [pad, k, state](qreal s) { return drawKey(*pad, *k, state, s); }});
            }
        }
    }
    return list;
}

} // namespace art
