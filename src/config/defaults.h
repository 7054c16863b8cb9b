#pragma once
// The default values that more than one step of reading needs.
#include <cstddef>
#include <string_view>

#include "config/settings.h"

namespace bilvano {

// The file name ("\Rechnung.FOR") a forms-table slot holds by default; empty for the
// slots without a default file (currency, unit, today, 24 … 36, 49, 72 … 75).
std::string_view defaultFormFileName(std::size_t slot);

// Slots 54 … 61 and 66 … 71 did not exist in files of the older format; such a file
// gets their default names.
void applyCurrentFormatSlots(Settings& settings, std::string_view programDirectory);

} // namespace bilvano
