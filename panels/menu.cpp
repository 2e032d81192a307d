#include "panels/menu.h"

#include "app/main_window.h"

void bindMainMenu(MainWindow&) {}
