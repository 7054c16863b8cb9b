// The verbs of the customer file and the lists: search, list, sort and add.
#include <ostream>

#include "base/cp1252.h"
#include "cli/cli.h"
#include "cli/common_options.h"
#include "cli/context.h"
#include "cli/field_assignments.h"
#include "config/configuration_file.h"
#include "masterdata/customer_form.h"
#include "store/list_view.h"
#include "store/physical_sort.h"
#include "store/query_by_example.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// One row ties the word typed on the command line to what the verbs need for it: search uses
// example and file, list uses kind and listFile.
struct ListKindName {
  const char* name;
  ListKind kind;
  const ExampleKind* example;
  RecordFileId file;
  const char* listFile;
};

// Articles and stock name the same list file, so without --file "list stock" opens the same
// temporary path as "list articles". orders has no row, because its verbs are reached before the
// lookup.
constexpr ListKindName kKinds[] = {
    {"customers", ListKind::Customers, &example::customers, RecordFileId::Customers, listfile::Customers},
    {"articles", ListKind::Articles, &example::articles, RecordFileId::Articles, listfile::Articles},
    {"stock", ListKind::Stock, &example::stock, RecordFileId::Stock, listfile::Articles},
};

// Compares exactly and returns a pointer into kKinds, which lives as long as the program. An
// unknown word gives nullptr, which both callers must rule out before they use the row.
const ListKindName* kindNamed(const std::string& name) {
  for (const auto& kind : kKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

} // namespace

// Fills a pattern record from the FIELD=VALUE arguments and prints the number of each record that
// matches it, one per line. A search without hits prints nothing and still ends with kExitOk.
int searchVerb(Context& context) {
  if (context.arguments.empty()) return context.badInput("search erwartet eine Dateiart, z. B. search customers NAME=Müller.");
  const ListKindName* kind = kindNamed(context.arguments[0]);
  if (!kind) return context.badInput("Unbekannte Dateiart \"" + context.arguments[0] + "\".");
  Record pattern(*kind->example->layout);
  pattern.fillWithBlanks();
  // The zeros must come after fillWithBlanks(), which would overwrite them, and before
  // assignFields(), so that a typed BESTAND=5 replaces the zero.
  if (kind->kind == ListKind::Stock) {
    pattern.setNumber("BESTAND", 0);
    pattern.setNumber("MINDESTBESTAND", 0);
  }
  if (!assignFields(pattern, {context.arguments.begin() + 1, context.arguments.end()}, context)) return kExitBadInput;

  // The lock is asked for only once the arguments are known to be good. The guard is declared
  // before the store, so the store is destroyed first and the lock is given up after it, on every
  // return path.
  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  RecordStore store(context.directories.program, context.desktop);
  const RecordFile& file = store.open(kind->file);
  for (const std::int64_t hit : findAllByExample(file, *kind->example, pattern, context.clock->today()))
    context.out << hit << '\n';
  return kExitOk;
}

int listVerb(Context& context) {
  if (context.arguments.empty()) return context.badInput("list erwartet customers, articles, stock oder orders.");
  // Has to come before kindNamed(), which does not know "orders" and would report it as an unknown
  // list. The arguments are passed on unchanged, with the word "orders" still in front.
  if (context.arguments[0] == "orders") return listOrdersVerb(context);
  const ListKindName* kind = kindNamed(context.arguments[0]);
  if (!kind) return context.badInput("Unbekannte Liste \"" + context.arguments[0] + "\".");
  ListMode mode = ListMode::Fixed;
  std::optional<std::string> listFile;
  for (std::size_t i = 1; i < context.arguments.size(); ++i) {
    const std::string& option = context.arguments[i];
    // An option that stands last has no value and falls through to the error branch, so "list
    // stock --mode" is answered with the message naming "--mode". A repeated option replaces the
    // earlier value.
    const bool hasValue = i + 1 < context.arguments.size();
    if (option == "--mode" && hasValue) {
      const auto chosen = listModeOption(context, context.arguments[++i]);
      if (!chosen) return kExitBadInput;
      mode = *chosen;
    } else if (option == "--file" && hasValue) {
      listFile = context.arguments[++i];
    } else {
      return context.badInput("list kennt die Angabe \"" + option + "\" nicht.");
    }
  }

  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  RecordStore store(context.directories.program, context.desktop);
  // A path given with --file is used as typed; otherwise the list file of this kind in the
  // temporary directory is read.
  const auto path = listFile ? std::filesystem::path(*listFile)
                             : listFilePath(context.directories.temporary, kind->listFile);
  const ListView view(store, kind->kind, path);
  // The view delivers Windows-1252 text, while the output stream takes UTF-8, so the header and
  // each line are converted on their way out.
  context.out << utf8FromCp1252(view.header(mode)) << '\n' << listRule() << '\n';
  for (std::int64_t i = 0; i < view.count(); ++i) context.out << utf8FromCp1252(view.line(i, mode)) << '\n';
  return kExitOk;
}

int sortVerb(Context& context) {
  // The three order families have their own options, so they branch off before the option loop
  // below, which would refuse what it does not know.
  if (!context.arguments.empty() && (context.arguments[0] == "orders" || context.arguments[0] == "subscriptions" ||
                                     context.arguments[0] == "purchases"))
    return sortOrdersVerb(context);
  if (context.arguments.empty() || (context.arguments[0] != "customers" && context.arguments[0] != "articles"))
    return context.badInput("sort erwartet customers, articles, orders, subscriptions oder purchases.");
  const bool customers = context.arguments[0] == "customers";
  SortRequest request;
  for (std::size_t i = 1; i < context.arguments.size(); ++i) {
    const std::string& option = context.arguments[i];
    if (option == "--key" && i + 1 < context.arguments.size()) request.keyField = context.arguments[++i];
    else if (option == "--down") request.descending = true;
    else if (option == "--numbers") request.byNumbers = true;
    else return context.badInput("sort kennt die Angabe \"" + option + "\" nicht.");
  }
  // The key is checked against the list of the chosen file before the lock is taken. The check
  // also runs when --key was not given, then on the value SortRequest starts with.
  const auto& keys = customers ? customerSortKeys() : articleSortKeys();
  if (std::find(keys.begin(), keys.end(), request.keyField) == keys.end()) {
    std::string offered;
    // Each key brings its own leading blank, so the message reads "eines von: A B." without a
    // separate case for the first one.
    for (const auto& key : keys) offered += " " + key;
    return context.badInput("--key erwartet eines von:" + offered + ".");
  }

  SingleUserLock lock(context.directories.program, context.desktop);
  SingleUserLockGuard guard(lock);
  if (!guard.acquired()) return kExitLocked;
  NoWorkProgress progress;
  SortEnvironment environment{context.directories.program, context.desktop, progress, {}, {}};
  const SortResult result = customers ? sortCustomers(environment, request) : sortArticles(environment, request);
  // An empty file has nothing to sort and counts as success; each other result than these two
  // becomes kExitFailure.
  return result == SortResult::Sorted || result == SortResult::EmptyFile ? kExitOk : kExitFailure;
}

// Hands articles, employees and orders to their own verbs and adds a customer itself: the fields
// are typed into a customer form, which is saved first, and the side records are then opened from
// that form. The record number is printed at the end.
int addVerb(Context& context) {
  if (!context.arguments.empty() && context.arguments[0] == "article") return addArticleVerb(context);
  if (!context.arguments.empty() && context.arguments[0] == "employee") return addEmployeeVerb(context);
  if (!context.arguments.empty() && context.arguments[0] == "order") return addOrderVerb(context);
  if (context.arguments.empty() || context.arguments[0] != "customer")
    return context.badInput("add erwartet customer, article, employee oder order, z. B. add customer NAME=Müller ORT=Bonn.");
  // Fields of the supplementary and second-address records carry the prefixes "SPEZIAL."
  // and "KUNDEN2."; the others are customer fields.
  std::vector<std::string> own, supplement, address;
  for (auto it = context.arguments.begin() + 1; it != context.arguments.end(); ++it) {
    // rfind with position 0 tests only the start of the argument. Both prefixes are eight
    // characters long, hence substr(8): "SPEZIAL.X=1" goes to the supplement as "X=1". An argument
    // without either prefix stays a customer field, and assignFields() judges its name.
    if (it->rfind("SPEZIAL.", 0) == 0) supplement.push_back(it->substr(8));
    else if (it->rfind("KUNDEN2.", 0) == 0) address.push_back(it->substr(8));
    else own.push_back(*it);
  }

  Application application(context.directories, context.desktop, *context.clock);
  if (!application.lock().acquire()) return kExitLocked;
  application.start(); // the next numbers, as at the start of BILVANO
  RecordStore store(context.directories.program, context.desktop);
  CustomerForm form({store, application.settings(), context.desktop, *context.clock,
                     context.directories.temporary, {}},
                    CustomerFormMode::Edit);
  form.start();
  if (!assignFields(form.customer(), own, context)) return kExitBadInput;
  // Read before save(), so the number printed at the end is the record the fields were typed into,
  // whatever the form does to its position on saving.
  const std::int64_t n = form.current();
  if (!form.save()) {
    context.err << "bilvano-cli: Der Kunde wurde nicht gespeichert.\n";
    return kExitFailure;
  }
  // The side records are stored as their forms' "Übernehmen" stores them.
  if (!supplement.empty()) {
    auto side = form.openSupplement();
    if (!side || !assignFields(side->record(), supplement, context)) return kExitBadInput;
    form.takeSupplement(*side);
  }
  if (!address.empty()) {
    auto side = form.openSecondAddress();
    if (!side || !assignFields(side->record(), address, context)) return kExitBadInput;
    form.takeSecondAddress(*side);
  }
  // The record files are closed before the settings are written and the number is printed, so the
  // number appears only when the work on the files is done.
  store.closeAll();
  // The raised next customer number is kept, as BILVANO keeps it at its end.
  application.configurationFile().write(application.settings());
  context.out << n << '\n';
  return kExitOk;
}

} // namespace bilvano::cli
