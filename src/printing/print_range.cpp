/*
 * Translates the choices of the range dialogs into short filter texts and finds the orders such a
 * text accepts. proposedOrderRange suggests a choice, filterText encodes it, and the print run
 * reads the text back through filterContinues and nextAcceptedOrder.
 */
#include "printing/print_range.h"

#include "base/cp1252.h"
#include "orders/order_status.h"
#include "store/record.h"

namespace bilvano {
namespace {

constexpr std::string_view kFromHereOn = "AB";

struct StatusCode {
  StatusChoice choice;
  const char* code; // UTF-8
};
constexpr StatusCode kCodes[] = {{StatusChoice::Unprocessed, " UN"},
                                 {StatusChoice::Quotations, " AN"},
                                 {StatusChoice::Cancelled, " ST"},
                                 {StatusChoice::Overdue, " SÄ"}};

} // namespace

// The order of the tests counts. The quotation test wants exactly that one bit, so a quotation
// with a further bit set falls through to the later tests, and a cancelled order is caught before
// it could be proposed as overdue.
OrderRange proposedOrderRange(std::uint16_t status, DocumentKind kind) {
  if (status == 0) return {statusKind(kind) == 0, StatusChoice::Unprocessed};
  if (status == orderstatus::QuotationPrinted) return {false, StatusChoice::Quotations};
  if (status & orderstatus::Cancelled) return {false, StatusChoice::Cancelled};
  if (!(status & orderstatus::LawyersLetter) && !(status & orderstatus::Closed)) return {false, StatusChoice::Overdue};
  return {false, StatusChoice::AnyStatus};
}

// From-here-on with unprocessed orders gives "AB UN". AnyStatus has no code, so without
// from-here-on the text is empty, which the print run takes as the shown order alone.
std::string filterText(const OrderRange& range) {
  std::string text = range.fromHereOn ? std::string(kFromHereOn) : std::string();
  for (const StatusCode& code : kCodes)
    if (code.choice == range.status) text += cp1252(code.code);
  return text;
}

bool filterContinues(std::string_view filter) { return filter.find(kFromHereOn) != std::string_view::npos; }

std::optional<std::int64_t> nextAcceptedOrder(const RecordFile& orders, std::int64_t from, std::int64_t last,
                                              std::string_view filter) {
  Record order(layout::order);
  // An empty file gives end = -1, so the loop does not run and nullopt is returned. A last beyond
  // the file is cut to the final record.
  const std::int64_t end = last < 0 ? orders.count() - 1 : std::min(last, orders.count() - 1);
  for (std::int64_t n = std::max<std::int64_t>(from, 0); n <= end; ++n) {
    orders.read(n, order.bytes());
    // A deleted order would print as a blank document and its effects would write a
    // phantom order over the deleted slot.
    if (order.isDeleted()) continue;
    if (acceptedByStatusFilter(filter, static_cast<std::uint16_t>(order.integer("STATUS")))) return n;
  }
  return std::nullopt;
}

const char* addressRangeCode(AddressRange range) {
  switch (range) {
  case AddressRange::ThisOnly: return "NUR";
  case AddressRange::SearchAll: return "";
  case AddressRange::SearchFromHere: return "VON";
  case AddressRange::AllFromHere: return "AB";
  case AddressRange::All: return "ALLE";
  }
  return "";
}

} // namespace bilvano
