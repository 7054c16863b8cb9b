#pragma once
// The VAT rate table by VAT class: an article names its class as a short text ("0", "1",
// "2"), the settings hold the rate of each class as a text ("19", "7").
#include <cstddef>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace bilvano {

// The class a class text names: its numeric value, truncated. A class outside the rate
// table (a damaged record, "-1", "12") counts as class 0, so no reader goes past the table.
std::size_t vatClassIndex(std::string_view classText);

// The rate text of that class, as the settings hold it.
const std::string& vatRateText(const Settings& settings, std::string_view classText);

// The rate of that class in percent (the numeric value of its text; 0 when it holds none).
double vatRate(const Settings& settings, std::string_view classText);

} // namespace bilvano
