/*
 * Turns a class text into a bounded table index, through which both rate lookups read the
 * settings.
 */
#include "config/vat_rates.h"

#include <cmath>

#include "base/numbers.h"

namespace bilvano {

std::size_t vatClassIndex(std::string_view classText) {
  const double value = std::trunc(numericValue(classText));
  // Written as a negated range test so that NaN also becomes class 0; "2.9" has already been
  // truncated to 2.
  if (!(value >= 0 && value < static_cast<double>(kVatClasses))) return 0;
  return static_cast<std::size_t>(value);
}

const std::string& vatRateText(const Settings& settings, std::string_view classText) {
  return settings.vatRates[vatClassIndex(classText)];
}

double vatRate(const Settings& settings, std::string_view classText) {
  return numericValue(vatRateText(settings, classText));
}

} // namespace bilvano
