#pragma once
// Where the printing verbs send their pages: a text file (as it is or in the DOS code
// page), a PDF file, PNG pages, as the fill verb does, or a printer of the system.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/form_fill.h"
#include "forms/print_job.h"
#include "platform/print_device.h"

namespace bilvano::cli {

struct Context;

struct PrintOutput {
  enum class Kind { None, Text, Oem, Pdf, Png, Printer } kind = Kind::None;
  std::string target; // UTF-8: the file, the PNG prefix or the printer's name
  int dpi = 150;
};

// Takes the output option at arguments[i] (--text F, --oem F, --pdf F, --png PREFIX,
// --printer NAME, --dpi N) and moves i past its value. nullopt: not an output option; false: bad input,
// the message is printed.
std::optional<bool> takeOutputOption(const Context& context, std::size_t& i, PrintOutput& output);

// Checks the output once all options are read; false after a message.
bool outputUsable(const Context& context, const PrintOutput& output, const char* verb);

// Runs the print: `fillText` fills into a text stream in the given mode; `printPages`
// runs a whole job on a device. Prints the files written and gives the exit status.
int runPrintOutput(Context& context, const PrintOutput& output,
                   const std::function<void(FillMode mode, std::ostream& out)>& fillText,
                   const std::function<bool(PrintDevice& device)>& printPages);

} // namespace bilvano::cli
