#pragma once
// The stock and employee commands of the main menu: the stock form ("&Bearbeiten...", F3),
// the stock list, the minimum and inventory lists, "Bestell&wesen..." (F8, also once after
// start-up when "bei Systemstart bestellen" is on), "&Lagerhaltung..." and
// "&Mitarbeiter..." (with the commission evaluations it starts).
#include <cstdint>
#include <string>

#include "masterdata/stock_form.h"

class QWidget;

namespace bilvano {

class Application;
struct RecordPrintChoice;
class CommandTable;
class Pictures;

// Shows the stock form of `mode` titled `title` (Windows-1252) on stock record
// `startRecord`.
// `print` (print mode only): what its "&Drucken" prints, from "&Drucken..." of the menu.
void openStockForm(Application& application, const Pictures& pictures, QWidget* parent, StockFormMode mode,
                   const std::string& title, std::int64_t startRecord = 0, const RecordPrintChoice* print = nullptr);

void addStockCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent);
void addEmployeeCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent);

} // namespace bilvano
