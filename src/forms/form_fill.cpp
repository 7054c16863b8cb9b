#include "forms/form_fill.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <tuple>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "config/settings.h"
#include "forms/oem850.h"
#include "forms/page_renderer.h"

namespace bilvano {

// ---- The hooks' "not handled" defaults.

double FormRecords::load(const FormRecordNumbers&, FormPrintState&) { return -1; }
std::optional<double> FormRecords::amountPayable(FormPrintState&) { return std::nullopt; }

std::string VariableResolver::resolve(std::string_view token, FormPrintState&, PrintJob&) {
  return std::string(token);
}

std::optional<std::string> PositionTableBuilder::build(const BlockRequest&, FormPrintState&, PrintJob&) {
  return std::nullopt;
}

std::optional<std::string> ListBlockBuilder::build(const BlockRequest&, FormPrintState&, PrintJob&) {
  return std::nullopt;
}

FormSettings formSettings(const Settings& settings) {
  FormSettings s;
  s.topMargin = settings.bytes[settingsbyte::TopMargin];
  s.leftMargin = settings.bytes[settingsbyte::LeftMargin];
  s.decimals = settings.decimals;
  return s;
}

namespace {

// A pass stops filling (like a "{" without "}") when its text would grow beyond this or
// it has replaced this many placeholders, and the form print ends after it: values that
// contain placeholders are filled too, and a value that contains its own placeholder
// would otherwise never end. A form's own text holds at most 16000 placeholders.
constexpr std::size_t kMaxFilledText = std::size_t{1} << 20;
constexpr std::size_t kMaxPlaceholdersPerPass = 32000;

constexpr int kBlockRowLimit = 1000000;

// The number right after "{RECHNUNG." or "{LISTE." (blanks, sign, digits, point, digits)
// and where the row template begins.
BlockRequest blockRequest(std::string_view afterPrefix, FillMode mode) {
  std::size_t i = 0;
  while (i < afterPrefix.size() && afterPrefix[i] == ' ') ++i;
  std::string number;
  if (i < afterPrefix.size() && (afterPrefix[i] == '-' || afterPrefix[i] == '+')) number += afterPrefix[i++];
  bool digits = false;
  auto takeDigits = [&] {
    while (i < afterPrefix.size() && afterPrefix[i] >= '0' && afterPrefix[i] <= '9') {
      number += afterPrefix[i++];
      digits = true;
    }
  };
  takeDigits();
  if (i < afterPrefix.size() && afterPrefix[i] == '.') {
    number += afterPrefix[i++];
    takeDigits();
  }
  BlockRequest request;
  request.mode = mode;
  if (!digits) {
    request.rowTemplate = afterPrefix;
    return request;
  }
  const double n = leadingNumber(number).value_or(0.0);
  request.rows = static_cast<int>(std::clamp(std::trunc(n), double{-kBlockRowLimit}, double{kBlockRowLimit}));
  request.rowTemplate = afterPrefix.substr(i);
  return request;
}

// One form print: the state, the hooks and the page pass loop.
class FormFill {
public:
  FormFill(const FormOutput& output, FormEnvironment& environment, PrintJob& job)
      : output_(output), environment_(environment), job_(job) {}

  FormPrintState run(std::string_view formText, const FormRecordNumbers& records) {
    formText = formText.substr(0, std::min(formText.size(), kFormReadLimit));
    state_.mode = output_.mode;
    state_.records = records;
    const int decimals = environment_.settings.decimals;
    state_.netSum = formatNumber(0, 9, decimals);
    state_.vatSum = formatNumber(0, 9, 2);
    state_.grossSum = formatNumber(0, 9, decimals);
    state_.page = 1;

    FormRecords defaultRecords;
    FormRecords& loader = environment_.hooks.records ? *environment_.hooks.records : defaultRecords;
    const double first = loader.load(records, state_);
    state_.positionReference = records.order < 0 ? -1 : first;

    for (;;) {
      state_.keepBlanks = false;
      tableSeen_ = false;
      const bool textOutput = output_.mode != FillMode::Render;
      const bool fromRestart = textOutput && state_.listRestartOffset.has_value() &&
                               *state_.listRestartOffset < formText.size();
      const std::size_t base = fromRestart ? *state_.listRestartOffset : 0;
      const auto before = progress();

      std::string filled = fillPass(formText.substr(base), base);
      deliver(std::move(filled), fromRestart);

      if (!tableSeen_ || state_.positionReference <= -1) break;
      if (job_.cancelled || runaway_) break;
      if (output_.mode == FillMode::Render && !job_.pageAccepted) break;
      if (progress() == before) break; // a table that does not move on would never end
    }
    return state_;
  }

private:
  std::tuple<double, double, double> progress() const {
    return {state_.positionReference, state_.positionNumber, state_.listEntriesDone};
  }

