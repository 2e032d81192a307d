#pragma once
// The units of the main window, in stacking order.

#include "ui/form.h"

#include <span>

std::span<const UnitSpec> mainFormUnits();
