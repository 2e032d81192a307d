#include "panels/panels.h"

#include "app/main_window.h"

void bindPanels(MainWindow&) {}
