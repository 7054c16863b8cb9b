// bilvano-cli dunning [--levels all|none|N[,N]...] [--lawyer] [--copies C]
// [--pdf F | --png PREFIX | --text F | --printer NAME]: the run of "Mahnwesen". Without an
// output the orders "&Liste zeigen" lists, with one the letters "&Drucken" prints.
// bilvano-cli dunning-settings [KEY=VALUE]...: "Mahnungseinstellungen".
#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <unordered_map>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "config/configuration_file.h"
#include "config/settings_editors.h"
#include "core/application.h"
#include "forms/document_form_hooks.h"
#include "forms/form_fill.h"
#include "orders/dunning.h"
#include "orders/order_lists.h"
#include "orders/order_status.h"
#include "platform/render_targets.h"
#include "printing/dunning_print.h"
#include "printing/printed_documents.h"
#include "printing/printer_roles.h"
#include "store/record.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// None selects the list of due orders instead of printing. It also tells readRequest() that no
// output has been named yet.
enum class Target { None, Pdf, Png, Text, Printer };

// copies stays empty when --copies is not given, and printDue() then takes the number from the
// settings. What output holds depends on target: a file for Pdf and Text, a prefix for Png, a
// printer name for Printer.
struct DunningRequest {
  DunningChoice choice;
  std::optional<int> copies;
  Target target = Target::None;
  std::string output; // UTF-8
};

// Accepts a text only if the whole of it is one int: "12" gives 12, while "", "12a", "+3", " 3"
// and a number too large for int give nullopt. "-3" does pass, so the callers check the range
// themselves.
std::optional<int> smallNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
  return value;
}

// "all", "none" or levels "1,3,5".
bool readLevels(const std::string& value, DunningChoice& choice) {
  // Both fields are reset first, so a second --levels replaces the first instead of adding to it.
  // After a false return the levels read so far remain set; readRequest() then drops the whole
  // request.
  choice.levels = {};
  choice.allLevels = value == "all";
  if (value == "all" || value == "none") return true;
  std::size_t from = 0;
  // For "1,3" the first round reads "1" and sets levels[0], the second finds no comma, takes the
  // end of the text instead, reads "3" and sets levels[2]; from is then 4, past the size of 3, and
  // the loop ends. The "<=" lets "1," run a round on the empty rest, which smallNumber() refuses,
  // so stray commas are errors.
  while (from <= value.size()) {
    const std::size_t comma = std::min(value.find(',', from), value.size());
    const auto level = smallNumber(std::string_view(value).substr(from, comma - from));
    if (!level || *level < 1 || *level > 5) return false;
    choice.levels[static_cast<std::size_t>(*level - 1)] = true;
    from = comma + 1;
  }
  return true;
}

// Reads the arguments from left to right and stops at the first mistake. It prints nothing itself:
// nullopt comes with the German text in problem, which dunningVerb() hands to badInput().
std::optional<DunningRequest> readRequest(Context& context, std::string& problem) {
  DunningRequest request;
  const auto& arguments = context.arguments;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The one option without a value, so it is handled before the check below asks for a following
    // argument.
    if (argument == "--lawyer") {
      request.choice.lawyersLetters = true;
      continue;
    }
    // Unknown names are refused before the value is looked for, so the message names the wrong
    // option rather than a missing value. It also means that the last branch below can only meet
    // one of the four outputs.
    if (argument != "--levels" && argument != "--copies" && argument != "--pdf" && argument != "--png" &&
        argument != "--text" && argument != "--printer") {
      problem = "dunning kennt die Angabe \"" + argument + "\" nicht.";
      return std::nullopt;
    }
    // An empty value counts as a missing one, so output is never empty once a target is set.
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      problem = "Zu " + argument + " fehlt der Wert.";
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    if (argument == "--levels") {
      if (!readLevels(value, request.choice)) {
        problem = "--levels erwartet all, none oder Mahnstufen von 1 bis 5 wie 1,2, nicht \"" + value + "\".";
        return std::nullopt;
      }
    } else if (argument == "--copies") {
      request.copies = smallNumber(value);
      // The empty optional must be tested first, because the two comparisons dereference it.
      if (!request.copies || *request.copies < kFewestCopies || *request.copies > kMostCopies) {
        problem = "--copies erwartet eine Anzahl von 1 bis 99, nicht \"" + value + "\".";
        return std::nullopt;
      }
    } else {
      // A second output is refused even if it is the same option again, since one run prints one
      // job into one place.
      if (request.target != Target::None) {
        problem = "dunning druckt in höchstens ein Ziel: --pdf, --png, --text oder --printer.";
        return std::nullopt;
      }
      request.target = argument == "--pdf"    ? Target::Pdf
                       : argument == "--png"  ? Target::Png
                       : argument == "--text" ? Target::Text
                                              : Target::Printer;
      request.output = value;
    }
  }
  // Can only be judged after the loop, because --copies may stand before the output it belongs to.
  if (request.copies && request.target == Target::None) {
    problem = "--copies gilt nur mit einer Ausgabe (--pdf, --png, --text oder --printer).";
    return std::nullopt;
  }
  return request;
}

