#pragma once
// Start-up measurement, for the start-up benchmark only; nothing else uses it.
//
// With VERIMO_REPORT_FIRST_FRAME set in the environment, the program writes
// "first-frame <CLOCK_MONOTONIC ns>" to standard output once the window's
// first frame has been painted and flushed.
//
// With VERIMO_STARTUP_TRACE set, each start-up step writes
// "startup <step> <CLOCK_MONOTONIC ns>" to standard error when it ends, and
// the first frame adds the time spent decoding pictures until then, as told
// by decodingTime (total nanoseconds so far) when one is given. Unset,
// a mark costs one test of a flag.

#include <cstdint>

class QWidget;

void reportFirstFrameIfAsked(QWidget* window, std::int64_t (*decodingTime)() = nullptr);

// Marks the end of a start-up step.
void startupMark(const char* step);

// Nanoseconds of CLOCK_MONOTONIC.
std::int64_t monotonicNanoseconds();
