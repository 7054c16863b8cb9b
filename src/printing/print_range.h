#pragma once
// What the two "Drucker-Dialog" windows choose: for orders, which orders a run prints
// (the current one, or it and all further ones, filtered by status) and how many copies;
// for addresses, which customer records.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "orders/document_effects.h"
#include "store/record_store.h"

namespace bilvano {

// The radio buttons of "Druckbereich" in the order range dialog.
enum class StatusChoice {
  Unprocessed,   // "&unbearbeitete Aufträge" (" UN")
  Quotations,    // "&Aufträge für die Angebote erstellt wurden" (" AN")
  Cancelled,     // "Aufträge, die &Storniert wurden" (" ST")
  Overdue,       // "s&äumige Aufträge" (" SÄ")
  AnyStatus,     // "Status wird nicht beachtet"
};

struct OrderRange {
  bool fromHereOn = false; // "&ab diesem Auftrag alle weiteren"
  StatusChoice status = StatusChoice::AnyStatus;
};

// What the dialog proposes for the order shown and the document printed.
OrderRange proposedOrderRange(std::uint16_t status, DocumentKind kind);

// The filter text the run reads: "AB" when from here on, then " UN", " AN", " ST" or
// " SÄ" (Windows-1252); nothing for "Status wird nicht beachtet".
std::string filterText(const OrderRange& range);

// Which orders a filter text accepts: acceptedByStatusFilter (orders/order_status.h).
// Whether the run goes on after the first order ("AB").
bool filterContinues(std::string_view filter);

// From record `from` on (up to `last`, inclusive), the first order that is not deleted and
// that the filter accepts; nullopt when there is none. Throws Failure.
std::optional<std::int64_t> nextAcceptedOrder(const RecordFile& orders, std::int64_t from, std::int64_t last,
                                              std::string_view filter);

// The address range dialog's choices and the range code each returns.
enum class AddressRange {
  ThisOnly,      // "&nur diese Adresse (nur)" -> "NUR"
  SearchAll,     // "alle du&rchsuchen" -> ""
  SearchFromHere, // "ab dieser Adressen alle d&urchsuchen" -> "VON"
  AllFromHere,   // "alle Adressen a&b dieser" -> "AB"
  All,           // "a&lle Adressen" -> "ALLE"
};
const char* addressRangeCode(AddressRange range);

} // namespace bilvano