// letter.level is dereferenced without a test, so each due letter must carry its level. The order
// number comes in Windows-1252 and is converted for the UTF-8 output.
std::string levelLine(const DueLetter& letter) {
  return JsonLine()
      .integer("record", letter.record)
      .text("NUMMER", utf8FromCp1252(letter.number))
      .integer("level", letter.level->number)
      .integer("kind", letter.level->kind)
      .integer("slot", static_cast<std::int64_t>(letter.level->slot))
      .number("age", letter.age)
      .number("OFFEN", letter.open)
      .number("fee", letter.fee)
      .str();
}

// Reads the order again from the file instead of using the letter, so that STATUS and BEARDATUM
// appear as they are stored after the printing was recorded.
std::string printedLine(RecordStore& store, std::int64_t n, int level) {
  Record order(layout::order);
  store.open(RecordFileId::OrderMain).read(n, order.bytes());
  // The status is taken as 16 unsigned bits: a value read as -1 becomes 65535, both in the output
  // and for statusName().
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  return JsonLine()
      .integer("record", n)
      .text("NUMMER", utf8FromCp1252(std::string(trim(order.text("NUMMER")))))
      .integer("level", level)
      .integer("STATUS", status)
      .text("name", utf8FromCp1252(statusName(status)))
      .text("BEARDATUM", utf8FromCp1252(std::string(trim(order.text("BEARDATUM")))))
      .str();
}

// "&Liste zeigen": the orders due, written to "\AufList.TMP" and printed one per line;
// nothing due is message 52.
int listDue(Context& context, Application& application, std::int32_t flags) {
  // Collects the due letters once and uses them twice, for the list file and for the lines on the
  // output stream. The list file is written before the check for an empty result, so a run without
  // due orders writes it without hits.
  RecordStore& store = application.records();
  const std::vector<DueLetter> due = dueLetters(store, application.settings(), context.clock->today(), flags);
  std::vector<ScanHit> hits;
  for (const DueLetter& letter : due)
    hits.push_back({letter.record, letter.level->kind, static_cast<int>(letter.level->slot), letter.age});
  writeScanList(orderListFile(context.directories.temporary), hits, ScanMode::Dunning);
  for (const DueLetter& letter : due) context.out << levelLine(letter) << '\n';
  store.closeAll();
  // Nothing due is reported as kExitFailure, which lets a calling script tell it from a list with
  // entries.
  if (due.empty()) {
    showMessage(context.desktop, 52, ButtonSet::Ok);
    return kExitFailure;
  }
  return kExitOk;
}

