#pragma once
// The units of the main window, in stacking order.

#include "ui/form.h"

#include <span>

std::span<const UnitSpec> mainFormUnits();

// The accessible names of the units that are not keys (the keys' names stand
// in the keys' table, entry/keys.h).
std::span<const AccessibleName> mainFormNames();
