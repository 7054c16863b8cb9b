#pragma once
// Every record layout of the program, declared once as a table of fields. Accessors,
// dumps, and later the form variables and list columns all read these tables, so an
// offset or a width lives in exactly one place.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace bilvano {

enum class FieldType { Text, Int8, Int16, Int32, Double };

struct FieldSpec {
  const char* name;   // the field's name (upper case, as form variables use it)
  std::size_t offset;
  std::size_t width;  // bytes
  FieldType type;
  bool reserved = false; // kept by the format but carries no meaning (not shown in dumps)
};

struct RecordLayout {
  const char* kind;              // "customer", "article", ...
  std::size_t length;            // record length in bytes
  std::span<const FieldSpec> fields;
  const char* deletionKey;       // the text field that holds "**gelöscht**", or nullptr
};

namespace layout {
extern const RecordLayout customer;        // "\Kunden.ARD"
extern const RecordLayout supplement;      // "\Spezial.ARD"
extern const RecordLayout secondAddress;   // "\Kunden2.ARD"
extern const RecordLayout article;         // "\Artikel.ARD" and "\Direkt.ARD"
extern const RecordLayout stock;           // "\Lager.ARD"
extern const RecordLayout employee;        // "\Mitarbei.ARD"
extern const RecordLayout order;           // "Auftrag.ARD", "Abo.ARD", "Bestell.ARD"
extern const RecordLayout orderExtension;  // "Auftrag2.ARD", "Abo2.ARD", "Bestell2.ARD"
extern const RecordLayout lineItem;        // "\Positionen.ARD" and "\StListe.ARD"
extern const RecordLayout company;         // the raw "Firma" block of the configuration
} // namespace layout

// Every layout above, for checks that walk them all.
std::span<const RecordLayout* const> allLayouts();

// nullptr when the layout has no field of that name (names compare exactly).
const FieldSpec* findField(const RecordLayout& layout, std::string_view name);

// The key-field text that marks a deleted record.
const std::string& deletedMarker();

} // namespace bilvano
