#pragma once
// The price calculation ("Kalkulationsformular"): ten cells derived from an article. Cell 0
// holds EK; for each price level k = 1, 2, 3 cell 3k-2 holds the margin ("Gewinn", in
// percent), cell 3k-1 the net price ("Netto") and cell 3k the gross price ("Brutto").
// Editing a cell recomputes the other two of its level; taking the grid over stores the
// price cells of the VAT price mode as the sales prices.
#include <array>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "platform/desktop.h"
#include "store/record.h"

namespace bilvano {

class PriceCalculation {
public:
  static constexpr int kCells = 10;

  // The grid of `article`, filled from it.
  PriceCalculation(const Record& article, const Settings& settings, Desktop& desktop);

  const std::string& cell(int index) const { return cells_.at(static_cast<std::size_t>(index)); }
  // The name of a cell ("1.Verkaufspreis Netto"), naming it in messages (Windows-1252).
  static std::string cellName(int index);

  enum class EditResult {
    Unchanged,  // the text is the one the cell held: nothing recomputed
    Recomputed, // the cell keeps the text typed, the other two cells of its level follow it
    Refused,    // not a number (the user was told) or a cell that cannot be edited; the
                // cell keeps its old text
  };
  // What was typed into cell 1 ... 9 (a decimal comma is read as the point).
  EditResult edit(int index, std::string_view typed);

  // " &Säubern ": message 17; on "Ja" the grid is filled from the article again.
  void clear();

  // " Ü&bernehmen ": the sales prices become the price cells of the VAT price mode, as
  // they are shown.
  void takeOver(Record& article) const;

private:
  void fill();
  // The cell of level k that the stored sales price of k goes to (Brutto while prices
  // include VAT, Netto otherwise).
  int storedPriceCell(int level) const;
  void setCell(int index, std::string text);
  void setPrice(int index, double value, int decimals);
  void setMargin(int level, double net);

  Record article_;
  const Settings& settings_;
  Desktop& desktop_;
  double ek_ = 0;
  double rate_ = 0;
  std::array<std::string, kCells> cells_;
  std::array<std::string, kCells> previous_; // what each cell held, so that a change shows
};

} // namespace bilvano
