#pragma once
// The units of the contact window, in stacking order.

#include "ui/form.h"

#include <span>

std::span<const UnitSpec> contactFormUnits();

// The accessible names of the fields, which carry no caption of their own.
std::span<const AccessibleName> contactFormNames();
