#pragma once
// The order commands of the main menu: "Auf&träge" "&Eingeben..." (F4: a customer, then
// the order form for a new order of that customer) and "&Bearbeiten..." (F5: the order
// form), and the same for subscription orders ("&Kunden" menu) and purchase orders
// ("&Lager" menu). The order form runs the line-item entry in between; the article form's
// "Stücklist&e" runs the same entry on the article's parts list.
#include <cstdint>
#include <string>

#include "orders/order_form.h"

class QWidget;

namespace bilvano {

class Application;
class CommandTable;
class Pictures;
struct DocumentPrint;

// Shows the order form of the store's current order family with `action`, titled `title`
// (Windows-1252), for `customer` (-1: none), on `record` in the edit action (a fresh order
// when negative); between its openings it runs the line-item entry. A print command names
// the document its main button prints (`print`).
void openOrderForm(Application& application, const Pictures& pictures, QWidget* parent, OrderAction action,
                   const std::string& title, std::int32_t customer = -1, std::int64_t record = -1,
                   const DocumentPrint* print = nullptr);

// The line-item entry on the parts list of article record `article` (the article is
// saved before).
void openPartsListEntry(Application& application, const Pictures& pictures, QWidget* parent, std::int64_t article);

void addOrderCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent);

} // namespace bilvano
