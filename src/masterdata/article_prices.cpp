/*
 * Derives what the article forms show about prices from an article record and the settings. The
 * level picks the price field, the VAT mode decides whether tax is divided out, and the net price
 * then feeds the margin. Price texts pass through one cutting step that drops decimals but never
 * whole digits.
 */
#include "masterdata/article_prices.h"

#include <cmath>
#include <cstdio>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "config/vat_rates.h"

namespace bilvano {
namespace {

// `value` in exponent form in at most 10 characters, with as many digits as fit.
std::string exponentText(double value) {
  char buffer[64];
  // Gives up one decimal at a time until the text fits: 123456789012 yields "1.234568E+11" (12
  // characters), then "1.23457E+11" (11), then "1.2346E+11" (10).
  for (int digits = 6; digits >= 0; --digits) {
    std::snprintf(buffer, sizeof buffer, "%.*E", digits, value);
    if (std::string_view(buffer).size() <= kPriceCharacters) break;
  }
  return buffer;
}

} // namespace

const char* salesPriceField(int level) {
  switch (level) {
  case 2: return "VK2";
  case 3: return "VK3";
  default: return "VK";
  }
}

bool pricesIncludeVat(const Settings& settings) { return settings.bytes[settingsbyte::VatPriceMode] == 0; }

double vatRate(const Settings& settings, const Record& article) {
  return vatRate(settings, article.text("UMSATZSTEUERSATZ"));
}

double netSalesPrice(const Settings& settings, const Record& article, int level) {
  const double price = numericValue(article.text(salesPriceField(level)));
  // With a rate of 19, a stored 119 becomes 119 / 1.19 = 100.
  return pricesIncludeVat(settings) ? price / (1 + vatRate(settings, article) / 100) : price;
}

std::string marginText(const Settings& settings, const Record& article, int level) {
  const double ek = numericValue(article.text("EK"));
  if (ek == 0 || trim(article.text(salesPriceField(level))).empty()) return {};
  const double margin = (netSalesPrice(settings, article, level) / ek - 1) * 100;
  // A tiny EK can overflow the quotient, and a rate of -100 divides by zero.
  if (!std::isfinite(margin)) return {};
  const std::string text = formatTrimmed(margin, 20, 2);
  // Beyond 20 characters the fixed form would lose digits: such a margin is shown plainly.
  return (std::fabs(margin) < 1e15 ? text : formatPlain(margin)) + " %";
}

std::string priceText(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  // Width 400 holds any finite double, whose whole part has at most 309 digits, so shortening is
  // left to cutToPriceField.
  return cutToPriceField(formatTrimmed(value, 400, decimals), value);
}

std::string cutToPriceField(std::string_view text, double value) {
  if (text.size() <= kPriceCharacters) return std::string(text);
  const std::size_t point = text.find('.');
  // A point at index 10 still fits, since the cut then keeps just the whole part: "1234567890.5"
  // becomes "1234567890". Decimals are cut off, not rounded.
  const bool wholePartFits = point != std::string_view::npos && point <= kPriceCharacters;
  // Cutting a text in exponent form could drop the exponent and change the magnitude.
  const bool exponentForm = text.find_first_of("Ee") != std::string_view::npos;
  if (wholePartFits && !exponentForm) return std::string(text.substr(0, kPriceCharacters));
  return exponentText(value);
}

std::string priceForEditing(std::string_view stored, int decimals) {
  const auto value = wholeNumber(stored);
  if (!value) return std::string(trim(stored));
  const std::string formatted = priceText(*value, decimals);
  // A price that only the exponent form can show is offered as it was typed.
  return formatted.find('E') == std::string::npos ? formatted : std::string(trim(stored));
}

} // namespace bilvano
