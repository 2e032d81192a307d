#pragma once
// The units of the contact window, in stacking order.

#include "app/form.h"

#include <span>

std::span<const UnitSpec> contactFormUnits();