// The letters filled as text into one file, then recorded in their orders.
LetterPrintOutcome printAsText(Context& context, Application& application, const std::vector<OrderLetter>& letters,
                               int copies, const std::string& file) {
  // Fills every letter into memory first, then replaces the file in one step, and only then
  // records the printing in the orders. The outcome has the same form as that of runLetterPrint(),
  // so printDue() treats both alike.
  LetterPrintOutcome outcome;
  RecordStore& store = application.records();
  Settings& settings = application.settings();
  DocumentFormHooks hooks(store, settings, *context.clock, context.desktop);
  FormEnvironment environment{context.desktop, formSettings(settings), context.directories.program, hooks.hooks()};
  std::ostringstream text;
  FormOutput output;
  output.mode = FillMode::Text;
  output.text = &text;
  PrintJob job;
  // Points into letters, which belongs to the caller and must not change while this runs.
  std::vector<const OrderLetter*> printed;
  Record order(layout::order);
  for (const OrderLetter& letter : letters) {
    // A letter whose form is not found is skipped and its order is not recorded. The form's name
    // is noted once, however many letters ask for it, because the caller shows all names in one
    // message.
    if (!findForm(letter.form, context.directories.program)) {
      if (std::find(outcome.missingForms.begin(), outcome.missingForms.end(), letter.form) == outcome.missingForms.end())
        outcome.missingForms.push_back(letter.form);
      continue;
    }
    store.open(RecordFileId::OrderMain).read(letter.record, order.bytes());
    const FormRecordNumbers records{static_cast<double>(order.integer("KUNDE")), static_cast<double>(letter.record), -1};
    // The copies of one letter follow each other directly. The letter is noted once below, so
    // three copies still record one printing.
    for (int copy = 0; copy < copies; ++copy) fillForm(letter.form, output, records, environment, job);
    printed.push_back(&letter);
  }
  // Without a filled letter no file is touched, and started stays false, so the caller does not
  // name the file as written.
  if (printed.empty()) return outcome;
  replaceFileAtomically(std::filesystem::path(file), text.str());
  outcome.started = outcome.ended = true;
  // Stands after the file has been replaced: if that step throws, no order is marked as printed.
  const AfterPrinted record = recordPrintedDocuments(store, settings, *context.clock);
  for (const OrderLetter* letter : printed) {
    record({letter->kind, letter->record, false});
    outcome.printed.push_back(letter->record);
  }
  return outcome;
}

// "&Drucken": every letter due in one job; one line per letter printed.
int printDue(Context& context, Application& application, const DunningRequest& request, std::int32_t flags) {
  RecordStore& store = application.records();
  Settings& settings = application.settings();
  const std::vector<OrderLetter> letters =
      dunningLetters(store, settings, context.clock->today(), flags, context.directories.temporary);
  // A number from the command line goes before the one set for the standard printer.
  const int copies = request.copies ? *request.copies : roleCopies(settings, PrinterRole::Standard);

  LetterPrintOutcome outcome;
  std::vector<std::string> written;
  std::string targetError;
  if (request.target == Target::Text) {
    outcome = printAsText(context, application, letters, copies, request.output);
    if (outcome.started) written.push_back(request.output);
  } else {
    // Only this branch needs the print devices; the text output works in a program without them.
    if (!context.renderTargets) {
      context.err << "bilvano-cli: Drucken gibt es in diesem Programm nicht.\n";
      return kExitFailure;
    }
    std::unique_ptr<RenderTarget> target =
        request.target == Target::Pdf   ? context.renderTargets->pdfFile(request.output)
        : request.target == Target::Png ? context.renderTargets->pngPages(request.output, 150)
                                        : context.renderTargets->printer(request.output);
    // A printer that cannot be used is reported before the print starts. For PDF and PNG the error
    // is looked at after the run, when the output has been written.
    if (request.target == Target::Printer && !target->error().empty()) {
      context.err << "bilvano-cli: " << target->error() << '\n';
      return kExitFailure;
    }
    OrderPrintServices services{store, settings, *context.clock, context.desktop, context.directories.program,
                                EffectTiming::AfterEachOrder, {}, {}, {}};
    // For files the effects on the orders wait until the output is written, and outputWritten
    // tells whether that went without an error. The lambda holds target by reference, so target
    // must live until runLetterPrint() has returned. A printer keeps the effects after each order.
    if (request.target != Target::Printer) {
      services.timing = EffectTiming::AfterOutputWritten;
      services.outputWritten = [&target] { return target->error().empty(); };
    }
    services.afterPrinted = recordPrintedDocuments(store, settings, *context.clock);
    PrintJob job;
    outcome = runLetterPrint(letters, kDunningJobName, copies, target->device(), job, services);
    written = target->writtenFiles();
    if (outcome.started) targetError = target->error();
  }

  for (const std::string& file : written) context.out << file << '\n';
  // The outcome holds only record numbers, so the level is found again through the letter's kind,
  // which equals the document of one of the dunning levels. A letter that matches none is printed
  // with level 0, the value operator[] creates.
  std::unordered_map<std::int64_t, int> levelOf;
  for (const OrderLetter& letter : letters)
    for (const DunningLevel& level : dunningLevels())
      if (level.document == letter.kind) levelOf[letter.record] = level.number;
  // Comes before closeAll(), because printedLine() reads the orders through the same store.
  for (const std::int64_t n : outcome.printed) context.out << printedLine(store, n, levelOf[n]) << '\n';
  store.closeAll();
  if (!outcome.missingForms.empty())
    context.desktop.showMessage(missingLetterFormsMessage(outcome.missingForms), MessageIcon::Exclamation,
                                ButtonSet::Ok);
  // The results are judged only after the written files and printed orders have been listed, so a
  // failed run still shows what it did.
  if (!targetError.empty()) {
    context.err << "bilvano-cli: " << targetError << '\n';
    return kExitFailure;
  }
  if (outcome.started && !outcome.ended) {
    context.err << "bilvano-cli: Der Druck wurde abgebrochen.\n";
    return kExitFailure;
  }
  // One missing form makes the run a failure even though the other letters were printed.
  return outcome.missingForms.empty() ? kExitOk : kExitFailure;
}

} // namespace

