#pragma once
// The two keypads: each key's unit as the main form places it, the size of
// its pictures and the face drawn on them.
//
// The keys overlap, and a graphic button paints its whole unit black before
// drawing its picture, so what shows of a key is its unit minus the units
// stacked above it. Every face lies inside that visible part and inside the
// key's own picture; so the panel looks the same whichever key is lit, the
// black around the faces is where the lines between the keys run, and a
// click lands on the key whose face is under the mouse.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace art {

enum class Glyph { Text, Symbol, Plus, Minus, Times, Divide, Equals, Point, Backspace };

enum class KeyState { Normal, Hover, Pressed };

struct Key {
    QString picture; // the picture name without its state, e.g. "key_7"
    QRect unit;      // in the panel
    QSize pictureSize;
    QRect face; // in the panel
    Glyph glyph;
    QString text; // for Text and Symbol glyphs
    bool teal = false;
    qreal size = 0; // pixel size of the text
};

struct Keypad {
    QString picture;
    QSize pictureSize;
    QSize boxSize;         // the picture box the keys live in
    QRect shown;           // what the screen shows of the box when it is in view
    std::vector<Key> keys; // in stacking order, the topmost first
};

const Keypad& basicKeypad();
const Keypad& advancedKeypad();

// The keypad's own picture: black with every face in its normal look.
QImage drawKeypad(const Keypad& pad, qreal scale);

// One key's picture in a state: its face on black.
QImage drawKey(const Keypad& pad, const Key& key, KeyState state, qreal scale);

// Checks that each face lies inside the visible part of its unit and inside
// its picture; prints the faults and returns false when one does not.
bool checkFaces(const Keypad& pad);

} // namespace art
