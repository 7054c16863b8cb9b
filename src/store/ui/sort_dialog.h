#pragma once
// "Datenbank sortieren" and "Artikeldatenbank sortieren": which key, which direction,
// by letters or by numbers. The dialog only asks; the sort itself is the caller's.
#include <functional>
#include <optional>
#include <string>

#include "store/physical_sort.h"

class QWidget;

namespace bilvano {

// Orders: the order sort of family 0; OtherOrders: of the subscriptions and purchase
// orders (their own help topic).
enum class SortDialogKind { Customers, Articles, Orders, OtherOrders };

struct SortDialogHooks {
  // "&Hilfe": the help topic ("Kunden sortieren", "Artikel sortieren"), Windows-1252.
  std::function<void(const std::string& topic)> showHelp;
};

// Runs the dialog modally over `parent`. "&Sortieren" gives the request (the key field as
// customerSortKeys(), articleSortKeys() or orderSortKeys() name it); "&Abbruch", Esc and the close box
// give nullopt.
std::optional<SortRequest> runSortDialog(SortDialogKind kind, const SortDialogHooks& hooks, QWidget* parent);

} // namespace bilvano
