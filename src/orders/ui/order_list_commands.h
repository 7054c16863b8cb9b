#pragma once
// The order lists of the menus: "&Liste...", "Rechnungs&journal...", "&offene Posten...",
// "ab&geschlossene Aufträge...", the subscription and purchase-order lists, each shown in
// the order list window and printed with its own list form; the order sorts and the data
// maintenance.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace bilvano {

class Application;
class CommandTable;
class Pictures;

// The period selection ("welcher Zeitraum ?"): the period pattern chosen, nullopt when
// cancelled.
using PeriodChooser = std::function<std::optional<std::string>(QWidget* parent)>;

// The order list window over "\AufList.TMP" of the current family; the order picked.
std::optional<std::int64_t> pickFromOrderList(Application& application, QWidget* parent);

// The orders of a customer (the customer form's orders button): every order of the current
// family that names customer record `customer`, in the order list window; the order picked.
// Without orders: a beep and nothing shown. "\AufList.TMP" is removed afterwards.
std::optional<std::int64_t> pickCustomerOrder(Application& application, QWidget* parent, std::int64_t customer);

// Registers the commands. The period lists are registered only with a period chooser;
// without one they stay greyed. `status` shows a text in the main window's status line.
void addOrderListCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent,
                          PeriodChooser choosePeriod, std::function<void(const std::string& cp1252Status)> status);

} // namespace bilvano
