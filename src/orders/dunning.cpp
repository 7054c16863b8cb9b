#include "orders/dunning.h"

#include "base/cp1252.h"
#include "store/mapped_records.h"
#include "store/record.h"

namespace bilvano {

std::int32_t dunningFlags(const DunningChoice& choice) {
  std::int32_t flags = 0xFFFF;
  const auto& levels = dunningLevels();
  for (std::size_t i = 0; i < choice.levels.size(); ++i)
    if (choice.allLevels || choice.levels[i]) flags &= ~levels[i].excluded;
  if (choice.lawyersLetters) flags &= ~levels.back().excluded;
  return flags;
}

std::vector<DueLetter> dueLetters(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                  std::int32_t flags) {
  const std::vector<ScanHit> hits = scanOrders(store, settings, today, {flags, {}, ScanMode::Dunning});
  std::vector<DueLetter> due;
  // The orders due are read from one mapping of the file, not with a read each.
  const MappedRecords orders(store.open(RecordFileId::OrderMain));
  Record order(layout::order);
  for (const ScanHit& hit : hits) {
    const auto level = dunningLevelOfKind(hit.kind);
    if (!level) continue;
    order.bytes().assign(orders.record(hit.record));
    DueLetter letter{hit.record, std::string(trim(order.text("NUMMER"))), *level, hit.age, order.number("OFFEN"),
                     dunningFee(settings.dunningFees, level->number)};
    due.push_back(std::move(letter));
  }
  return due;
}

} // namespace bilvano
