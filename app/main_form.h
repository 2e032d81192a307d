#pragma once
// The units of the main window, in stacking order.

#include "app/form.h"

#include <span>

std::span<const UnitSpec> mainFormUnits();
