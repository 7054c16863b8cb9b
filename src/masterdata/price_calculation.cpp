/*
 * Maintains a grid of price texts in which margin, net and gross price of each sales level agree
 * with one another. Filling reads EK and the VAT rate once and derives all cells; each edit reuses
 * these two values to recompute the rest of its level. A snapshot of the grid is renewed after
 * each fill and each accepted edit, and tells whether newly typed text is a change. Nothing
 * reaches an article until the grid is taken over.
 */
#include "masterdata/price_calculation.h"

#include <cmath>

#include "base/captions.h"
#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "masterdata/article_prices.h"

namespace bilvano {
namespace {

enum class Column { Margin = 1, Net = 2, Gross = 3 };

// Cells 1-3, 4-6 and 7-9 form levels 1, 2 and 3. Index 5 gives (5 + 2) / 3 = 2, its column is 5 -
// 3 = 2 (Net), and cellOf(2, Net) leads back to 3 + 2 = 5. Cell 0 belongs to no level, so callers
// keep it out.
int levelOf(int index) { return (index + 2) / 3; }
Column columnOf(int index) { return static_cast<Column>(index - 3 * (levelOf(index) - 1)); }
int cellOf(int level, Column column) { return 3 * (level - 1) + static_cast<int>(column); }

} // namespace

PriceCalculation::PriceCalculation(const Record& article, const Settings& settings, Desktop& desktop)
    : article_(article), settings_(settings), desktop_(desktop) {
  fill();
}

std::string PriceCalculation::cellName(int index) {
  if (index <= 0 || index >= kCells) return "EK";
  static const char* const columns[] = {"Gewinn", "Netto", "Brutto"};
  return std::to_string(levelOf(index)) + ".Verkaufspreis " + columns[static_cast<int>(columnOf(index)) - 1];
}

// fill() and takeOver() both ask here, so a stored price returns from the cell it went into as
// long as the VAT mode stays the same.
int PriceCalculation::storedPriceCell(int level) const {
  return cellOf(level, pricesIncludeVat(settings_) ? Column::Gross : Column::Net);
}

void PriceCalculation::setCell(int index, std::string text) {
  cells_.at(static_cast<std::size_t>(index)) =
      text.size() > kPriceCharacters ? text.substr(0, kPriceCharacters) : std::move(text);
}

void PriceCalculation::setPrice(int index, double value, int decimals) {
  cells_.at(static_cast<std::size_t>(index)) = priceText(value, decimals);
}

void PriceCalculation::setMargin(int level, double net) {
  // From the unrounded net price, written plainly; without EK there is no margin.
  const double margin = (net / ek_ - 1) * 100;
  if (ek_ == 0 || !std::isfinite(margin)) {
    cells_.at(static_cast<std::size_t>(cellOf(level, Column::Margin))).clear();
    return;
  }
  cells_.at(static_cast<std::size_t>(cellOf(level, Column::Margin))) = cutToPriceField(formatPlain(margin), margin);
}

void PriceCalculation::fill() {
  cells_.fill({});
  ek_ = numericValue(article_.text("EK"));
  rate_ = vatRate(settings_, article_);
  setCell(0, std::string(trim(article_.text("EK"))));
  const double factor = 1 + rate_ / 100;
  for (int level = 1; level <= 3; ++level) {
    const double stored = numericValue(article_.text(salesPriceField(level)));
    setPrice(storedPriceCell(level), stored, settings_.decimals);
    // At a rate of 19 a stored 119 that includes VAT gives net 100; without VAT a stored 100 gives
    // gross 119.
    const double net = pricesIncludeVat(settings_) ? stored / factor : stored;
    if (pricesIncludeVat(settings_)) setPrice(cellOf(level, Column::Net), net, settings_.decimals);
    else setPrice(cellOf(level, Column::Gross), stored * factor, settings_.decimals);
    setMargin(level, net);
  }
  // Has to follow the last cell written, or edit() would compare typed text with an outdated grid.
  previous_ = cells_;
}

PriceCalculation::EditResult PriceCalculation::edit(int index, std::string_view typed) {
  if (index < 1 || index >= kCells) return EditResult::Refused;
  std::string text = withDecimalPoint(trim(typed));
  if (text.size() > kPriceCharacters) text.resize(kPriceCharacters);
  // Compared after trimming, the decimal point and the cut, so "12,5" typed over "12.5" counts as
  // unchanged and the derived cells are not rounded anew.
  if (text == previous_[static_cast<std::size_t>(index)]) return EditResult::Unchanged;
  const auto value = wholeNumber(text);
  if (!value) {
    // An emptied cell goes back quietly; anything else that is not a number is named.
    if (!text.empty())
      desktop_.showNotice(notANumberMessage(cellName(index), text), MessageIcon::Exclamation, " &OK ");
    cells_[static_cast<std::size_t>(index)] = previous_[static_cast<std::size_t>(index)];
    return EditResult::Refused;
  }
  cells_[static_cast<std::size_t>(index)] = text; // the typed cell keeps its text
  const int level = levelOf(index);
  const double factor = 1 + rate_ / 100;
  switch (columnOf(index)) {
  case Column::Margin: {
    // EK 10 and margin 50 give net 15.00 and, at a rate of 19, gross 17.85. The gross price is
    // taken from the unrounded net price, so rounding does not add up.
    const double net = ek_ * (1 + *value / 100);
    setPrice(cellOf(level, Column::Net), net, 2);
    setPrice(cellOf(level, Column::Gross), net * factor, 2);
    break;
  }
  case Column::Net:
    setPrice(cellOf(level, Column::Gross), *value * factor, 2);
    setMargin(level, *value);
    break;
  case Column::Gross: {
    const double net = *value / factor;
    setPrice(cellOf(level, Column::Net), net, 2);
    setMargin(level, net);
    break;
  }
  }
  previous_ = cells_;
  return EditResult::Recomputed;
}

void PriceCalculation::clear() {
  if (showMessage(desktop_, 17, ButtonSet::YesNo) != 1) return;
  // Starts again from article_, so edits not yet taken over are dropped.
  fill();
}

// Margins and EK are not written back, only the three sales prices.
void PriceCalculation::takeOver(Record& article) const {
  for (int level = 1; level <= 3; ++level)
    article.setText(salesPriceField(level), cell(storedPriceCell(level)));
}

} // namespace bilvano
