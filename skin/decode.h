#pragma once
// The skin's own bitmap decoder. Qt's image reader cannot take its place on
// the thread that decodes the first frame's pictures while QApplication is
// made: it looks up its plugins through the application's library paths,
// which QApplication's constructor resets meanwhile (a crash in about one
// start in forty). Decoding those bitmaps with Qt's reader on that thread
// anyway made the first frame 5.3 ms later (median of one round-robin run
// of bench/startup, 78.8 against 73.5 ms); on the user-interface thread
// after QApplication, it would add all of its decoding to the first frame
// (4.7 ms, timed apart with the files in memory, against 2.2 ms here).

#include <QImage>

namespace skin {

// A 24-bit uncompressed bottom-up bitmap: indexed when it has at most 256
// colours and mayIndex, else in the screen's 32-bit format; a null image
// for any other kind of file.
QImage decodeBitmap(const uchar* data, qint64 size, bool mayIndex);

} // namespace skin
