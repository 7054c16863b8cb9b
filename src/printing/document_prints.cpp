/*
 * Keeps two constant tables, one for prints over orders and one for prints over customer records,
 * and answers lookups in them. A caller comes with a print id or a command-line name; the name
 * lookups give an id, which the id lookups turn into the full row. Both tables live as long as the
 * program, so the returned spans and references stay valid. Nothing here changes at run time, so
 * no call has to come before another. A new print needs an enumerator and a row, since an id
 * without a row falls back to the first row.
 */
#include "printing/document_prints.h"

#include <array>


namespace bilvano {
namespace {

using enum DocumentPrintId;
// The bare names in the first column are DocumentPrintId values, through the using enum above;
// action, kind and slot keep their scope because the same words are different values there. The
// first row doubles as the fallback of documentPrint. Rows may share an action: the purchase order
// uses the invoice's, but slot 66 instead of 2. The second dunning letter gets slot 6 + 1 = 7, the
// fifth 40 + 1 = 41.
constexpr std::array kPrints{
    DocumentPrint{Invoice, "invoice", "Rechnung drucken", OrderAction::Invoice, DocumentKind::Invoice, formslot::Invoice,
                  PrinterRole::Standard},
    DocumentPrint{DeliveryNote, "delivery-note", "Lieferschein drucken", OrderAction::DeliveryNote,
                  DocumentKind::DeliveryNote, formslot::DeliveryNote, PrinterRole::Standard},
    DocumentPrint{Confirmation, "confirmation", "Auftragsbestätigung drucken", OrderAction::Print, DocumentKind::Confirmation,
                  formslot::Confirmation, PrinterRole::Standard},
    DocumentPrint{Receipt, "receipt", "Quittung drucken", OrderAction::Invoice, DocumentKind::Receipt, formslot::Receipt,
                  PrinterRole::Standard},
    DocumentPrint{Quotation, "quotation", "Angebot drucken", OrderAction::Quotation, DocumentKind::Quotation,
                  formslot::QuotationAndOwnForm, PrinterRole::Standard},
    DocumentPrint{OwnForm, "form:", "selbsterstelltes Formular ducken", OrderAction::Print, DocumentKind::OwnForm,
                  formslot::QuotationAndOwnForm, PrinterRole::Standard},
    DocumentPrint{PaymentSlip, "payment-slip", "Gutschrift drucken", OrderAction::Print, DocumentKind::PaymentSlip,
                  formslot::PaymentSlip, PrinterRole::Form},
    DocumentPrint{CashOnDeliveryA4, "cod-a4", "A4 Nachnahmesendung drucken", OrderAction::Print, DocumentKind::CashOnDeliveryA4,
                  formslot::CashOnDeliveryA4, PrinterRole::Envelope},
    DocumentPrint{CashOnDeliveryA5, "cod-a5", "A5 Nachnahmesendung drucken", OrderAction::Print, DocumentKind::CashOnDeliveryA5,
                  formslot::CashOnDeliveryA5, PrinterRole::Envelope},
    DocumentPrint{GoodsConsignmentA4, "goods-a4", "A4 Warensendung drucken", OrderAction::Print, DocumentKind::GoodsA4,
                  formslot::GoodsConsignmentA4, PrinterRole::Envelope},
    DocumentPrint{GoodsConsignmentA5, "goods-a5", "A5 Warensendung drucken", OrderAction::Print, DocumentKind::GoodsA5,
                  formslot::GoodsConsignmentA5, PrinterRole::Envelope},
    DocumentPrint{ParcelLabel, "parcel-label", "Paketaufkleber drucken", OrderAction::Print, DocumentKind::ParcelLabel,
                  formslot::ParcelLabel, PrinterRole::Label},
    DocumentPrint{ParcelCard, "parcel-card", "Paketkarte drucken", OrderAction::Print, DocumentKind::ParcelCard,
                  formslot::ParcelCard, PrinterRole::Envelope},
    // The labels of "&Drucken..." in the orders menu.
    DocumentPrint{OrderLabel, "order-label", "Auftragaufkleber drucken", OrderAction::Print, DocumentKind::OrderLabel,
                  formslot::OrderLabel, PrinterRole::Label},
    DocumentPrint{FirstDunning, "dunning1", "1. Mahnung drucken", OrderAction::FirstDunning,
                  DocumentKind::FirstDunning, formslot::FirstDunning, PrinterRole::Standard},
    DocumentPrint{SecondDunning, "dunning2", "2. Mahnung drucken", OrderAction::SecondDunning,
                  DocumentKind::SecondDunning, formslot::FirstDunning + 1, PrinterRole::Standard},
    DocumentPrint{ThirdDunning, "dunning3", "3. Mahnung drucken", OrderAction::ThirdDunning,
                  DocumentKind::ThirdDunning, formslot::FirstDunning + 2, PrinterRole::Standard},
    DocumentPrint{FourthDunning, "dunning4", "4. Mahnung drucken", OrderAction::FourthDunning,
                  DocumentKind::FourthDunning, formslot::FourthDunning, PrinterRole::Standard},
    DocumentPrint{FifthDunning, "dunning5", "5. Mahnung drucken", OrderAction::FifthDunning,
                  DocumentKind::FifthDunning, formslot::FourthDunning + 1, PrinterRole::Standard},
    DocumentPrint{LawyersLetter, "lawyer", "Anwaltsbrief drucken", OrderAction::LawyersLetter,
                  DocumentKind::LawyersLetter, formslot::LawyersLetter, PrinterRole::Standard},
    DocumentPrint{PurchaseOrder, "purchase-order", "Bestellung drucken", OrderAction::Invoice,
                  DocumentKind::PurchaseOrder, formslot::PurchaseOrder, PrinterRole::Standard},
    DocumentPrint{PurchaseReminder, "purchase-reminder", "Bestellmahnung drucken", OrderAction::FirstDunning,
                  DocumentKind::PurchaseReminder, formslot::PurchaseReminder, PrinterRole::Standard},
};

// Slot 0 is also what customerPrintByVerbName goes by to leave a row out. The parcel label and
// parcel card have the same names and slots as in kPrints, so such a name identifies a print only
// together with the table it is looked up in.
constexpr std::array kCustomerPrints{
    CustomerPrint{CustomerPrintId::LetterA4, "letter-a4", "A4 Brief drucken", formslot::LetterA4, PrinterRole::Envelope},
    CustomerPrint{CustomerPrintId::LetterA5, "letter-a5", "A5 Brief drucken", formslot::LetterA5, PrinterRole::Envelope},
    CustomerPrint{CustomerPrintId::SerialLetter, "serial-letter:", "Serienbrief drucken", 0, PrinterRole::Standard},
    CustomerPrint{CustomerPrintId::ParcelLabel, "parcel-label", "Paketaufkleber drucken", formslot::ParcelLabel,
                  PrinterRole::Label},
    CustomerPrint{CustomerPrintId::ParcelCard, "parcel-card", "Paketkarte drucken", formslot::ParcelCard,
                  PrinterRole::Envelope},
    CustomerPrint{CustomerPrintId::OwnForm, "form:", "selbsterstelltes Formular ducken", 0, PrinterRole::Standard},
};

} // namespace

std::span<const CustomerPrint> customerPrints() { return kCustomerPrints; }

// Compares ids row by row instead of indexing, so the rows need not follow the order of the
// enumerators.
const CustomerPrint& customerPrint(CustomerPrintId id) {
  for (const CustomerPrint& print : kCustomerPrints)
    if (print.id == id) return print;
  // Reached for an id without a row: a reference has to name some row, and this one is the A4
  // letter.
  return kCustomerPrints.front();
}

std::optional<CustomerPrintId> customerPrintByVerbName(std::string_view name) {
  // Rows of slot 0 are passed over, because an id alone does not say which form was chosen. So
  // "letter-a4" gives LetterA4, while "form:" gives nullopt just as an unknown or empty name does.
  for (const CustomerPrint& print : kCustomerPrints)
    if (print.slot != 0 && name == print.verbName) return print.id;
  return std::nullopt;
}

std::span<const DocumentPrint> documentPrints() { return kPrints; }

const DocumentPrint& documentPrint(DocumentPrintId id) {
  for (const DocumentPrint& print : kPrints)
    if (print.id == id) return print;
  // An id without a row gets the invoice row, with its action and kind, and the caller is not
  // told.
  return kPrints.front();
}

std::optional<DocumentPrintId> documentPrintByVerbName(std::string_view name) {
  // The own form is left out by its id, not by slot 0 as in the customer table, because its row
  // has slot 37 in common with the quotation. The match is exact, including case.
  for (const DocumentPrint& print : kPrints)
    if (print.id != OwnForm && name == print.verbName) return print.id;
  return std::nullopt;
}

OrderFamily documentFamily(DocumentPrintId id) {
  // The family has to come from the id, as the action does not tell it: Invoice and PurchaseOrder
  // both have OrderAction::Invoice, but belong to Orders and Purchases.
  return id == PurchaseOrder || id == PurchaseReminder ? OrderFamily::Purchases : OrderFamily::Orders;
}

} // namespace bilvano
