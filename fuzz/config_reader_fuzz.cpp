// Any bytes as a configuration file: reading must end with the file taken, foreign or
// damaged, never with a crash, and whatever it took must write a file that reads back
// whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/configuration_file.h"
#include "platform/desktop.h"

namespace {

using namespace bilvano;

const CalendarDate kToday{5, 3, 1995};
constexpr std::string_view kProgram = "/srv/firma";

class RecordingDesktop : public Desktop {
public:
  int messages = 0;
  int showMessage(const std::string&, MessageIcon, ButtonSet) override {
    ++messages;
    return 1;
  }
  void showNotice(const std::string&, MessageIcon, const std::string&) override { ++messages; }
  void beep() override {}
  void setBusy(bool) override {}
};

void require(bool holds) {
  if (!holds) std::abort();
}

const Settings& defaultSettings() {
  static const Settings defaults = [] {
    Settings settings;
    applyDefaults(settings, kProgram, kToday);
    return settings;
  }();
  return defaults;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  RecordingDesktop desktop;
  Settings settings = defaultSettings();
  const ConfigurationReadResult result =
      readConfigurationContent(bytes, settings, kProgram, kToday, desktop);
  require(!result.missing);
  require(desktop.messages == (result.damaged ? 1 : 0));

  // What we write from any settings a file gave reads back complete.
  const std::string written = serializeConfiguration(settings);
  Settings again = defaultSettings();
  const ConfigurationParse parse = parseConfiguration(written, again);
  require(parse.status == ConfigurationParseStatus::Complete && parse.currentFormat);

  // A quoted text with a comma is cut at the comma by the next reading; from the second
  // writing on, writing and reading change nothing.
  const std::string second = serializeConfiguration(again);
  Settings third = defaultSettings();
  parseConfiguration(second, third);
  require(serializeConfiguration(third) == second);
  return 0;
}
