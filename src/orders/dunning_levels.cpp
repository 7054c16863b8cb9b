/*
 * Holds the fixed table of dunning levels and the lookups by kind and fee. The order of its
 * entries matters: dunningFlags pairs the first five with the check boxes and takes the last as
 * the lawyer's letter.
 */
#include "orders/dunning_levels.h"

#include "orders/order_status.h"

namespace bilvano {

const std::array<DunningLevel, 6>& dunningLevels() {
  static constexpr std::array<DunningLevel, 6> levels = {{
      {1, orderstatus::FirstDunning, 0x0002, 1, DocumentKind::FirstDunning, 2, 6, "&1. Mahnung (Zahlungserinnerung)"},
      {2, orderstatus::SecondDunning, 0x0004, 2, DocumentKind::SecondDunning, 3, 7, "&2. Mahnung"},
      {3, orderstatus::ThirdDunning, 0x0008, 3, DocumentKind::ThirdDunning, 4, 8, "&3. Mahnung"},
      {4, orderstatus::FourthDunning, 0x0010, 4, DocumentKind::FourthDunning, 9, 40, "&4. Mahnung"},
      {5, orderstatus::FifthDunning, 0x0020, 5, DocumentKind::FifthDunning, 10, 41, "&5. Mahnung"},
      {kLawyersLevel, orderstatus::LawyersLetter, 0x0040, 0, DocumentKind::LawyersLetter, 11, 42, "&Anwaltsbriefe"},
  }};
  return levels;
}

// The pointer leads into the static table, so callers may keep it.
const DunningLevel* dunningLevelOfKind(int kind) {
  for (const DunningLevel& level : dunningLevels())
    if (level.kind == kind) return &level;
  return nullptr;
}

double dunningFee(const std::array<double, 6>& fees, int level) {
  if (level < 1) return 0;
  // Level 2 costs fees[2]; the lawyer's letter has no fee of its own and takes that of the level
  // before it.
  return fees[static_cast<std::size_t>(level < kLawyersLevel ? level : kLawyersLevel - 1)];
}

} // namespace bilvano
