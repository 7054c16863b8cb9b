/*
 * Registers handlers that capture the application by reference and fetch its settings and help
 * when they run, so the application must outlive any later call through the table.
 */
#include "core/core_commands.h"

#include "config/configuration_file.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"

namespace bilvano {

void addCoreCommands(CommandTable& table, Application& application) {
  table.add(command::SaveSettings,
            [&application] { application.configurationFile().write(application.settings()); });
  table.add(command::HelpContents, [&application] { application.help().contents(); });
  table.add(command::HelpOnHelp, [&application] { application.help().helpOnHelp(); });
}

} // namespace bilvano
