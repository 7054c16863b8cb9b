#pragma once
// Booking stock for orders: an invoice or delivery note takes the goods of its line items
// (and of one level of their parts lists) from the stock; a cancelled booking puts them
// back. Order processing calls these; the stock-keeping mode (settings byte 7) decides
// whether it does.
#include <cstdint>

#include "config/configuration_file.h"
#include "config/settings.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

// Settings byte 7, chosen in the "Lagerhaltung" dialog.
enum class StockMode {
  AlwaysBook = 0, // "Immer vom Lager abbuchen"
  AskFirst = 1,   // "Vor jedem Abbuchen fragen"
  Off = 2,        // "Lagerbuchungen abschalten"
};

// The mode the settings hold; nullopt for a byte outside 0..2 (a damaged or foreign
// configuration), which books nothing and leaves the dialog's buttons unchecked until the
// user chooses.
std::optional<StockMode> stockMode(const Settings& settings);

// "&OK" of the "Lagerhaltung" dialog: stores the mode and writes the configuration file,
// as every settings dialog does when its values are taken over. Throws Failure.
void storeStockMode(Settings& settings, ConfigurationFile& file, StockMode mode);

// Whether a print run of a sales order books its stock: mode 0 yes, mode 1 when the user
// answers "Ja" to message 25, mode 2 (and an unknown mode) no.
bool shouldBookStock(const Settings& settings, Desktop& desktop);

enum class BookingDirection { Out, Back };

// When article `article` exists and is a stock article, its stock record's quantity on
// hand goes down by `quantity` (up for Back) and the record is written back. A stock
// record missing behind a short stock file is created in its place first. Throws Failure.
void bookStock(RecordStore& store, std::int64_t article, double quantity,
               BookingDirection direction = BookingDirection::Out);

// Books every line item of the chain in "\Positionen.ARD" from `firstLineItem`: each item
// whose article is >= 0 books its quantity; when that article has a parts list, each
// component books component quantity x item quantity (one level only). Items naming no
// article, a missing or a deleted one, are skipped; a damaged chain (a circle, a link out
// of the file) ends where it leaves the file or comes round. Throws Failure.
void bookOrderStock(RecordStore& store, double firstLineItem, BookingDirection direction = BookingDirection::Out);

} // namespace bilvano
