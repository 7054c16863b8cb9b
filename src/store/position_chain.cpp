/*
 * Walks, extends, cuts and copies linked lists of records kept in a file, each record holding the
 * number of the next as a double. Every change to a chain starts from the walk in chainPositions
 * and then rewrites single records in place or at the end. The head belongs to the caller: a
 * function that takes it by reference changes only that variable, so the caller must store it.
 * searchStart is a hint shared between calls, lowered by freeing and set by findFreePosition to
 * the record it finds.
 */
#include "store/position_chain.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "store/field_codec.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

// The record a link names, or -1 when it names none inside the file.
std::int64_t linkedRecord(double link, std::int64_t count) {
  // The negated test also rejects NaN, and the range is checked before the cast, which is
  // undefined for a double too large for the integer. With 10 records, 3.0 gives 3, while 10.0,
  // 2.5 and -1 give -1.
  if (!(link >= 0) || link >= static_cast<double>(count) || std::floor(link) != link) return -1;
  return static_cast<std::int64_t>(link);
}

} // namespace

Record freePosition() {
  Record item(layout::lineItem);
  item.setInteger("ARTIKEL", -1);
  item.setNumber("ANZAHL", 1);
  item.setNumber("PREIS", 0);
  item.setNumber("RABATT", 0);
  item.setNumber("NAECHSTE", -1);
  return item;
}

std::vector<std::int64_t> chainPositions(const RecordFile& positions, double first) {
  const std::int64_t count = positions.count();
  std::vector<std::int64_t> chain;
  std::unordered_set<std::int64_t> seen;
  Record item(layout::lineItem);
  // In a circle 4, 7, 4 the second insert of 4 fails, so the walk ends with {4, 7}.
  for (std::int64_t n = linkedRecord(first, count); n >= 0 && seen.insert(n).second;
       n = linkedRecord(item.number("NAECHSTE"), count)) {
    positions.read(n, item.bytes());
    chain.push_back(n);
  }
  return chain;
}

// The head comes by value, so the caller's own copy still names a record that is now free and must
// be reset there.
void freeChain(RecordFile& positions, double first, double& searchStart) {
  const Record freed = freePosition();
  // The whole chain is taken before the first record is freed: freeing rewrites the links.
  for (const std::int64_t n : chainPositions(positions, first)) {
    positions.write(n, freed.bytes());
    if (static_cast<double>(n) < searchStart) searchStart = static_cast<double>(n);
  }
}

std::int64_t findFreePosition(const RecordFile& positions, bool reuseFree, double& searchStart) {
  const std::int64_t count = positions.count();
  if (!reuseFree) return count;
  // NaN would pass through the clamp and make the cast undefined, so a start that is not finite
  // becomes 0.
  const double clamped = std::isfinite(searchStart) ? std::clamp(searchStart, 0.0, static_cast<double>(count)) : 0.0;
  // Records below the start are not looked at: with 3 and 8 free and a start of 5, record 8 is
  // chosen.
  for (std::int64_t n = static_cast<std::int64_t>(clamped); n < count; ++n) {
    const auto article = positions.readField(n, 0, 4);
    if (article && getInt32(*article, 0) == -1) {
      searchStart = static_cast<double>(n);
      return n;
    }
  }
  return count;
}

std::int64_t appendToChain(RecordFile& positions, double& first, Record item, bool reuseFree, double& searchStart) {
  const std::int64_t at = findFreePosition(positions, reuseFree, searchStart);
  appendToChainAt(positions, first, at, std::move(item));
  return at;
}

void appendToChainAt(RecordFile& positions, double& first, std::int64_t at, Record item) {
  // Walked before the write: a damaged link equal to the record count lies outside the file now,
  // but after an append it would lead to the new record, which would then be linked to itself.
  const std::vector<std::int64_t> chain = chainPositions(positions, first);
  item.setNumber("NAECHSTE", -1);
  positions.write(at, item.bytes());
  if (chain.empty()) {
    first = static_cast<double>(at);
    return;
  }
  Record last(layout::lineItem);
  positions.read(chain.back(), last.bytes());
  last.setNumber("NAECHSTE", static_cast<double>(at));
  positions.write(chain.back(), last.bytes());
}

void removeFromChain(RecordFile& positions, double& first, std::int64_t at, double& searchStart) {
  const std::vector<std::int64_t> chain = chainPositions(positions, first);
  const auto found = std::find(chain.begin(), chain.end(), at);
  if (found == chain.end()) return;
  // What follows it in the walk: its own link, unless that leads back into the chain (a
  // circle) or out of the file; then the chain ends here.
  const auto after = found + 1;
  const double next = after == chain.end() ? -1.0 : static_cast<double>(*after);
  if (found == chain.begin()) {
    first = next;
  } else {
    Record before(layout::lineItem);
    positions.read(*(found - 1), before.bytes());
    // In the chain 4, 7, 9, taking out 7 makes 4 lead to 9.
    before.setNumber("NAECHSTE", next);
    positions.write(*(found - 1), before.bytes());
  }
  // In a circle the last item leads back to the one taken out: the chain ends there now.
  const std::int64_t last = chain.back() != at ? chain.back() : (chain.size() > 1 ? *(chain.end() - 2) : -1);
  if (last >= 0) {
    Record item(layout::lineItem);
    positions.read(last, item.bytes());
    if (item.number("NAECHSTE") == static_cast<double>(at)) {
      item.setNumber("NAECHSTE", -1);
      positions.write(last, item.bytes());
    }
  }
  // Freed last, once the links of the chain no longer lead here.
  positions.write(at, freePosition().bytes());
  if (static_cast<double>(at) < searchStart) searchStart = static_cast<double>(at);
}

double copyChainToEnd(RecordFile& positions, double first) {
  const std::vector<std::int64_t> chain = chainPositions(positions, first);
  if (chain.empty()) return -1;
  // Taken once, since every write below makes the file longer. With 10 records, the chain {4, 7}
  // is copied to 10, leading to 11, and to 11, ending in -1.
  const std::int64_t head = positions.count();
  Record item(layout::lineItem);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    positions.read(chain[i], item.bytes());
    const std::int64_t at = head + static_cast<std::int64_t>(i);
    item.setNumber("NAECHSTE", i + 1 < chain.size() ? static_cast<double>(at + 1) : -1.0);
    positions.write(at, item.bytes());
  }
  return static_cast<double>(head);
}

bool anyPositionNames(const RecordFile& positions, std::int64_t article) {
  bool found = false;
  scanRecords(positions, layout::lineItem, 0, [&](std::int64_t, std::string_view item) {
    found = getInt32(item, 0) == article;
    return !found;
  });
  return found;
}

} // namespace bilvano
