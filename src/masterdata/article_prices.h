#pragma once
// The prices of an article as the forms show and derive them: the VAT rate of its class,
// the net sales prices, the margins, and price texts that fit the 10 characters of a
// price field.
#include <string>
#include <string_view>

#include "config/settings.h"
#include "store/record.h"

namespace bilvano {

// The price fields of the three sales price levels (level 1 ... 3).
const char* salesPriceField(int level);

// The characters a price field and a cell of the price calculation hold.
inline constexpr std::size_t kPriceCharacters = 10;

// Prices include VAT ("inklusive Umsatzsteuer", settings byte 3 = 0).
bool pricesIncludeVat(const Settings& settings);

// The numeric value of the VAT rate text of the article's class (config/vat_rates.h: a
// class outside the table counts as class 0).
double vatRate(const Settings& settings, const Record& article);

// The net sales price of `level`: the stored price, without its VAT when prices include it.
double netSalesPrice(const Settings& settings, const Record& article, int level);

// The margin beside sales price `level` on the article form: (net / EK - 1) x 100 with two
// decimals and "%"; empty while EK is 0 or the sales price is not filled in.
std::string marginText(const Settings& settings, const Record& article, int level);

// A price written with `decimals` decimals in at most 10 characters. A price too large for
// that is written in exponent form ("1.2346E+11") rather than cut to a wrong value.
std::string priceText(double value, int decimals);

// A text cut to 10 characters, unless that would cut into the whole part of the number it
// writes: then `value` in exponent form.
std::string cutToPriceField(std::string_view text, double value);

// A stored price as its field offers it for editing: with `decimals` decimals when it is
// a number, otherwise as stored.
std::string priceForEditing(std::string_view stored, int decimals);

} // namespace bilvano
