#include "store/position_chain.h"

#include <cmath>
#include <unordered_set>

namespace bilvano {

Record freePosition() {
  Record item(layout::lineItem);
  item.setInteger("ARTIKEL", -1);
  item.setNumber("ANZAHL", 1);
  item.setNumber("PREIS", 0);
  item.setNumber("RABATT", 0);
  item.setNumber("NAECHSTE", -1);
  return item;
}

void freeChain(RecordFile& positions, double first, double& searchStart) {
  const std::int64_t count = positions.count();
  const Record freed = freePosition();
  Record item(layout::lineItem);
  std::unordered_set<std::int64_t> seen; // a damaged file may link in a circle
  double link = first;
  while (link >= 0 && link < static_cast<double>(count) && std::floor(link) == link) {
    const auto n = static_cast<std::int64_t>(link);
    if (!seen.insert(n).second) break;
    positions.read(n, item.bytes());
    link = item.number("NAECHSTE");
    positions.write(n, freed.bytes());
    if (static_cast<double>(n) < searchStart) searchStart = static_cast<double>(n);
  }
}

} // namespace bilvano
