/*
 * Reads which output a printing verb should write to and then runs the job to it. takeOutputOption
 * is offered each argument, outputUsable checks the result once all are read, and runPrintOutput
 * does the work. Text outputs are filled into memory and written as one file, while PDF, PNG and
 * printer go page by page through a device from the render targets.
 */
#include "cli/print_output.h"

#include <filesystem>
#include <sstream>

#include "base/atomic_file.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "platform/render_targets.h"

namespace bilvano::cli {

// Three answers: nothing when the argument is not an output option, false after a message, true
// when option and value were taken and i stands on the value.
std::optional<bool> takeOutputOption(const Context& context, std::size_t& i, PrintOutput& output) {
  const auto& arguments = context.arguments;
  const std::string& option = arguments[i];
  using K = PrintOutput::Kind;
  const K kind = option == "--text" ? K::Text : option == "--oem" ? K::Oem : option == "--pdf" ? K::Pdf
                 : option == "--png" ? K::Png : option == "--printer" ? K::Printer : K::None;
  if (kind == K::None && option != "--dpi") return std::nullopt;
  if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
    context.badInput("Zu " + option + " fehlt der Wert.");
    return false;
  }
  const std::string& value = arguments[++i];
  if (option == "--dpi") {
    char* end = nullptr;
    const long dpi = std::strtol(value.c_str(), &end, 10);
    // The value is not empty here, so reaching its end means all of it was a number: "300x" is
    // refused. A number too large for long is clamped by strtol and fails the upper limit.
    if (*end != '\0' || dpi < 50 || dpi > 600) {
      context.badInput("--dpi erwartet eine Auflösung von 50 bis 600, nicht \"" + value + "\".");
      return false;
    }
    output.dpi = static_cast<int>(dpi);
    return true;
  }
  // A second output is refused even when it repeats the first.
  if (output.kind != K::None) {
    context.badInput("Es gibt genau eine Ausgabe: --text, --oem, --pdf, --png oder --printer.");
    return false;
  }
  output.kind = kind;
  output.target = value;
  return true;
}

bool outputUsable(const Context& context, const PrintOutput& output, const char* verb) {
  if (output.kind == PrintOutput::Kind::None) {
    context.badInput(std::string(verb) + " braucht eine Ausgabe: --text, --oem, --pdf, --png oder --printer.");
    return false;
  }
  using K = PrintOutput::Kind;
  // runPrintOutput uses renderTargets without a test, so this check has to come before it.
  if ((output.kind == K::Pdf || output.kind == K::Png || output.kind == K::Printer) && !context.renderTargets) {
    context.err << "bilvano-cli: PDF-, PNG- und Druckerausgabe gibt es in diesem Programm nicht.\n";
    return false;
  }
  return true;
}

int runPrintOutput(Context& context, const PrintOutput& output,
                   const std::function<void(FillMode mode, std::ostream& out)>& fillText,
                   const std::function<bool(PrintDevice& device)>& printPages) {
  if (output.kind == PrintOutput::Kind::Text || output.kind == PrintOutput::Kind::Oem) {
    std::ostringstream text;
    fillText(output.kind == PrintOutput::Kind::Text ? FillMode::Text : FillMode::Oem, text);
    // The file is replaced only once the text is complete, so an exception while filling leaves an
    // existing file as it was.
    replaceFileAtomically(std::filesystem::path(output.target), text.str());
    context.out << output.target << '\n';
    return kExitOk;
  }
  using K = PrintOutput::Kind;
  auto target = output.kind == K::Pdf   ? context.renderTargets->pdfFile(output.target)
                : output.kind == K::Png ? context.renderTargets->pngPages(output.target, output.dpi)
                                        : context.renderTargets->printer(output.target);
  // A printer that is not there is said before anything is printed.
  if (output.kind == K::Printer && !target->error().empty()) {
    context.err << "bilvano-cli: " << target->error() << '\n';
    return kExitFailure;
  }
  const bool printed = printPages(target->device());
  // Files are listed even when the job failed, as some pages may already be written.
  for (const std::string& file : target->writtenFiles()) context.out << file << '\n';
  if (!printed || !target->error().empty()) {
    const std::string reason = target->error();
    context.err << "bilvano-cli: "
                << (reason.empty() ? std::string("Der Druck wurde abgebrochen, es ist nichts vollständig geschrieben.")
                                   : reason)
                << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

} // namespace bilvano::cli
