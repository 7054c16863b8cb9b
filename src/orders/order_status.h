#pragma once
// The status word of an order: which documents were printed, whether it was dunned,
// cancelled, closed or merged into a collective invoice, and whether its stock and its
// customer's turnover have been booked. This file fixes the bits and the names shown for
// a status.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/record_store.h"

namespace bilvano {

namespace orderstatus {
inline constexpr std::uint16_t StockBooked = 0x0001;
inline constexpr std::uint16_t Closed = 0x0002;           // purchase orders: goods received
inline constexpr std::uint16_t FirstDunning = 0x0004;     // purchase orders: reminder printed
inline constexpr std::uint16_t SecondDunning = 0x0008;
inline constexpr std::uint16_t ThirdDunning = 0x0010;
inline constexpr std::uint16_t Cancelled = 0x0020;
inline constexpr std::uint16_t TurnoverAdded = 0x0040;
inline constexpr std::uint16_t InvoicePrinted = 0x0080; // purchase orders: order printed
inline constexpr std::uint16_t QuotationPrinted = 0x0100;
inline constexpr std::uint16_t FourthDunning = 0x0200;
inline constexpr std::uint16_t FifthDunning = 0x0400;
inline constexpr std::uint16_t LawyersLetter = 0x0800;
inline constexpr std::uint16_t CollectiveInvoice = 0x1000;
inline constexpr std::uint16_t DeliveryNotePrinted = 0x2000;

// The bits the status editor shows (all but 0 "stock booked" and 6 "turnover added").
inline constexpr std::uint16_t EditorBits = 0x3FBE;
} // namespace orderstatus

// The name of a status as the form variable and the order lists show it, whatever the
// family: the first rule that matches, from "unbearbeitet" for 0 over "abgeschlossen",
// "storniert" and the dunning levels down to "Angebot gedruckt" (Windows-1252).
std::string statusName(std::uint16_t status);

// The "Status:" line of the order form: the names above, but in purchase orders those
// of a purchase order ("Bestellung erhalten", ...), empty when none applies.
std::string orderFormStatusName(std::uint16_t status, OrderFamily family);

// The status filter of a range print: the filter text holds at most one of the codes
// " UN" (status 0), " AN" (quotation printed), " ST" (cancelled), " SÄ" (lawyer's letter
// printed, the overdue orders); the first found in this order decides, and a filter
// without any of them accepts every order. Windows-1252.
bool acceptedByStatusFilter(std::string_view filter, std::uint16_t status);

} // namespace bilvano
