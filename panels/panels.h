#pragma once
// Switching between the basic and the advanced keypad.

class MainWindow;

// Binds the menu soft key, the two bars and the two panel timers.
void bindPanels(MainWindow& window);
