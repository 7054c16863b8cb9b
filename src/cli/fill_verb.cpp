// bilvano-cli fill FORM [--customer N] [--order N] [--article N] OUTPUT: fills a form file
// as a print does and writes the result: the filled text (as it is, or in the DOS code
// page), a PDF file, or one PNG file per page. PDF and PNG need the print devices of the
// windowing toolkit, which the program hands in as RenderTargets.
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/paths.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "core/application.h"
#include "forms/document_form_hooks.h"
#include "forms/form_fill.h"
#include "forms/print_job.h"
#include "platform/render_targets.h"
#include "store/record_store.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// None means that no output option has been read yet. The option loop uses it to refuse a second
// output, and the check after the loop to refuse a call without one.
enum class Output { None, Text, Oem, Pdf, Png };

// Both bounds are themselves allowed values of --dpi.
constexpr int kLowestDpi = 50;
constexpr int kHighestDpi = 600;
constexpr int kDefaultPngDpi = 150;

// Goes through long long because std::to_string on a double would print 12 as "12.000000".
std::string formatRecordNumber(double number) { return std::to_string(static_cast<long long>(number)); }

// The whole text must be one decimal number. std::from_chars skips no blanks and takes no plus
// sign, so "", " 12", "+12" and "12x" all give nullopt, as does a number too large for long long.
// A leading minus is accepted, which --customer -1 needs.
std::optional<long long> wholeNumber(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || rest != end || text.empty()) return std::nullopt;
  return value;
}

// The German words for a record a verb names.
struct RecordKind {
  RecordFileId file;
  const char* accusative; // "den Kunden"
  const char* nominative; // "Der Kunde"
};
constexpr RecordKind kCustomer{RecordFileId::Customers, "den Kunden", "Der Kunde"};
constexpr RecordKind kOrder{RecordFileId::OrderMain, "den Auftrag", "Der Auftrag"};
constexpr RecordKind kArticle{RecordFileId::Articles, "den Artikel", "Der Artikel"};

// Why record `number` (not -1) cannot be printed: past the end of its file or deleted;
// nullopt when it can.
std::optional<std::string> unusableRecord(RecordStore& store, const RecordKind& kind, double number) {
  // A negative number stands for "no record chosen", so there is nothing to check.
  if (number < 0) return std::nullopt;
  const RecordFile& file = store.open(kind.file);
  const std::string name = formatRecordNumber(number);
  // This test has to come before the read below, which needs a number inside the file.
  if (!recordIndex(file, number)) {
    std::string text = std::string("Es gibt ") + kind.accusative + " mit der Satznummer " + name + " nicht (";
    // An empty file gets its own wording, as count() - 1 would otherwise yield the range "0 bis
    // -1". With five records the message names 0 to 4.
    text += file.count() == 0 ? std::string("die Datei ist leer).")
                              : "die Datei hat die Sätze 0 bis " + std::to_string(file.count() - 1) + ").";
    return text;
  }
  Record record(*recordFileInfo(kind.file).layout);
  // The deleted mark is part of the record itself, so the record must be read before it can be
  // tested.
  file.read(static_cast<std::int64_t>(number), record.bytes());
  if (record.isDeleted()) return std::string(kind.nominative) + " mit der Satznummer " + name + " ist gelöscht.";
  return std::nullopt;
}

} // namespace

