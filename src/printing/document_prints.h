#pragma once
// The print commands of documents: for each, the window title of the order form it opens,
// the order form's action, the kind of document (what printing does to the order), the
// forms-table slot of its form file and the printer it goes to. The orders menu, the order
// form's "Fakturieru&ng" menu and bilvano-cli's print verb all take them from here.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "orders/document_effects.h"
#include "orders/order_form.h"
#include "printing/printer_roles.h"

namespace bilvano {

// Forms-table slots of the documents.
namespace formslot {
inline constexpr std::size_t Invoice = 2;
inline constexpr std::size_t DeliveryNote = 3;
inline constexpr std::size_t Receipt = 4;
inline constexpr std::size_t Confirmation = 5;
inline constexpr std::size_t PaymentSlip = 9;
inline constexpr std::size_t ParcelCard = 10;
inline constexpr std::size_t CashOnDeliveryA4 = 11;
inline constexpr std::size_t CashOnDeliveryA5 = 12;
inline constexpr std::size_t GoodsConsignmentA4 = 13;
inline constexpr std::size_t GoodsConsignmentA5 = 14;
inline constexpr std::size_t ParcelLabel = 15;
inline constexpr std::size_t OrderLabel = 23;
inline constexpr std::size_t QuotationAndOwnForm = 37; // the own form also sets the quotation's
inline constexpr std::size_t LetterA4 = 38;
inline constexpr std::size_t LetterA5 = 39;
inline constexpr std::size_t FirstDunning = 6; // 6, 7, 8: levels 1 to 3
inline constexpr std::size_t FourthDunning = 40; // 40, 41: levels 4 and 5
inline constexpr std::size_t LawyersLetter = 42;
inline constexpr std::size_t PurchaseOrder = 66;
inline constexpr std::size_t PurchaseReminder = 67;
} // namespace formslot

enum class DocumentPrintId {
  Invoice,
  DeliveryNote,
  Confirmation,
  Receipt,
  Quotation,
  OwnForm,
  PaymentSlip,
  CashOnDeliveryA4,
  CashOnDeliveryA5,
  GoodsConsignmentA4,
  GoodsConsignmentA5,
  ParcelLabel,
  ParcelCard,
  OrderLabel,
  FirstDunning,
  SecondDunning,
  ThirdDunning,
  FourthDunning,
  FifthDunning,
  LawyersLetter,
  PurchaseOrder,    // of a purchase order ("Bestellu&ng drucken")
  PurchaseReminder, // "Bestell&mahnung drucken"
};

struct DocumentPrint {
  DocumentPrintId id;
  const char* verbName;    // bilvano-cli print KIND
  const char* windowTitle; // UTF-8
  OrderAction orderAction; // the order form's action
  DocumentKind kind;
  std::size_t slot;        // forms-table slot of the form file
  PrinterRole role;
};

std::span<const DocumentPrint> documentPrints();
const DocumentPrint& documentPrint(DocumentPrintId id);
std::optional<DocumentPrintId> documentPrintByVerbName(std::string_view name);

// The order family whose orders a document is printed for: the purchase orders for the
// purchase order and its reminder, else the sales orders.
OrderFamily documentFamily(DocumentPrintId id);

// The prints over customer records: the customer form in its print mode, opened by the
// main menu's letters, or its "Werk&zeuge" entries over the customer shown. A form of
// slot 0 is chosen by the user (serial letters, own form).
enum class CustomerPrintId { LetterA4, LetterA5, SerialLetter, ParcelLabel, ParcelCard, OwnForm };

struct CustomerPrint {
  CustomerPrintId id;
  const char* verbName;    // bilvano-cli print KIND --customer N
  const char* windowTitle; // UTF-8
  std::size_t slot;        // forms-table slot of the form file; 0: chosen for the print
  PrinterRole role;
};

std::span<const CustomerPrint> customerPrints();
const CustomerPrint& customerPrint(CustomerPrintId id);
std::optional<CustomerPrintId> customerPrintByVerbName(std::string_view name);

// Print job names.
inline constexpr const char* kDocumentJobName = "ZAV-Vizirov";

} // namespace bilvano
