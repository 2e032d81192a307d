#pragma once
// The pictures of the main window, compiled into the program as resources
// (under :/skin) so that nothing is read from disk at run time.
//
// Every picture exists at 1x and, drawn at twice the size, at 2x. Pictures
// are decoded on first use and kept until released (see release). Use these
// functions from the user-interface thread only.

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

namespace skin {

// The picture NAME (e.g. "key_7_normal") at the given device pixel ratio:
// above 1, the @2x picture with its devicePixelRatio set to 2, else the 1x
// one. Decoded once and cached. A null pixmap when there is no such picture.
QPixmap picture(const QString& name, qreal devicePixelRatio = 1.0);

// The 1x picture as an image (for shapes and masks).
QImage image(const QString& name);

bool has(const QString& name);

// The name of the picture to show for NAME in a language: "" for the
// design's (Simplified Chinese), "zh_TW" or "en". A language has pictures
// of its own only where it draws them otherwise (the words on the
// panel-switch bars); for every other picture, and in a language the skin
// has no pictures for, this is NAME itself.
QString localisedPicture(QStringView name, QStringView language);

// The picture with every pixel of the colour made fully transparent, at the
// same device pixel ratio: for pictures whose colour marks what is cut away,
// so that a picture scaled smoothly blends its edges with what lies behind
// rather than with that colour.
QPixmap cutAway(const QPixmap& picture, QRgb colour);

// The shape of the 1x picture NAME as skin_generator worked it out: its
// pixels that are not magenta. Empty for a picture it did not shape.
QRegion shape(const QString& name);

// Forgets the decoded picture NAME (1x and 2x), for a unit that keeps what
// it needs of it; asked for again, it is decoded again.
void release(const QString& name);

// The 1x pictures the main window takes as it is made and first drawn, and
// nothing else (skin/first_frame.txt): the ones to decode ahead. The program
// stores them together, so reading them touches no other picture.
std::span<const char* const> firstFramePictures();

// Decodes the named 1x pictures ahead of their first use, so that start-up
// can do it on a helper thread while the application connects to the
// display. Runs on any one thread while no other function of the skin runs
// (the caller joins the thread before the skin is used again). With
// bitmapsOnly, only the bitmaps, which the skin decodes itself: Qt's image
// readers must not run while QApplication is being made (skin/decode.h).
void predecode(std::span<const char* const> names, bool bitmapsOnly = false);
// Drops what predecode made and nobody took yet: on a HiDPI screen the
// window draws the 2x pictures instead.
void discardPredecoded();

// Whether the picture NAME (1x, or with "@2x") has been decoded.
bool isDecoded(const QString& name);

// Time spent decoding pictures since the start, in nanoseconds.
std::int64_t decodingNanoseconds();

} // namespace skin
