#pragma once
// The units of the main window, in stacking order.

#include "ui/form.h"

#include <span>

std::span<const UnitSpec> mainFormUnits();

// The pictures the window's first frame draws, at 1x: what start-up decodes
// ahead, while the application is still connecting to the display. Every
// other picture is decoded when it is first drawn.
std::span<const char* const> firstFramePictures();
