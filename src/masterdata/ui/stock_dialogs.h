#pragma once
// The two small dialogs of the stock: "Bestellwesen" (purchasing, with the reorder
// proposal) and "Lagerhaltung" (the stock-keeping mode). Each runs modally over `parent`
// and returns when it has closed; a failure of what a button started closes it and is
// thrown on, for the command wrapper.
#include <functional>
#include <optional>
#include <string>

#include "masterdata/stock_booking.h"

class QWidget;

namespace bilvano {

struct PurchasingDialogHooks {
  std::function<void()> showProposal;                     // "&Liste zeigen"
  std::function<void()> createOrders;                     // "&Bestellungen", after the dialog closed
  std::function<void(const std::string& topic)> showHelp; // Windows-1252 topic
};

// "Bestellwesen": "&Liste zeigen" shows the reorder proposal (the dialog stays open);
// "&Bestellungen" closes the dialog and then makes the purchase orders from the
// proposal; "&Hilfe" and "&Abbruch".
void runPurchasingDialog(const PurchasingDialogHooks& hooks, QWidget* parent);

// "Lagerhaltung": the three modes as radio buttons, the current one checked. The mode
// chosen with "&OK", nullopt after "&Abbruch", Escape or the close box.
std::optional<StockMode> runStockKeepingDialog(std::optional<StockMode> current,
                                               const std::function<void(const std::string& topic)>& showHelp,
                                               QWidget* parent);

} // namespace bilvano
