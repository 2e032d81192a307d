#pragma once
// The popup main menu.

class MainWindow;

// Binds the right-button presses that open the menu, and the home soft key.
void bindMainMenu(MainWindow& window);
