#pragma once
// The dunning levels: five reminders and the lawyer's letter. Each level is recorded by
// one status bit, printed as one document kind with the form file of one forms-table
// slot, and becomes due when the days of its day-table index have passed since the
// previous letter (or the invoice).
#include <array>
#include <cstddef>
#include <cstdint>

#include "orders/document_effects.h"

namespace bilvano {

struct DunningLevel {
  int number;              // 1 ... 5, 6 for the lawyer's letter
  std::uint16_t printed;   // the status bit that records the letter
  std::int32_t excluded;   // the bit of the selection flags that leaves the level out
  std::size_t days;        // index into the day table (0: the lawyer's letter)
  DocumentKind document;   // what printing the letter does to the order
  int kind;                // the kind number of the working list (2, 3, 4, 9, 10, 11)
  std::size_t slot;        // forms-table slot of the letter's form file
  const char* captionUtf8; // the check box of the dunning run dialog
};

inline constexpr int kLawyersLevel = 6;

// In the order the letters follow each other.
const std::array<DunningLevel, 6>& dunningLevels();

// The level whose letter has the kind number `kind` of the working list, an entry of the
// level table; null for the kinds that are no letter (-2 closed, -1 paid, 0 no test).
const DunningLevel* dunningLevelOfKind(int kind);

// The fee a letter of `level` shows: the configured fee of levels 1 to 5; the lawyer's
// letter repeats the fee of level 5 (the fee table ends there).
double dunningFee(const std::array<double, 6>& fees, int level);

} // namespace bilvano
