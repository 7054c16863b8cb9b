/*
 * Turns the bits of a status word into a display name and tests a status against a filter text.
 * Several bits can be set at once, so the names stand in tables ordered by precedence and the
 * first match wins. Literals are kept in UTF-8 and converted to Windows-1252 on use.
 */
#include "orders/order_status.h"

#include "base/cp1252.h"

namespace bilvano {
namespace {

struct NamedBit {
  std::uint16_t bit;
  const char* name; // UTF-8
};

// In the order of the rules: the first bit set gives the name.
constexpr NamedBit kOrderNames[] = {
    {orderstatus::Closed, "abgeschlossen"},
    {orderstatus::Cancelled, "storniert"},
    {orderstatus::LawyersLetter, "Anwaltsbrief gedruckt"},
    {orderstatus::FifthDunning, "5. Mahnung gedruckt"},
    {orderstatus::FourthDunning, "4. Mahnung gedruckt"},
    {orderstatus::ThirdDunning, "3. Mahnung gedruckt"},
    {orderstatus::SecondDunning, "2. Mahnung gedruckt"},
    {orderstatus::FirstDunning, "1. Mahnung gedruckt"},
    {orderstatus::InvoicePrinted, "Rechnung gedruckt"},
    {orderstatus::CollectiveInvoice, "Sammelrechnung erstellt"},
    {orderstatus::DeliveryNotePrinted, "Lieferschein gedruckt"},
    {orderstatus::QuotationPrinted, "Angebot gedruckt"},
};

// Purchase orders reuse the same bits under other names. Bits without an entry, such as
// DeliveryNotePrinted, give an empty name when they stand alone.
constexpr NamedBit kPurchaseNames[] = {
    {orderstatus::Closed, "Bestellung erhalten"},
    {orderstatus::Cancelled, "Bestellung storniert"},
    {orderstatus::FirstDunning, "Bestellung gemahnt"},
    {orderstatus::InvoicePrinted, "Bestellung gedruckt"},
    {orderstatus::QuotationPrinted, "Angebot gedruckt"},
};

// The order of the table decides, not the value of the bit: status 0x0084 has InvoicePrinted and
// FirstDunning set and gives "1. Mahnung gedruckt", because that entry stands earlier.
template <std::size_t N>
std::string firstMatch(std::uint16_t status, const NamedBit (&names)[N], const char* otherwise) {
  for (const NamedBit& named : names)
    if (status & named.bit) return cp1252(named.name);
  return cp1252(otherwise);
}

} // namespace

std::string statusName(std::uint16_t status) {
  if (status == 0) return "unbearbeitet";
  // The fallback is reached by a status holding only StockBooked or TurnoverAdded, which have no
  // name in the table.
  return firstMatch(status, kOrderNames, "unbearbeitet");
}

std::string orderFormStatusName(std::uint16_t status, OrderFamily family) {
  if (family != OrderFamily::Purchases) return statusName(status);
  if (status == 0) return "unbearbeitet";
  return firstMatch(status, kPurchaseNames, "");
}

bool acceptedByStatusFilter(std::string_view filter, std::uint16_t status) {
  struct Code {
    const char* text; // UTF-8
    std::uint16_t bit; // 0: the status must be 0
  };
  static const Code kCodes[] = {
      {" UN", 0},
      {" AN", orderstatus::QuotationPrinted},
      {" ST", orderstatus::Cancelled},
      {" SÄ", orderstatus::LawyersLetter},
  };
  for (const Code& code : kCodes) {
    // The code is converted before the search because "Ä" is two bytes in UTF-8 but one in the
    // filter.
    if (filter.find(cp1252(code.text)) == std::string_view::npos) continue;
    // A mask of 0 could never match, so " UN" compares the whole word: status 0x0001 is refused,
    // although statusName calls it "unbearbeitet".
    return code.bit == 0 ? status == 0 : (status & code.bit) != 0;
  }
  return true;
}

} // namespace bilvano
