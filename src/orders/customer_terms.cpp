/*
 * Starts from the default terms and returns them early at each missing link: the customer, its
 * supplement slot, then the supplement itself.
 */
#include "orders/customer_terms.h"

namespace bilvano {

CustomerTerms customerTerms(RecordStore& store, std::int32_t customer) {
  CustomerTerms terms;
  const RecordFile& customers = store.open(RecordFileId::Customers);
  if (customer < 0 || customer >= customers.count()) return terms;
  Record record(layout::customer);
  customers.read(customer, record.bytes());
  if (record.isDeleted()) return terms;
  // Set before the supplement is looked up, so a customer without one still keeps the VAT
  // exemption.
  terms.vatFree = (record.integer("FLAGS") & 1) != 0;

  const std::int32_t slot = record.integer("SPEZIAL_NR");
  const RecordFile& supplements = store.open(RecordFileId::Supplements);
  if (slot < 0 || slot >= supplements.count()) return terms;
  Record supplement(layout::supplement);
  supplements.read(slot, supplement.bytes());
  if (supplement.integer("KUNDE_NR") == -1) return terms; // a free slot
  const std::int32_t level = supplement.integer("VK");
  // Levels 1 to 3 pass unchanged; 0 or 4 becomes 1.
  terms.priceLevel = level >= 1 && level <= 3 ? level : 1;
  terms.discount = supplement.integer("RABATT");
  return terms;
}

} // namespace bilvano
