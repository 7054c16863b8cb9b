/*
 * Translates the dialog's choice into exclusion flags and collects the orders the scan reports for
 * them.
 */
#include "orders/dunning.h"

#include "base/cp1252.h"
#include "store/field_codec.h"
#include "store/record_scan.h"

namespace bilvano {

std::int32_t dunningFlags(const DunningChoice& choice) {
  // A set bit excludes its level. Choosing levels 1 and 3 clears 0x0002 and 0x0008, leaving
  // 0xFFF5.
  std::int32_t flags = 0xFFFF;
  const auto& levels = dunningLevels();
  for (std::size_t i = 0; i < choice.levels.size(); ++i)
    if (choice.allLevels || choice.levels[i]) flags &= ~levels[i].excluded;
  // allLevels does not cover the lawyer's letter, which has its own box and the last table entry.
  if (choice.lawyersLetters) flags &= ~levels.back().excluded;
  return flags;
}

std::vector<DueLetter> dueLetters(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                  std::int32_t flags) {
  const FieldSpec& numberField = *findField(layout::order, "NUMMER");
  const FieldSpec& openField = *findField(layout::order, "OFFEN");
  std::vector<DueLetter> due;
  visitScanHits(store, settings, today, {flags, {}, ScanMode::Dunning}, [&](const ScanHit& hit, std::string_view order) {
    const auto level = dunningLevelOfKind(hit.kind);
    // Hits that are not dunning letters are dropped, which keeps DueLetter's level from being
    // null.
    if (!level) return;
    due.push_back({hit.record, std::string(trim(fieldView(order, numberField))), level, hit.age,
                   getDouble(order, openField.offset), dunningFee(settings.dunningFees, level->number)});
  });
  return due;
}

} // namespace bilvano
