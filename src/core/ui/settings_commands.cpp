/*
 * Pairs eight command numbers with dialog functions of one shared signature and registers a
 * handler for each; a dialog opens only when its handler runs.
 */
#include "core/ui/settings_commands.h"

#include "config/ui/settings_dialogs.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"

namespace bilvano {

void addSettingsCommands(CommandTable& table, Application& application, QWidget* parent) {
  SettingsDialogHooks hooks;
  hooks.showHelp = [&application](const std::string& keyword) { application.help().topic(keyword); };

  using Dialog = void (*)(Application&, QWidget*, const SettingsDialogHooks&);
  const struct {
    int command;
    Dialog run;
  } dialogs[] = {
      {command::CompanySettings, runCompanyDialog},
      {command::DirectInvoicingSettings, runDirectInvoicingDialog},
      {command::CurrencySettings, runCurrencyDialog},
      {command::VatSettings, runVatDialog},
      {command::RemarksSettings, runRemarksDialog},
      {command::GeneralSettings, runGeneralSettingsDialog},
      {command::InputFormsSettings, runInputFormsDialog},
      {command::DunningSettings, runDunningSettingsDialog},
  };
  // Each handler takes its own copy of the hooks and the function pointer, because these locals
  // are gone by the time a command runs. The application is held by reference, so it must outlive
  // the handlers.
  for (const auto& dialog : dialogs)
    table.add(dialog.command, [&application, parent, hooks, run = dialog.run] { run(application, parent, hooks); });
}

} // namespace bilvano
