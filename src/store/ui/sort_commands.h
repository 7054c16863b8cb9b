#pragma once
// "Kunden &sortieren..." and "Artikel &sortieren...": the sort dialog, then the sort with
// its work-progress window, registered as command handlers.
#include <functional>
#include <string>

class QWidget;

namespace bilvano {

class Application;
class CommandTable;

// The dialog and the work-progress window run over `parent`; `status` shows the sort's
// steps in the main window's status line (Windows-1252).
void addSortCommands(CommandTable& table, Application& application, QWidget* parent,
                     std::function<void(const std::string& cp1252Status)> status);

} // namespace bilvano
