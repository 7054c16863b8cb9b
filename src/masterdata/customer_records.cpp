/*
 * Builds the blank customer and side records, keeps the customer counter ahead of saved numbers
 * and finds side slots. An owner of -1 marks a side slot as free, and a link of -1 in a customer
 * means that it has no side record.
 */
#include "masterdata/customer_records.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/numbers.h"
#include "store/field_codec.h"

namespace bilvano {
Record newBlankCustomer(const Settings& settings, const CalendarDate& today) {
  Record customer(layout::customer);
  customer.fillWithBlanks();
  customer.setText("UMSATZ", "0");
  customer.setText("KONTAKT", formatDate(today));
  customer.setInteger("FLAGS", 0);
  customer.setInteger("SPEZIAL_NR", -1);
  customer.setText("KUNDEN2_NR", "-1");
  if (settings.bytes[settingsbyte::ManualNumbering] == 0)
    customer.setText("NUMMER", wholeNumberText(settings.nextCustomer));
  return customer;
}

void raiseNextCustomerNumber(Settings& settings, const Record& customer) {
  const double saved = numericValue(customer.text("NUMMER"));
  // With 100 next, saving 120 makes it 121; a lower number changes nothing.
  if (saved >= settings.nextCustomer) settings.nextCustomer = saved + 1;
}

bool isNearlyEmpty(const Record& customer) {
  if (trim(customer.text("NUMMER")) == deletedMarker()) return false;
  // Only these four fields count: a customer with just a town is still near-empty.
  for (const char* field : {"FIRMA", "NAME", "VORNAME", "STRASSE"})
    if (!trim(customer.text(field)).empty()) return false;
  return true;
}

Record newSupplement(std::int32_t owner) {
  Record supplement(layout::supplement);
  supplement.fillWithBlanks();
  supplement.setInteger("KUNDE_NR", owner);
  // Price level 1 is the default.
  supplement.setInteger("VK", 1);
  supplement.setInteger("RABATT", 0);
  return supplement;
}

Record newSecondAddress(std::int32_t owner) {
  Record address(layout::secondAddress);
  address.fillWithBlanks();
  address.setInteger("KUNDE_NR", owner);
  return address;
}

// Searches forward from searchStart for a slot whose owner is -1 and does not turn back to earlier
// slots. If none is found it returns count, the position for appending.
std::int64_t findFreeSideSlot(const RecordFile& sideFile, std::int32_t& searchStart) {
  const std::int64_t count = sideFile.count();
  // Keeps a stale start within the file: 25 with 10 records becomes 9. An empty file gives 0, and
  // the loop is skipped.
  const std::int64_t start = std::clamp<std::int64_t>(searchStart, 0, std::max<std::int64_t>(count - 1, 0));
  for (std::int64_t slot = start; slot < count; ++slot) {
    // Reads just the first four bytes, the owner, instead of the whole record. A slot that yields
    // no value is passed over.
    const auto owner = sideFile.readField(slot, 0, 4);
    if (owner && getInt32(*owner, 0) == -1) {
      // Stays on the slot found, not after it, because the slot is still free until its record is
      // written.
      searchStart = static_cast<std::int32_t>(slot);
      return slot;
    }
  }
  searchStart = static_cast<std::int32_t>(count);
  return count;
}

std::int64_t secondAddressOf(const Record& customer) {
  const std::string text(trim(customer.text("KUNDEN2_NR")));
  if (text.empty()) return -1;
  const double value = numericValue(text);
  // "12" gives 12; "-1" and other negative values all give -1.
  return value >= 0 ? static_cast<std::int64_t>(value) : -1;
}

} // namespace bilvano
