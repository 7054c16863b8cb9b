/*
 * Describes each record format as a constexpr table of fields (name, byte offset, width, type) and
 * joins it to a record length and, where there is one, the text field that takes the deletion
 * marker. Other code looks a field up by name with findField and then cuts its bytes out of the
 * record, as fieldView does. Offsets are positions in the stored bytes, so a changed offset, width
 * or length makes existing files read wrongly.
 */
#include "store/record_layout.h"

#include <array>

#include "base/cp1252.h"

namespace bilvano {
namespace {

using T = FieldType;

// Bytes 481 to 502 and 508 to 528 belong to no field. They still count towards the 542-byte
// length, so the entries after them must not be moved up.
constexpr FieldSpec kCustomer[] = {
    {"NUMMER", 0, 13, T::Text},
    {"ANREDE", 13, 13, T::Text},
    {"KENNUNG", 26, 13, T::Text},
    {"FIRMA", 39, 61, T::Text},
    {"NAME", 100, 61, T::Text},
    {"VORNAME", 161, 26, T::Text},
    {"STRASSE", 187, 61, T::Text},
    {"PLZ", 248, 10, T::Text},
    {"ORT", 258, 41, T::Text},
    {"TELEFON", 299, 21, T::Text},
    {"TELEFAX", 320, 21, T::Text},
    {"BEMERKUNG1", 341, 51, T::Text},
    {"BEMERKUNG2", 392, 51, T::Text},
    {"KONTAKT", 443, 16, T::Text},
    {"UMSATZ", 459, 16, T::Text},
    {"FLAGS", 475, 2, T::Int16},      // bit 0: exempt from VAT
    {"SPEZIAL_NR", 477, 4, T::Int32}, // record in "\Spezial.ARD", -1 = none
    {"LAND", 503, 5, T::Text},
    {"MAHN1", 529, 3, T::Text},
    {"MAHN2", 532, 3, T::Text},
    {"KUNDEN2_NR", 535, 7, T::Text},  // record in "\Kunden2.ARD" as decimal text
};

constexpr FieldSpec kSupplement[] = {
    {"KUNDE_NR", 0, 4, T::Int32}, // owning customer, -1 = free slot
    {"VK", 4, 1, T::Int8},
    {"RABATT", 5, 1, T::Int8},
    {"ZUSATZNR", 6, 13, T::Text},
    {"ZUSATZ1", 19, 31, T::Text},
    {"ZUSATZ2", 50, 31, T::Text},
    {"EGID", 81, 16, T::Text},
    {"BANK", 97, 31, T::Text},
    {"BANKLEITZAHL", 128, 13, T::Text},
    {"KONTONUMMER", 141, 13, T::Text},
};

// Three contact blocks of 102 bytes each (60 + 21 + 21) start at 158, 260 and 362; the last ends
// at 464, while the record runs to 468.
constexpr FieldSpec kSecondAddress[] = {
    {"KUNDE_NR", 0, 4, T::Int32}, // owning customer, -1 = free slot
    {"STRASSE2", 4, 61, T::Text},
    {"PLZ2", 65, 10, T::Text},
    {"ORT2", 75, 41, T::Text},
    {"TELEFON2", 116, 21, T::Text},
    {"TELEFAX2", 137, 21, T::Text},
    {"ANSPRECHPARTNER1", 158, 60, T::Text},
    {"ANTELEFON1", 218, 21, T::Text},
    {"ANTELEFAX1", 239, 21, T::Text},
    {"ANSPRECHPARTNER2", 260, 60, T::Text},
    {"ANTELEFON2", 320, 21, T::Text},
    {"ANTELEFAX2", 341, 21, T::Text},
    {"ANSPRECHPARTNER3", 362, 60, T::Text},
    {"ANTELEFON3", 422, 21, T::Text},
    {"ANTELEFAX3", 443, 21, T::Text},
};

// STUECKLISTE starts at 249, which is no multiple of 8, so the double has to be copied out of the
// record bytes, not read through a cast pointer.
constexpr FieldSpec kArticle[] = {
    {"NUMMER", 0, 13, T::Text},
    {"UMSATZSTEUERSATZ", 13, 2, T::Text}, // VAT class "0", "1" or "2"
    {"BEZEICHNUNG1", 15, 31, T::Text},
    {"BEZEICHNUNG2", 46, 31, T::Text},
    {"BEZEICHNUNG3", 77, 31, T::Text},
    {"BEZEICHNUNG4", 108, 31, T::Text},
    {"EINHEIT", 139, 8, T::Text},
    {"EK", 147, 11, T::Text},
    {"VK", 158, 11, T::Text},
    {"VK2", 169, 11, T::Text},
    {"VK3", 180, 11, T::Text},
    {"BEMERKUNG", 191, 43, T::Text},
    {"WARENGRUPPE", 234, 13, T::Text},
    {"ARTIKELFLAGS", 247, 2, T::Int16}, // bit 0 not discountable, 1 no stock, 2 no commission
    {"STUECKLISTE", 249, 8, T::Double}, // first parts-list item, -1 = none
};

constexpr FieldSpec kStock[] = {
    {"LIEFERANT", 0, 4, T::Int32}, // supplier's customer record, -1 = none
    {"BESTAND", 4, 8, T::Double},
    {"MINDESTBESTAND", 12, 8, T::Double},
    {"NUMMER", 20, 13, T::Text},
    {"ORT1", 33, 51, T::Text},
    {"ORT2", 84, 51, T::Text},
    {"BESTELLMENGE", 135, 13, T::Text},
    {"LIEFERDATUM", 148, 13, T::Text},
    {"BESTELLNUMMER", 178, 13, T::Text},
    {"LAGERFLAGS", 191, 2, T::Int16}, // bit 0 automatic ordering, bit 1 ordered
};

// The gaps at 30 to 90, 418 to 484, 544 to 547 and 572 to 618 are in no field.
constexpr FieldSpec kEmployee[] = {
    {"PERSONALNR", 0, 4, T::Int32}, // -1 = free slot
    {"NUMMER", 4, 13, T::Text},
    {"ANREDE", 17, 13, T::Text},
    {"NAME1", 91, 61, T::Text},
    {"NAME2", 152, 61, T::Text},
    {"STRASSE", 213, 61, T::Text},
    {"PLZ", 274, 10, T::Text},
    {"ORT", 284, 41, T::Text},
    {"TELEFON", 325, 21, T::Text},
    {"TELEFAX", 346, 21, T::Text},
    {"BEMERKUNG", 367, 51, T::Text},
    {"MITARBEITERFLAGS", 485, 2, T::Int16}, // bit 0: commission per order
    {"BANK", 487, 31, T::Text},
    {"BANKLEITZAHL", 518, 13, T::Text},
    {"KONTONUMMER", 531, 13, T::Text},
    {"PROVISIONSSATZ", 548, 11, T::Text},
    {"PROVISION", 559, 13, T::Text},
    {"RESERVE619", 619, 4, T::Int32, true}, // 0
    {"RESERVE623", 623, 4, T::Int32, true}, // 0
};

constexpr FieldSpec kOrder[] = {
    {"KUNDE", 0, 4, T::Int32}, // customer (supplier for purchase orders), -1 = none
    {"NUMMER", 4, 13, T::Text},
    {"BESTELLDATUM", 17, 16, T::Text},
    {"DATUM", 33, 16, T::Text},
    {"BEARDATUM", 49, 16, T::Text}, // last processing date: the dunning clock runs from it
    {"BESTELLART", 65, 29, T::Text},
    {"VERSANDART", 94, 29, T::Text},
    {"OFFEN", 123, 8, T::Double},
    {"BEGLICHEN", 131, 8, T::Double},
    {"BEMERKUNG1", 139, 56, T::Text},
    {"BEMERKUNG2", 195, 56, T::Text},
    {"BEMERKUNG3", 251, 56, T::Text},
    {"BEMERKUNG4", 307, 56, T::Text},
    {"POSITION", 363, 8, T::Double}, // first line item, -1 = none
    {"STATUS", 371, 2, T::Int16},
};

// freshOrderExtension sets five of these fields by name, so renaming one of them here means
// changing it there too. Bytes 53 to 156 have no field.
constexpr FieldSpec kOrderExtension[] = {
    {"MITARBEITER", 0, 4, T::Int32}, // employee record, -1 = none
    {"RESERVE4", 4, 4, T::Int32, true}, // -1
    {"ZUSATZ", 8, 13, T::Text},      // reference number
    {"UMWANDLUNGSDATUM", 21, 16, T::Text},  // subscriptions: last order produced
    {"BELIEFERUNGSDATUM", 37, 16, T::Text}, // subscriptions: last purchase lines produced
    {"TURNUS", 157, 4, T::Int32},    // subscriptions: schedule kind 0..10, -1 = none
    {"RESERVE161", 161, 4, T::Int32, true}, // -1
    {"RESERVE165", 165, 2, T::Int16, true}, // 0
};

// Items form a chain of record numbers kept as doubles, which hold whole numbers exactly up to
// 2^53. With POSITION 7 in an order, NAECHSTE 12 in record 7 and -1 in record 12, the order has
// two items, and record 12 starts at byte 12 x 36 = 432.
constexpr FieldSpec kLineItem[] = {
    {"ARTIKEL", 0, 4, T::Int32}, // article record, -1 = free
    {"ANZAHL", 4, 8, T::Double},
    {"PREIS", 12, 8, T::Double},
    {"RABATT", 20, 8, T::Double},
    {"NAECHSTE", 28, 8, T::Double}, // next item of the chain, -1 = last
};

constexpr FieldSpec kCompany[] = {
    {"NAME1", 0, 61, T::Text},
    {"NAME2", 61, 61, T::Text},
    {"STRASSE", 122, 61, T::Text},
    {"ORT", 183, 61, T::Text},
    {"TELEFON", 244, 21, T::Text},
    {"TELEFAX", 265, 21, T::Text},
    {"TELEX", 286, 21, T::Text},
    {"BTX", 307, 21, T::Text},
    {"BANK1", 328, 31, T::Text},
    {"BANKLEITZAHL1", 359, 13, T::Text},
    {"KONTONUMMER1", 372, 13, T::Text},
    {"BANK2", 385, 31, T::Text},
    {"BANKLEITZAHL2", 416, 13, T::Text},
    {"KONTONUMMER2", 429, 13, T::Text},
    {"EGID", 442, 16, T::Text},
};

} // namespace

namespace layout {
// The length is also the distance between records in the file: customer record 3 starts at byte 3
// x 542 = 1626.
const RecordLayout customer{"customer", 542, kCustomer, "NUMMER"};
// Without a deletion key isDeletedRecord answers false for every record, so scanRecords also hands
// over free slots (KUNDE_NR -1) and the visitor has to check for them.
const RecordLayout supplement{"supplement", 156, kSupplement, nullptr};
const RecordLayout secondAddress{"second address", 468, kSecondAddress, nullptr};
const RecordLayout article{"article", 318, kArticle, "NUMMER"};
const RecordLayout stock{"stock", 193, kStock, "NUMMER"};
const RecordLayout employee{"employee", 627, kEmployee, nullptr};
const RecordLayout order{"order", 373, kOrder, "NUMMER"};
const RecordLayout orderExtension{"order extension", 167, kOrderExtension, nullptr};
const RecordLayout lineItem{"line item", 36, kLineItem, nullptr};
const RecordLayout company{"company", 458, kCompany, nullptr};
} // namespace layout

std::span<const RecordLayout* const> allLayouts() {
  // Static because the returned span only points at the array. A size raised without a new entry
  // would leave a null pointer at the end.
  static const std::array<const RecordLayout*, 10> layouts = {
      &layout::customer, &layout::supplement, &layout::secondAddress, &layout::article,
      &layout::stock,    &layout::employee,   &layout::order,         &layout::orderExtension,
      &layout::lineItem, &layout::company};
  return layouts;
}

// A linear walk; the result points into the layout's own table, so scanRecords can look the key up
// once and use it for the whole file.
const FieldSpec* findField(const RecordLayout& layout, std::string_view name) {
  for (const auto& field : layout.fields)
    if (name == field.name) return &field;
  return nullptr;
}

const std::string& deletedMarker() {
  // Converted once, on the first call. In Windows-1252 the ö takes one byte, so the marker is 12
  // bytes long and fits a 13-byte NUMMER with room for a closing NUL.
  static const std::string marker = cp1252("**gelöscht**");
  return marker;
}

} // namespace bilvano
