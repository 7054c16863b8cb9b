#pragma once
// Dunning from the windows: "Mahnwesen" (F7, and at start-up when "bei Systemstart
// mahnen" is on) with its level and lawyer boxes; "&Liste zeigen" shows the orders due in
// the order list window with the dunning list form; "&Drucken" prints every letter due
// in one job, each with the form of its level, and records each letter in its order.
#include <functional>
#include <optional>
#include <string>

#include "orders/dunning.h"

class QWidget;

namespace bilvano {

class Application;
class CommandTable;

struct DunningDialogHooks {
  std::function<void(const DunningChoice& choice)> showList; // "&Liste zeigen"
  std::function<void(const std::string& topic)> showHelp;    // "&Hilfe" (Windows-1252 topic)
};

// The dialog "Mahnwesen": the boxes checked when "&Drucken" was pressed; nullopt after
// "&Abbruch", Escape or the close box.
std::optional<DunningChoice> runDunningDialog(const DunningDialogHooks& hooks, QWidget* parent);

// The run behind "&Mahnwesen...": the dialog, then the "Drucker-Dialog" and the letters.
// Throws Failure.
void runDunning(Application& application, QWidget* parent);

// Registers "&Mahnwesen..." (F7).
void addDunningCommands(CommandTable& table, Application& application, QWidget* parent);

} // namespace bilvano
