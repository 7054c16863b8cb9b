// print-list (a list through its list form) and print-records (labels, a form or a serial
// letter for chosen customers, articles or stock records).
#include <ostream>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "cli/cli.h"
#include "cli/common_options.h"
#include "cli/context.h"
#include "cli/field_assignments.h"
#include "cli/list_printing.h"
#include "forms/list_print.h"
#include "orders/order_lists.h"
#include "printing/record_print.h"
#include "store/list_view.h"
#include "store/query_by_example.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// One row per list name accepted on the command line, with what both verbs need to know about it.
struct ListKindName {
  const char* name;
  PrintListKind kind;
  RecordFileId file;
  const char* listFile;
  std::size_t listForm;  // forms-table slot of its list form
  std::size_t labelForm; // of its labels (print-records)
  // Null for lists that print-records does not offer; that verb tests it before it uses labelForm.
  const ExampleKind* example;
};

// "stock" shares its print kind, record file and list file with "articles" and differs only in its
// forms and its example. Code that has to tell the two apart therefore compares the example
// pointer, not the kind. The label slot 0 of "employees" is not read, because its example is null.
const ListKindName kKinds[] = {
    {"customers", PrintListKind::Customers, RecordFileId::Customers, listfile::Customers, listslot::CustomerListForm,
     listslot::CustomerLabelForm, &example::customers},
    {"articles", PrintListKind::ArticlesAndStock, RecordFileId::Articles, listfile::Articles, listslot::ArticleListForm,
     listslot::ArticleLabelForm, &example::articles},
    {"stock", PrintListKind::ArticlesAndStock, RecordFileId::Articles, listfile::Articles, slot::StockListForm,
     listslot::StockLabelForm, &example::stock},
    {"orders", PrintListKind::Orders, RecordFileId::OrderMain, listfile::Orders, slot::OrderListForm,
     listslot::OrderLabelForm, nullptr},
    {"employees", PrintListKind::Employees, RecordFileId::Employees, listfile::Employees, slot::CommissionListForm,
     0, nullptr},
};

// The match is exact, including case. The pointer leads into the static table, so it stays valid;
// null means an unknown name.
const ListKindName* kindNamed(const std::string& name) {
  for (const auto& kind : kKinds)
    if (name == kind.name) return &kind;
  return nullptr;
}

// For empty text strtoll stops at once on the terminator, which would look like a complete number,
// hence the separate empty() test. Numbers too large come back as the limit of long long. Leading
// blanks and a sign are accepted, so callers that need a range check it themselves.
std::optional<long long> wholeNumber(const std::string& text) {
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') return std::nullopt;
  return value;
}

} // namespace

int printThroughListForm(Context& context, Application& application, PrintListKind kind,
                         const std::vector<std::int64_t>& records, const std::string& form, int copies,
                         const PrintOutput& output) {
  // Neither callback below receives the record numbers. They reach the list form through this file
  // in the temporary directory, so it must be written before the output runs.
  writePrintList(listFilePath(context.directories.temporary, listfile::Print), kind, records);
  const ListPrintServices services{application.records(), application.settings(), *context.clock, context.desktop,
                                   context.directories.program, context.directories.temporary};
  PrintJob job;
  // runPrintOutput gets both ways of producing the list: one fills text into a stream, the other
  // prints on a device.
  const int status = runPrintOutput(
      context, output,
      [&](FillMode mode, std::ostream& out) { fillListText(services, mode, out, form, copies, job); },
      [&](PrintDevice& device) { return printList(services, device, form, copies, job); });
  application.records().closeAll();
  return status;
}

