#include "store/ui/sort_commands.h"

#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "platform/qt/qt_work_progress.h"
#include "store/physical_sort.h"
#include "store/record_store.h"
#include "store/ui/sort_dialog.h"

namespace bilvano {
namespace {

void runSortCommand(SortDialogKind kind, Application& application, QWidget* parent,
                    const std::function<void(const std::string&)>& status) {
  SortDialogHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  const std::optional<SortRequest> request = runSortDialog(kind, hooks, parent);
  if (!request) return;

  // The sort replaces the record files under their names: none may stay open on the old
  // ones.
  application.records().closeAll();
  QtWorkProgress progress(parent);
  SortEnvironment environment{application.directories().program, application.desktop(), progress, status};
  // Messages 60 and 61 are the sort's own; every other outcome needs no word.
  if (kind == SortDialogKind::Customers) sortCustomers(environment, *request);
  else sortArticles(environment, *request);
}

} // namespace

void addSortCommands(CommandTable& table, Application& application, QWidget* parent,
                     std::function<void(const std::string& cp1252Status)> status) {
  const struct {
    int command;
    SortDialogKind kind;
  } commands[] = {
      {command::CustomerSort, SortDialogKind::Customers},
      {command::ArticleSort, SortDialogKind::Articles},
  };
  for (const auto& c : commands)
    table.add(c.command, [&application, parent, status, kind = c.kind] {
      runSortCommand(kind, application, parent, status);
    });
}

} // namespace bilvano
