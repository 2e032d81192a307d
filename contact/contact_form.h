#pragma once
// The units of the contact window, in stacking order.

#include "ui/form.h"

#include <span>

std::span<const UnitSpec> contactFormUnits();
