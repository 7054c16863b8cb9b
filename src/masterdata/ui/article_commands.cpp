/*
 * Connects the article commands of the menu with the article form and the list window. Each
 * command ends in openArticleForm, which builds the form, starts it on a record, gives its window
 * hooks into other parts of the program and runs it. The list command gets there by way of a
 * picked article, the print command by way of a print choice. The same picker also serves the
 * form's own search.
 */
#include "masterdata/ui/article_commands.h"

#include "base/cp1252.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "masterdata/ui/article_form_window.h"
#include "orders/ui/order_commands.h"
#include "store/list_file.h"
#include "store/list_view.h"
#include "store/record_store.h"
#include "stats/ui/statistics_commands.h"
#include "forms/ui/list_print_command.h"
#include "printing/ui/record_print_commands.h"
#include "orders/order_lists.h"
#include "store/ui/list_window.h"

namespace bilvano {
namespace {

const std::string& editTitle() {
  static const std::string title = cp1252("Artikelbearbeitung");
  return title;
}

// Shows whatever the article list file holds at that moment, so the caller must have written the
// selection before this is called.
std::optional<std::int64_t> pickArticle(Application& application, QWidget* parent) {
  ListWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  hooks.print = listPrinter(application, listslot::ArticleListForm);
  return openListWindow(application.records(), application.settings(), ListKind::Articles,
                        listFilePath(application.directories().temporary, listfile::Articles), hooks, parent);
}

// "&Liste...": every article that is not deleted, in file order.
void showArticleList(Application& application, const Pictures& pictures, QWidget* parent) {
  const RecordFile& articles = application.records().open(RecordFileId::Articles);
  writeListFile(listFilePath(application.directories().temporary, listfile::Articles),
                undeletedRecords(articles, layout::article));
  // Closing the list without a pick gives no value, and no form opens.
  if (const auto picked = pickArticle(application, parent))
    openArticleForm(application, pictures, parent, ArticleFormMode::Edit, editTitle(), *picked);
}

} // namespace

void openArticleForm(Application& application, const Pictures& pictures, QWidget* parent, ArticleFormMode mode,
                     const std::string& title, std::int64_t startRecord, const RecordPrintChoice* print) {
  // The list window of a search opens over the form.
  QWidget* listParent = parent;
  // The picker captures listParent by reference, because the window that is to be its parent does
  // not exist yet.
  ArticleForm form({application.records(), application.settings(), application.desktop(), application.clock(),
                    application.directories().temporary,
                    [&application, &listParent] { return pickArticle(application, listParent); }},
                   mode);
  // Must come before the window is built, since the window's constructor already shows the form's
  // current record.
  form.start(startRecord);

  ArticleFormWindowHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  hooks.helpOnHelp = [&application] { application.help().helpOnHelp(); };
  hooks.editPartsList = [&application, &pictures, &listParent](std::int64_t article) {
    openPartsListEntry(application, pictures, listParent, article);
  };
  hooks.showStatistics = [&application, &pictures, &listParent](std::int64_t article) {
    runTurnoverStatistics(application, pictures, listParent, TurnoverSubject::ArticleAmounts, article);
  };
  // Without a print choice the hook stays empty, and in print mode the window then disables its
  // main button.
  if (print)
    hooks.print = [&application, &listParent, print](const Record& shown, std::int64_t current) {
      printFromRecordForm(application, listParent, *print, shown, current);
    };
  ArticleFormWindow window(form, application.settings(), application.desktop(), title, pictures, hooks, parent);
  // From here on the lists, the parts list, the statistics and printing open over the form's
  // window instead of the caller's; the hooks see the change through their reference.
  listParent = &window;
  window.run();
}

void addArticleCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent) {
  // The application and pictures are captured by reference and must live as long as the command
  // can be run.
  table.add(command::ArticleForm, [&application, &pictures, parent] {
    openArticleForm(application, pictures, parent, ArticleFormMode::Edit, editTitle());
  });
  table.add(command::ArticlePrint, [&application, &pictures, parent] {
    // No choice means no form. The pointer passed on refers to this local choice, which lives
    // until openArticleForm returns, so the print hook can use it while the window runs.
    if (const auto choice = chooseRecordPrint(application, parent, RecordPrintKind::Articles))
      openArticleForm(application, pictures, parent, ArticleFormMode::Print, choice->title, -1, &*choice);
  });
  table.add(command::ArticleList,
            [&application, &pictures, parent] { showArticleList(application, pictures, parent); });
}

} // namespace bilvano
