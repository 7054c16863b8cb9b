// bilvano-cli stock-list minimum|inventory|proposal: the stock lists of the "&Lager" menu
// and the reorder proposal of "Bestellwesen", written to "\ArtList.TMP" and printed as the
// list window shows them.
#include <ostream>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "masterdata/stock_lists.h"
#include "store/list_view.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

struct StockListName {
  const char* name;
  StockList list;
};

// The words taken as first argument; proposal stands for the Reorder list. A new word needs a row
// here and a mention in the refusal's text.
constexpr StockListName kLists[] = {
    {"minimum", StockList::Minimum}, {"inventory", StockList::Inventory}, {"proposal", StockList::Reorder}};

} // namespace

int stockListVerb(Context& context) {
  const auto& arguments = context.arguments;
  const StockListName* chosen = nullptr;
  if (!arguments.empty())
    for (const StockListName& candidate : kLists)
      if (arguments[0] == candidate.name) chosen = &candidate;
  if (!chosen) return context.badInput("stock-list erwartet minimum, inventory oder proposal.");
  ListMode mode = ListMode::Fixed;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option != "--mode" || i + 1 >= arguments.size())
      return context.badInput("stock-list kennt die Angabe \"" + option + "\" nicht.");
    const std::string& value = arguments[++i];
    if (value == "fixed") mode = ListMode::Fixed;
    else if (value == "compressed") mode = ListMode::Compressed;
    else if (value == "true") mode = ListMode::TrueLength;
    else return context.badInput("--mode kennt fixed, compressed und true, nicht \"" + value + "\".");
  }

  // Lock and store are made directly, without an Application, so this verb reads no settings. The
  // store is created only once the lock is held.
  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  RecordStore store(context.directories.program, context.desktop);
  // Building writes the list file that the view below reads, so it has to come first. An empty
  // result ends the verb with message 52, and no header is printed.
  if (buildStockList(store, chosen->list, context.directories.temporary).empty()) {
    showMessage(context.desktop, 52, ButtonSet::Abort);
    return kExitFailure;
  }
  // The mode is passed only to header and line, so it changes how the list is printed and not how
  // it is built.
  const ListView view(store, ListKind::Stock, listFilePath(context.directories.temporary, listfile::Articles));
  context.out << utf8FromCp1252(view.header(mode)) << '\n' << listRule() << '\n';
  for (std::int64_t i = 0; i < view.count(); ++i) context.out << utf8FromCp1252(view.line(i, mode)) << '\n';
  // Closed after the last line, because the view was given the store and may need it while lines
  // are printed.
  store.closeAll();
  return kExitOk;
}

} // namespace bilvano::cli
