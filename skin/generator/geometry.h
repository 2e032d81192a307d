#pragma once
// Where things sit in the main window, in window pixels. The pictures are
// drawn from these so that the background, the frame overlay, the top bezel
// and the strip line up wherever the window shows one of them through or
// beside another.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "paint.h"

namespace art::geometry {

inline constexpr QSize phoneSize(329, 583);
inline constexpr QSize windowSize(329, 614);

// The frame overlay is shown one pixel to the right of the background.
inline constexpr QPoint frameOffset(1, 0);

// The corners of the phone outline. The radii differ a little so that the
// cut-away pixels number 129 in all (32 + 32 + 34 + 31), the count the
// window shape is known by.
inline constexpr CornerRadii outlineRadii{12.0, 12.0, 12.42, 11.92};
inline constexpr int cutPixelCount = 129;

// The glass: the status bar and the screen below it, framed by the bezels.
// Glass and bezels are both black; the top bezel's sheen ends at the glass.
inline constexpr QRect glass(20, 39, 290, 470);
// The part of the screen the frame overlay leaves open, in window pixels
// (the overlay's own picture has it one pixel further left).
inline constexpr QRect screenHole(21, 63, 288, 445);
// The clock label lies over the right end of the status bar.
inline constexpr QRect clockLabel(264, 42, 48, 16);
// The top bezel label shows this many rows of its picture.
inline constexpr int topBezelShownRows = 40;

// The three soft keys on the bottom bezel: each unit is 32 x 31 and shows
// the left 32 columns of its picture, so the symbols are centred there.
inline constexpr QRect softMenu(44, 531, 32, 31);
inline constexpr QRect softHome(139, 531, 32, 31);
inline constexpr QRect softBack(240, 531, 32, 31);

// The strip label behind the left bezel.
inline constexpr QRect strip(0, 151, 15, 360);

} // namespace art::geometry