  // Fills one pass of `text` (the form text from `base` on). The text still to scan is
  // kept reversed, so a value goes in front of it and the scan moves on in linear time.
  std::string fillPass(std::string_view text, std::size_t base) {
    std::string out;
    std::string rest(text.rbegin(), text.rend());
    std::size_t untouched = rest.size(); // rest[0, untouched) is still the form's own text
    std::size_t placeholders = 0;

    auto emitRest = [&] { out.append(rest.rbegin(), rest.rend()); };
    for (;;) {
      const std::size_t open = rest.rfind('{');
      if (open == std::string::npos) {
        emitRest();
        break;
      }
      out.append(rest.rbegin(), rest.rbegin() + static_cast<std::ptrdiff_t>(rest.size() - open - 1));
      rest.resize(open + 1);
      untouched = std::min(untouched, rest.size());
      const std::size_t close = open == 0 ? std::string::npos : rest.rfind('}', open - 1);
      if (close != std::string::npos &&
          (++placeholders > kMaxPlaceholdersPerPass || out.size() + rest.size() > kMaxFilledText))
        runaway_ = true;
      if (close == std::string::npos || runaway_) {
        unbalanced();
        emitRest();
        break;
      }
      job_.poll();
      const std::string token(rest.rbegin(), rest.rbegin() + static_cast<std::ptrdiff_t>(open - close + 1));
      const std::optional<std::size_t> formPosition =
          open < untouched ? std::optional<std::size_t>(base + text.size() - 1 - open) : std::nullopt;
      rest.resize(close);
      untouched = std::min(untouched, rest.size());

      std::string value = valueOf(token, formPosition);
      if (!state_.keepBlanks) value.resize(trimRight(value).size());
      // The scan goes on one character after the token's start: the value's first
      // character is taken as it is, the rest of it is scanned too. An empty value does
      // not hide a placeholder right after it.
      if (!value.empty()) {
        out += value.front();
        rest.append(value.rbegin(), value.rend() - 1);
      }
    }
    return out;
  }

  void unbalanced() {
    if (message15Shown_) return;
    message15Shown_ = true;
    showMessage(environment_.desktop, 15, ButtonSet::Abort);
  }

  std::string valueOf(const std::string& token, std::optional<std::size_t> formPosition) {
    const std::string name = capitals(token);
    const int decimals = environment_.settings.decimals;
    if (name == "{MWST}") return state_.vatSum;
    if (name == "{MWST0}") return formatNumber(state_.vatTotals[0], 9, 2);
    if (name == "{MWST1}") return formatNumber(state_.vatTotals[1], 9, 2);
    if (name == "{MWST2}") return formatNumber(state_.vatTotals[2], 9, 2);
    // The net amount and the VAT per VAT class, which an invoice shows for each rate; like
    // the sums, dashes while the line items go on on a further page.
    for (std::size_t vatClass = 0; vatClass < state_.netTotals.size(); ++vatClass) {
      const std::string digit = std::to_string(vatClass);
      const bool net = name == "{NETTO" + digit + "}";
      if (!net && name != "{STEUER" + digit + "}") continue;
      if (state_.positionReference > -1) return "-----------.--";
      return formatNumber(net ? state_.netTotals[vatClass] : state_.vatTotals[vatClass], 14, decimals);
    }
    if (name == "{ZWISCHENSUMME}") return formatNumber(state_.subtotalShown, 14, decimals);
    if (name == "{NETTOSUMME}") return state_.netSum;
    if (name == "{GESAMTSUMME}") return state_.grossSum;
    if (name == "{GESAMTRABATT}") return formatNumber(state_.discountTotal, 14, decimals);

    auto& hooks = environment_.hooks;
    if (name.starts_with("{GESAMTPREIS")) {
      FormRecords defaultRecords;
      const auto total = (hooks.records ? *hooks.records : defaultRecords).amountPayable(state_);
      if (!total) return token;
      const std::string_view rest =
          trim(std::string_view(token).substr(12, token.size() - 13)); // without "{GESAMTPREIS" and "}"
      const double value = !rest.empty() && rest.front() == '*' ? *total * numericValue(rest.substr(1))
                                                                : *total + numericValue(rest);
      return formatTrimmed(value, 20, decimals);
    }
    if (name.starts_with("{RECHNUNG.")) {
      PositionTableBuilder none;
      auto table = (hooks.positionTable ? *hooks.positionTable : none)
                       .build(blockRequest(std::string_view(token).substr(10), output_.mode), state_, job_);
      if (!table) return token;
      tableSeen_ = true;
      return std::move(*table);
    }
    if (name.starts_with("{LISTE.")) {
      ListBlockBuilder none;
      auto block = (hooks.listBlock ? *hooks.listBlock : none)
                       .build(blockRequest(std::string_view(token).substr(7), output_.mode), state_, job_);
      if (!block) return token;
      tableSeen_ = true;
      if (state_.positionReference <= -1) state_.listRestartOffset.reset();
      else if (!state_.listRestartOffset && formPosition) state_.listRestartOffset = formPosition;
      return std::move(*block);
    }
    VariableResolver none;
    return (hooks.variables ? *hooks.variables : none).resolve(token, state_, job_);
  }