// Reads the options, takes the lock, collects the record numbers from the list file or the whole
// record file, chooses the form and leaves the printing to printThroughListForm. Nothing is
// printed if no record or no form is found.
int printListVerb(Context& context) {
  const auto& arguments = context.arguments;
  if (arguments.empty()) return context.badInput("print-list erwartet customers, articles, stock, orders oder employees.");
  const ListKindName* kind = kindNamed(arguments[0]);
  if (!kind) return context.badInput("Unbekannte Liste \"" + arguments[0] + "\".");
  OrderFamily family = OrderFamily::Orders;
  std::optional<std::string> listFile, form;
  long long copies = 1;
  PrintOutput output;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // An empty result means the option is not an output option and is examined further; otherwise
    // the inner value tells whether it was accepted.
    if (const auto taken = takeOutputOption(context, i, output)) {
      if (!*taken) return kExitBadInput;
      continue;
    }
    // An option that needs a value but stands last matches none of the branches and ends up in the
    // message for unknown options.
    const bool hasValue = i + 1 < arguments.size();
    if (option == "--family" && hasValue) {
      const auto chosen = familyOption(context, arguments[++i]);
      if (!chosen) return kExitBadInput;
      family = *chosen;
    } else if (option == "--file" && hasValue) {
      listFile = arguments[++i];
    } else if (option == "--form" && hasValue) {
      // Kept in Windows-1252 because findForm and the stored form paths of the settings use that
      // encoding.
      form = cp1252FromUtf8(arguments[++i]);
      if (!form) return context.badInput("Pfade müssen in Windows-1252 darstellbar sein.");
    } else if (option == "--copies" && hasValue) {
      const auto number = wholeNumber(arguments[++i]);
      if (!number) return context.badInput("--copies erwartet eine Zahl.");
      copies = *number;
    } else {
      return context.badInput("print-list kennt die Angabe \"" + option + "\" nicht.");
    }
  }
  if (!outputUsable(context, output, "print-list")) return kExitBadInput;

  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  // Has to be set before the order file is opened to count its records.
  store.setOrderFamily(family);
  // The list as the list window shows it: an empty list file stands for every record.
  const auto path = listFile ? std::filesystem::path(*listFile)
                             : listFilePath(context.directories.temporary, kind->listFile);
  std::vector<std::int64_t> records = readListFile(path).records;
  // For a file of three records this yields 0, 1 and 2.
  if (records.empty())
    for (std::int64_t n = 0; n < store.open(kind->file).count(); ++n) records.push_back(n);
  if (records.empty()) {
    showMessage(context.desktop, 52, ButtonSet::Abort);
    return kExitFailure;
  }
  // A form given with --form goes before the one set in the settings for this list.
  const std::string formPath = form.value_or(application.settings().forms[kind->listForm]);
  if (!findForm(formPath, context.directories.program))
    return context.badInput("Das Listenformular " + utf8FromCp1252(formPath) + " gibt es nicht.");
  return printThroughListForm(context, application, kind->kind, records, formPath, clampedCopies(copies), output);
}

