#pragma once
// The backup and data-maintenance commands of the main menu: "&Neu" (data deletion),
// "&Sichern...", "Sicherungseinstellun&gen..." and "&Info..." (data volumes).
class QWidget;

namespace bilvano {

class Application;
class CommandTable;

void addBackupCommands(CommandTable& table, Application& application, QWidget* parent);

} // namespace bilvano
