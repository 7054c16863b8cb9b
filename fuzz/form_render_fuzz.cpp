// The fill pass and the page renderer on arbitrary form text, drawing on the recording
// device. The first 8 bytes choose the set-up:
//   0: output mode (Render, Text, Oem) and whether there is an order
//   1, 2: top and left margin    3: decimals
//   4: which device call fails (none most of the time), 5: at which call
//   6: after how many pages the printer refuses one (0: never)
//   7: line items of the fake position table
// The rest is the form text. Variables named V... give a piece of the form text itself
// (braces included, without nesting further), K... keep their blanks, everything else stays as it is. Checks:
// no crash, no hang, every font the renderer made is deleted, the default font is
// selected at the end, and the text output never exceeds what the limits allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "forms/form_fill.h"
#include "support/recording_print_device.h"

using namespace bilvano;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

class QuietDesktop : public Desktop {
public:
  int showMessage(const std::string&, MessageIcon, ButtonSet) override { return 1; }
  void showNotice(const std::string&, MessageIcon, const std::string&) override {}
  void beep() override {}
  void setBusy(bool) override {}
};

class FuzzVariables : public VariableResolver {
public:
  explicit FuzzVariables(std::string_view form) : form_(form) {}
  std::string resolve(std::string_view token, FormPrintState& state, PrintJob&) override {
    const std::string name = capitals(token.substr(1, token.size() - 2));
    if (name == "SEITE") return formatPlain(state.page);
    if (!name.empty() && name[0] == 'V' && !form_.empty()) {
      // A piece of the form, placeholders and commands included; its V... become W... so
      // that values nest without growing for ever (that limit has a test of its own).
      const std::size_t from = name.size() % form_.size();
      std::string value(form_.substr(from, 1 + token.size() * 3 % 40));
      for (char& c : value)
        if (c == 'V' || c == 'v') c = 'W';
      return value;
    }
    if (!name.empty() && name[0] == 'K') {
      state.keepBlanks = true;
      return "  wert  ";
    }
    return std::string(token);
  }

private:
  std::string_view form_;
};

class FuzzRecords : public FormRecords {
public:
  double load(const FormRecordNumbers&, FormPrintState&) override { return 0; }
  std::optional<double> amountPayable(FormPrintState&) override { return 1234.5; }
};

class FuzzTable : public PositionTableBuilder {
public:
  int items = 0;
  std::optional<std::string> build(const BlockRequest& request, FormPrintState& state, PrintJob&) override {
    const int rows = request.rows == 0 ? 15 : std::min(std::abs(request.rows), 200);
    std::string text;
    for (int row = 0; row < rows; ++row) {
      if (row > 0) text += "\r\n";
      if (state.positionReference <= -1) continue;
      state.positionNumber += 1;
      state.subtotal += 1.25;
      text += std::string(request.rowTemplate.substr(0, 60));
      state.positionReference = state.positionNumber < items ? state.positionNumber : -1;
    }
    state.subtotalShown = state.subtotal;
    state.grossSum = state.positionReference <= -1 ? formatNumber(state.subtotal, 14, 2) : "s. Fortsetzung";
    return text;
  }
};

class FuzzList : public ListBlockBuilder {
public:
  int entries = 0;
  std::optional<std::string> build(const BlockRequest& request, FormPrintState& state, PrintJob&) override {
    std::string text;
    const int rows = request.rows == 0 ? 1000 : std::min(request.rows, 200);
    for (int row = 0; row < rows && state.listEntriesDone < entries; ++row) {
      if (row > 0) text += "\r\n";
      state.listEntriesDone += 1;
      text += "E" + formatPlain(state.listEntriesDone) + std::string(request.rowTemplate.substr(0, 30));
    }
    state.positionReference = state.listEntriesDone < entries ? 0 : -1;
    return text;
  }
};

const char* const kCalls[] = {"drawText", "createFont", "selectFont", "deleteFont", "endPage",
                              "drawLine", "drawEllipse", "setPen",     "drawImage"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::string_view form(reinterpret_cast<const char*>(data) + 8, size - 8);

  QuietDesktop desktop;
  FuzzVariables variables(form);
  FuzzRecords records;
  FuzzTable table;
  table.items = data[7] % 20;
  FuzzList list;
  list.entries = data[7] % 20;
  FormEnvironment environment{desktop, FormSettings{data[1] % 8, data[2] % 16, data[3] % 6},
                              "/nonexistent-bilvano-fuzz", FormHooks{&records, &variables, &table, &list}};

  RecordingDeviceOptions options;
  options.pageHeight = 1000;
  options.keepLog = false;
  options.missingFaces = {"X"};
  if ((data[6] & 0x80) != 0) options.missingFaces.insert("COURIER NEW");
  if (data[4] < 9 * 8 && data[4] % 8 == 0) {
    options.throwOn = kCalls[data[4] / 8];
    options.throwAtCall = 1 + data[5] % 16;
  }
  const int refuseAfter = data[6] % 8;
  if (refuseAfter > 0) options.acceptPage = [refuseAfter](int page) { return page < refuseAfter; };
  RecordingPrintDevice device(options);

  std::ostringstream out;
  FormOutput output;
  output.mode = static_cast<FillMode>(data[0] % 3);
  output.device = &device;
  output.text = &out;
  const FormRecordNumbers numbers{1, (data[0] & 0x80) != 0 ? 3.0 : -1.0, 2};
  PrintJob job;
  int pages = 0;
  job.pageDone = [&pages](int) { ++pages; };
  fillFormText(form, output, numbers, environment, job);

  check(device.fontsAlive() == 0);
  check(device.selectedFont() == 0);
  check(out.str().size() <= std::size_t{64} << 20);
  return 0;
}