// Checks all arguments, the form file and the output kind first, and only then takes the lock and
// starts the application. The record numbers are checked under the lock because that needs the
// record files. After that the form is filled either into a string or onto a render target.
int fillVerb(Context& context) {
  std::string form;
  FormRecordNumbers records;
  Output output = Output::None;
  std::string target;
  std::optional<int> dpi;

  const auto& arguments = context.arguments;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only a leading "--" makes an option. Option values are consumed together with their option
    // further down, so the -1 of "--customer -1" never arrives here as a form name.
    if (argument.rfind("--", 0) != 0) {
      if (!form.empty()) return context.badInput("fill erwartet genau eine Formulardatei, nicht auch \"" + argument + "\".");
      form = argument;
      continue;
    }
    // Each option of this verb takes a value, so one check serves them all. It runs before the
    // option is recognised: an unknown option at the very end is reported as lacking its value.
    if (i + 1 >= arguments.size()) return context.badInput("Zu " + argument + " fehlt der Wert.");
    const std::string& value = arguments[++i];
    if (argument == "--customer" || argument == "--order" || argument == "--article") {
      const auto number = wholeNumber(value);
      if (!number || *number < -1 || *number > 2147483647)
        return context.badInput(argument + " erwartet eine Satznummer (ab 0, -1 für keine), nicht \"" + value + "\".");
      // The reference selects which of the three record numbers is set. If an option is repeated,
      // the last value wins.
      double& slot = argument == "--customer" ? records.customer
                     : argument == "--order"  ? records.order
                                              : records.article;
      slot = static_cast<double>(*number);
    } else if (argument == "--text" || argument == "--oem" || argument == "--pdf" || argument == "--png") {
      // Refuses any second output option, even the same one again.
      if (output != Output::None)
        return context.badInput("fill schreibt in genau eine Ausgabe: --text, --oem, --pdf oder --png.");
      output = argument == "--text" ? Output::Text
               : argument == "--oem" ? Output::Oem
               : argument == "--pdf" ? Output::Pdf
                                     : Output::Png;
      if (value.empty()) return context.badInput("Zu " + argument + " fehlt der Dateiname.");
      target = value;
    } else if (argument == "--dpi") {
      const auto number = wholeNumber(value);
      if (!number || *number < kLowestDpi || *number > kHighestDpi)
        return context.badInput("--dpi erwartet eine Auflösung von " + std::to_string(kLowestDpi) + " bis " +
                                std::to_string(kHighestDpi) + ", nicht \"" + value + "\".");
      dpi = static_cast<int>(*number);
    } else {
      return context.badInput("fill kennt die Angabe \"" + argument + "\" nicht.");
    }
  }
  if (form.empty()) return context.badInput("fill erwartet eine Formulardatei, z. B. fill Rechnung.FOR --pdf rechnung.pdf.");
  if (output == Output::None)
    return context.badInput("fill braucht eine Ausgabe: --text, --oem, --pdf oder --png.");
  // Can only be decided after the loop, since --dpi may stand before --png.
  if (dpi && output != Output::Png) return context.badInput("--dpi gilt nur für --png.");

  // The converted path is used to find and fill the form, while messages keep the UTF-8 text as
  // typed.
  const auto formText = cp1252FromUtf8(form);
  if (!formText) return context.badInput("Pfade müssen in Windows-1252 darstellbar sein.");
  if (!findForm(*formText, context.directories.program))
    return context.badInput("Die Formulardatei " + form + " gibt es nicht, auch nicht im Programmverzeichnis.");
  if ((output == Output::Pdf || output == Output::Png) && !context.renderTargets) {
    context.err << "bilvano-cli: PDF- und PNG-Ausgabe gibt es in diesem Programm nicht.\n";
    return kExitFailure;
  }

  Application application(context.directories, context.desktop, *context.clock);
  // The variables read record files: the whole fill runs under the lock, like a command.
  SingleUserLockGuard guard(application.lock());
  // start() and every record access come after this test, so a run without the lock touches no
  // records.
  if (!guard.acquired()) return kExitLocked;
  application.start();

  RecordStore& store = application.records();
  // Numbers that were not given are passed over by unusableRecord, and the first unusable one ends
  // the verb.
  for (const auto& [kind, number] : {std::pair{kCustomer, records.customer}, std::pair{kOrder, records.order},
                                     std::pair{kArticle, records.article}})
    if (const auto problem = unusableRecord(store, kind, number)) return context.badInput(*problem);
  if (records.order >= 0) {
    // The order is printed for its own customer.
    Record order(layout::order);
    // The loop above has already established that this order exists and is not deleted.
    store.open(RecordFileId::OrderMain).read(static_cast<std::int64_t>(records.order), order.bytes());
    const double customer = order.integer("KUNDE");
    // If order 12 belongs to customer 5, then "--order 12 --customer 3" is refused, while "--order
    // 12" alone goes on with customer 5.
    if (records.customer >= 0 && records.customer != customer)
      return context.badInput("Der Auftrag " + formatRecordNumber(records.order) + " gehört zum Kunden " +
                              formatRecordNumber(customer) + ", nicht zum Kunden " +
                              formatRecordNumber(records.customer) + " (--customer).");
    records.customer = customer;
  }

  // Declared before the environment that is built from it, so it outlives the environment.
  DocumentFormHooks hooks(store, application.settings(), *context.clock, context.desktop);
  FormEnvironment environment{context.desktop, formSettings(application.settings()),
                              context.directories.program, hooks.hooks()};
  PrintJob job;

  if (output == Output::Text || output == Output::Oem) {
    // The text is collected in memory first. If filling throws, the target file has not been
    // touched.
    std::ostringstream text;
    FormOutput destination;
    destination.mode = output == Output::Text ? FillMode::Text : FillMode::Oem;
    destination.text = &text;
    fillForm(*formText, destination, records, environment, job);
    store.closeAll();
    replaceFileAtomically(std::filesystem::path(target), text.str());
    context.out << target << '\n';
    return kExitOk;
  }

  std::unique_ptr<RenderTarget> renderTarget =
      output == Output::Pdf ? context.renderTargets->pdfFile(target)
                            : context.renderTargets->pngPages(target, dpi.value_or(kDefaultPngDpi));
  // Only the file name, without its directories, goes into the name handed to printForm.
  const std::string name = std::filesystem::path(form).filename().string();
  const bool printed = printForm(renderTarget->device(), cp1252("BILVANO – ") + *cp1252FromUtf8(name),
                                 *formText, records, environment, job);
  store.closeAll();
  // The files are listed before success is tested, so files that a failed print did write are
  // named too.
  for (const std::string& file : renderTarget->writtenFiles()) context.out << file << '\n';
  if (!printed || !renderTarget->error().empty()) {
    // The target's own error text takes precedence; the general sentence covers a print that ended
    // without one.
    const std::string reason = renderTarget->error();
    context.err << "bilvano-cli: "
                << (reason.empty() ? std::string("Der Druck wurde abgebrochen, es ist nichts vollständig geschrieben.")
                                   : reason)
                << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

} // namespace bilvano::cli
