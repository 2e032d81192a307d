#pragma once
// Start-up measurement: with VERIMO_REPORT_FIRST_FRAME set in the
// environment, the program writes "first-frame <CLOCK_MONOTONIC ns>" to
// standard output once the window's first frame has been painted and flushed.
// The start-up benchmark reads it; nothing else uses it.

class QWidget;

void reportFirstFrameIfAsked(QWidget* window);
