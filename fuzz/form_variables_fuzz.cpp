// A document's form print over record files made of arbitrary bytes: the line items and
// articles of the order come from the input (damaged chains, links outside the file,
// circles, texts holding braces and brackets, odd VAT classes), and so does the form
// text with its variables, width suffixes and position tables. The first 4 bytes choose
// the set-up:
//   0: bit 0 prices include VAT, bit 1 the customer is exempt, bit 2 the country field,
//      bits 3-5 the decimals
//   1: how many 36-byte line items follow, 2: how many 318-byte articles follow
//   3: the order's employee (0 a free slot, 1 an employee, others outside the file)
// The rest is the form text. Checks: no crash, no hang (every print ends), and the
// text output stays within what the fill pass's limits allow.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "config/configuration_file.h"
#include "forms/document_form_hooks.h"
#include "forms/form_records.h"
#include "store/record_store.h"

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

const std::filesystem::path& directory() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "bilvano-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return path;
}

void writeFile(const char* name, std::string_view bytes) {
  std::ofstream out(directory() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Takes up to `n` bytes off the front of `rest`.
std::string_view take(std::string_view& rest, std::size_t n) {
  const std::string_view taken = rest.substr(0, n);
  rest.remove_prefix(taken.size());
  return taken;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  writeFile("Positionen.ARD", take(rest, std::size_t{data[1]} * layout::lineItem.length));
  writeFile("Artikel.ARD", take(rest, static_cast<std::size_t>(data[2] % 16) * layout::article.length));
  const std::string_view form = rest;

  Record customer = blankCustomer();
  customer.setText("NAME", "Kunde {KUNDEN.NAME} [POS]");
  customer.setInteger("FLAGS", (data[0] & 2) != 0 ? 1 : 0);
  customer.setText("LAND", "D");
  writeFile("Kunden.ARD", customer.bytes());
  Record order = blankOrder();
  order.setInteger("KUNDE", 0);
  order.setNumber("POSITION", 0);
  order.setNumber("OFFEN", 30.48);
  writeFile("Auftrag.ARD", order.bytes());
  Record extension = freshOrderExtension();
  extension.setInteger("MITARBEITER", data[3] == 0 ? 0 : data[3] == 1 ? 1 : data[3] * 1000);
  writeFile("Auftrag2.ARD", extension.bytes());
  Record employee = blankEmployee();
  employee.setInteger("PERSONALNR", 1);
  employee.setText("PROVISION", "1234567.891");
  writeFile("Mitarbei.ARD", blankEmployee().bytes() + employee.bytes());

  QuietDesktop desktop;
  FixedDateClock clock({29, 2, 2024});
  Settings settings;
  applyDefaults(settings, directory().string(), clock.today());
  settings.bytes[settingsbyte::VatPriceMode] = (data[0] & 1) != 0 ? 0 : 1;
  settings.countryField = (data[0] & 4) != 0;
  settings.decimals = (data[0] >> 3) & 7;

  RecordStore store(directory().string(), desktop);
  DocumentFormHooks hooks(store, settings, clock, desktop);
  FormEnvironment environment{desktop, formSettings(settings), directory().string(), hooks.hooks()};
  std::ostringstream out;
  FormOutput output;
  output.mode = FillMode::Text;
  output.text = &out;
  PrintJob job;
  fillFormText(form, output, {0, 0, 0}, environment, job);
  store.closeAll();
  // A pass fills at most 1 MiB, and every pass after the first prints at least one line item.
  check(out.str().size() <= (std::size_t{data[1]} + 2) << 20);
  return 0;
}