int dunningVerb(Context& context) {
  std::string problem;
  // The request is read before the lock is taken and the application started, so bad input leaves
  // the data alone.
  const auto request = readRequest(context, problem);
  if (!request) return context.badInput(problem);

  Application application(context.directories, context.desktop, *context.clock);
  // Declared after application, whose lock it holds, so the guard is destroyed first, while that
  // lock still exists.
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  // Must be set before either branch opens the order file through these records.
  application.records().setOrderFamily(OrderFamily::Orders);
  const std::int32_t flags = dunningFlags(request->choice);
  const int status = request->target == Target::None ? listDue(context, application, flags)
                                                     : printDue(context, application, *request, flags);
  // Also covers the early returns of printDue(), which leave without closing. The settings are
  // written back whatever the status is.
  application.records().closeAll();
  application.configurationFile().write(application.settings());
  return status;
}

// Without arguments the verb only shows the settings. With arguments it types them into the
// editor, takes them over together and then prints the settings in the same line format.
int dunningSettingsVerb(Context& context) {
  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  DunningSettingsEditor editor(application.settingsServices());
  // The keys of the window's inputs: days1 ... days5, lawyer, fee1 ... fee5.
  const auto inputOf = [](const std::string& key) -> std::optional<std::string> {
    // "days3" becomes "dunning.days.3" and "fee2" becomes "dunning.fee.2". "lawyer" is number 0 of
    // the days, matching dunningDays[0] in the output below. The exact length keeps out keys such
    // as "days12".
    if (key.size() == 5 && key.starts_with("days") && key[4] >= '1' && key[4] <= '5')
      return "dunning.days." + key.substr(4);
    if (key == "lawyer") return std::string("dunning.days.0");
    if (key.size() == 4 && key.starts_with("fee") && key[3] >= '1' && key[3] <= '5')
      return "dunning.fee." + key.substr(3);
    return std::nullopt;
  };
  for (const std::string& argument : context.arguments) {
    // Only the first "=" separates key and value. An argument without one gets no input and ends
    // in the same message as an unknown key.
    const std::size_t equals = argument.find('=');
    const auto input = equals == std::string::npos ? std::nullopt : inputOf(argument.substr(0, equals));
    if (!input)
      return context.badInput("dunning-settings erwartet SCHLÜSSEL=WERT mit days1 ... days5, lawyer oder fee1 ... "
                              "fee5, nicht \"" + argument + "\".");
    const auto typed = cp1252FromUtf8(argument.substr(equals + 1));
    if (!typed) return context.badInput("Der Wert muss in Windows-1252 darstellbar sein.");
    editor.setText(*input, *typed);
  }
  // Reached only when every argument was accepted, so one wrong key or value prevents the takeover
  // of the others too.
  if (!context.arguments.empty() && !editor.takeOver()) return kExitBadInput;
  const Settings& settings = application.settings();
  JsonLine line;
  // Printed from the settings and not from the typed texts, so the line shows the values in force
  // after the takeover.
  for (int level = 1; level <= 5; ++level)
    line.integer("days" + std::to_string(level), settings.dunningDays[static_cast<std::size_t>(level)]);
  line.integer("lawyer", settings.dunningDays[0]);
  for (int level = 1; level <= 5; ++level)
    line.number("fee" + std::to_string(level), settings.dunningFees[static_cast<std::size_t>(level)]);
  context.out << line.str() << '\n';
  return kExitOk;
}

} // namespace bilvano::cli