  void deliver(std::string filled, bool fromRestart) {
    if (output_.mode == FillMode::Render) {
      if (output_.device) renderPage(*output_.device, filled, environment_, job_, state_.page);
      return;
    }
    if (!output_.text) return;
    // A pass that restarts at the list continues the previous pass's text without an
    // empty line between them.
    if (fromRestart && filled.ends_with("\r\n")) filled.resize(filled.size() - 2);
    filled += "\r\n";
    if (output_.mode == FillMode::Oem) filled = oemFromAnsi(filled);
    output_.text->write(filled.data(), static_cast<std::streamsize>(filled.size()));
  }

  const FormOutput& output_;
  FormEnvironment& environment_;
  PrintJob& job_;
  FormPrintState state_;
  bool tableSeen_ = false;
  bool message15Shown_ = false;
  bool runaway_ = false;
};

// The form file: at the given path, or its name in the program directory.
} // namespace

std::optional<std::filesystem::path> findForm(std::string_view path, const std::string& programDirectory) {
  std::error_code error;
  auto candidate = nativePath(path);
  if (!candidate.empty() && std::filesystem::is_regular_file(candidate, error)) return candidate;
  const auto slash = path.find_last_of("\\/");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  candidate = nativePath(programFileName(programDirectory, "\\" + std::string(name)));
  if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  return std::nullopt;
}

FormPrintState fillFormText(std::string_view formText, const FormOutput& output,
                            const FormRecordNumbers& records, FormEnvironment& environment,
                            PrintJob& job) {
  return FormFill(output, environment, job).run(formText, records);
}

FormPrintState fillForm(std::string_view path, const FormOutput& output, const FormRecordNumbers& records,
                        FormEnvironment& environment, PrintJob& job) {
  const auto file = findForm(path, environment.programDirectory);
  std::ifstream stream;
  if (file) stream.open(*file, std::ios::binary);
  if (!file || !stream) {
    environment.desktop.beep();
    return FormPrintState{};
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(*file, error);
  if (!error && size >= kFormSizeWarning) showMessage(environment.desktop, 6, ButtonSet::Abort);
  std::string text(kFormReadLimit, '\0');
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(stream.gcount()));
  return fillFormText(text, output, records, environment, job);
}

bool printForm(PrintDevice& device, std::string_view jobName, std::string_view path,
               const FormRecordNumbers& records, FormEnvironment& environment, PrintJob& job) {
  job.pageAccepted = true;
  if (!device.startJob(jobName)) {
    job.pageAccepted = false;
    return false;
  }
  FormOutput output;
  output.mode = FillMode::Render;
  output.device = &device;
  fillForm(path, output, records, environment, job);
  if (!job.cancelled && job.pageAccepted) {
    device.endJob();
    return true;
  }
  device.abortJob();
  return false;
}

} // namespace bilvano