// Works out one selection of record numbers, from a single record, an open range or a search by
// example, and prints labels, a form or a letter for it. The search pattern is a record like any
// other, filled by assignFields.
int printRecordsVerb(Context& context) {
  const auto& arguments = context.arguments;
  const ListKindName* kind = arguments.empty() ? nullptr : kindNamed(arguments[0]);
  // Orders and employees have no example to search by and are refused here together with unknown
  // names.
  if (!kind || !kind->example)
    return context.badInput("print-records erwartet customers, articles oder stock.");
  std::optional<std::string> form;
  bool label = false;
  std::optional<std::int64_t> record, from;
  bool all = false;
  std::vector<std::string> search;
  long long copies = 1;
  PrintOutput output;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (const auto taken = takeOutputOption(context, i, output)) {
      if (!*taken) return kExitBadInput;
      continue;
    }
    const bool hasValue = i + 1 < arguments.size();
    if (option == "--label") {
      label = true;
    } else if ((option == "--form" || option == "--letter") && hasValue) {
      // The path of a form or a letter text is used as it was chosen.
      form = cp1252FromUtf8(arguments[++i]);
      if (!form) return context.badInput("Pfade müssen in Windows-1252 darstellbar sein.");
    } else if ((option == "--record" || option == "--from") && hasValue) {
      const auto number = wholeNumber(arguments[++i]);
      if (!number || *number < 0) return context.badInput(option + " erwartet eine Satznummer ab 0.");
      (option == "--record" ? record : from) = *number;
    } else if (option == "--all") {
      all = true;
    } else if (option == "--search") {
      // Takes the following arguments as long as they contain '='. "--search A=1 B=2 --label"
      // yields two assignments, and i then rests on "B=2", so the outer loop goes on with --label.
      // A repeated --search adds to the earlier ones.
      for (; i + 1 < arguments.size() && arguments[i + 1].find('=') != std::string::npos; ++i)
        search.push_back(arguments[i + 1]);
      if (search.empty()) return context.badInput("--search erwartet FELD=WERT.");
    } else if (option == "--copies" && hasValue) {
      const auto number = wholeNumber(arguments[++i]);
      if (!number) return context.badInput("--copies erwartet eine Zahl.");
      copies = *number;
    } else {
      return context.badInput("print-records kennt die Angabe \"" + option + "\" nicht.");
    }
  }
  // The two sides are equal when both a label and a form were asked for, or neither; exactly one
  // is required.
  if (label == form.has_value()) return context.badInput("print-records braucht genau eines von --label, --form, --letter.");
  // --from and --search count as one range because they may be combined. "--from 5 --search A=1"
  // gives 1, "--all --record 3" gives 2 and is refused.
  const int ranges = (record ? 1 : 0) + (all ? 1 : 0) + (!search.empty() || from ? 1 : 0);
  if (ranges != 1 || (record && from)) return context.badInput("print-records braucht --record N, --all, --from N oder --search.");
  if (!outputUsable(context, output, "print-records")) return kExitBadInput;

  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  // The table row of "stock" names the articles file, but its selection runs over the stock
  // records, so the file is replaced here.
  const RecordFile& file = store.open(kind->example == &example::stock ? RecordFileId::Stock : kind->file);
  Record pattern(*kind->example->layout);
  pattern.fillWithBlanks();
  if (kind->example == &example::stock) {
    // Set after the blanks and before the assignments, so that --search can still give these two
    // fields other values.
    pattern.setNumber("BESTAND", 0);
    pattern.setNumber("MINDESTBESTAND", 0);
  }
  // Returning here also releases the lock through the guard.
  if (!search.empty() && !assignFields(pattern, search, context)) return kExitBadInput;
  std::vector<std::int64_t> selection;
  const CalendarDate today = context.clock->today();
  if (record) {
    // Negative numbers were refused while the options were read, so only the upper end is left to
    // test: with ten records, 9 is the last one allowed.
    if (*record >= file.count()) return context.badInput("Es gibt den Satz " + std::to_string(*record) + " nicht.");
    selection.push_back(*record);
  } else if (all || (from && search.empty())) {
    // --all is treated as a range that begins at record 0, --from N as one that begins at N.
    pattern.setText(kind->example->numberField, "AB");
    selection = selectForExport(file, *kind->example, pattern, all ? 0 : *from, today);
  } else if (from) {
    // Written after the assignments, so it replaces whatever --search put into the number field.
    pattern.setText(kind->example->numberField, "VON");
    selection = selectForExport(file, *kind->example, pattern, *from, today);
  } else {
    // A search without --from leaves the pattern exactly as the assignments made it.
    selection = findAllByExample(file, *kind->example, pattern, today);
  }
  if (selection.empty()) {
    showMessage(context.desktop, 52, ButtonSet::Abort);
    return kExitFailure;
  }
  const std::string formPath = form.value_or(application.settings().forms[kind->labelForm]);
  if (!findForm(formPath, context.directories.program))
    return context.badInput("Die Datei " + utf8FromCp1252(formPath) + " gibt es nicht.");

  const RecordPrintServices services{store, application.settings(), *context.clock, context.desktop,
                                     context.directories.program};
  // The list kind singles out only the customers; articles and stock share theirs and are told
  // apart by the example.
  const RecordPrintKind printKind = kind->kind == PrintListKind::Customers ? RecordPrintKind::Customers
                                    : kind->example == &example::stock  ? RecordPrintKind::Stock
                                                                         : RecordPrintKind::Articles;
  const RecordPrintRequest request{printKind, formPath, selection, clampedCopies(copies)};
  PrintJob job;
  const int status = runPrintOutput(
      context, output,
      [&](FillMode mode, std::ostream& out) { fillRecordsText(request, mode, out, job, services); },
      [&](PrintDevice& device) { return runRecordPrint(request, device, job, services).ended; });
  store.closeAll();
  // The chosen record numbers are reported after the run whatever its status, one on each line.
  for (const std::int64_t n : selection) context.out << n << '\n';
  return status;
}

} // namespace bilvano::cli
