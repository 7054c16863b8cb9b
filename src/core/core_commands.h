#pragma once
// The handlers of the main menu that belong to the application core: writing the
// settings ("Einstellungen &speichern") and the help entries of the "&?" menu.
namespace bilvano {

class Application;
class CommandTable;

void addCoreCommands(CommandTable& table, Application& application);

} // namespace bilvano
