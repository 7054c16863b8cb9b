#pragma once
// The entries of the "&Einstellungen" menu whose dialogs belong to the configuration
// subsystem, registered as command handlers.
class QWidget;

namespace bilvano {

class Application;
class CommandTable;

// Each dialog runs modally over `parent`; its help button opens the help at its keyword.
void addSettingsCommands(CommandTable& table, Application& application, QWidget* parent);

} // namespace bilvano
