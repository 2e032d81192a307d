#include "entry/keys.h"

#include "app/main_window.h"

void bindEntryKeys(MainWindow&) {}
