#pragma once
// The skin's own decoders, for the kinds of file its pictures are: each
// gives a null image for any other kind, which is then left to Qt's reader.

#include <QImage>

namespace skin {

// A 24-bit uncompressed bottom-up bitmap: indexed when it has at most 256
// colours and mayIndex, else in the screen's 32-bit format.
QImage decodeBitmap(const uchar* data, qint64 size, bool mayIndex);

// An 8-bit RGBA PNG file, not interlaced, as Qt's reader gives it.
QImage decodePng(const uchar* data, qint64 size);

} // namespace skin
