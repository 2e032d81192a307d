#pragma once
// The keys of both panels that edit the display, and equals.

class MainWindow;

// Binds every key of the keypads and the Enter rule of the display.
void bindEntryKeys(MainWindow& window);
