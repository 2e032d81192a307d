#pragma once
// The units of the main window, in stacking order, and the typed views of
// the built form that the window and each feature work on. Each view is
// resolved once, right after the form is built; a unit the form lacks
// throws MissingUnit naming it, so the window fails at its start.

#include "entry/keys.h"
#include "panels/menu.h"
#include "panels/panels.h"
#include "ui/form.h"

#include <span>

class QLabel;
class QLineEdit;

std::span<const UnitSpec> mainFormUnits();

// The accessible names of the units that are not keys (the keys' names stand
// in the keys' table, entry/keys.h).
std::span<const AccessibleName> mainFormNames();

// The units the main window itself styles and starts.
struct WindowUnits {
    QLineEdit* 编辑框1;
    QLineEdit* 编辑框2;
    QLabel* 标签3;          // the clock
    QWidget* 标签_顶部遮挡; // the top bezel
};

WindowUnits windowUnits(const QWidget& window);
KeyUnits keyUnits(const QWidget& window);
PanelUnits panelUnits(const QWidget& window);
MenuUnits menuUnits(const QWidget& window);
