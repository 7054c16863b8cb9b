#pragma once
// Every setting under a stable key ("forms.2", "vat.0", "next.customer",
// "company.NAME1", ...): the names under which scripts read and set them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"

namespace bilvano {

struct SettingEntry {
  std::string key;
  std::string value; // UTF-8 text, numbers in the configuration file's decimal form
};

// All settings in their fixed order (the printer set-ups, opaque blocks, are not among
// them).
std::vector<SettingEntry> settingEntries(const Settings& settings);

enum class SetResult { Done, UnknownKey, BadValue };

// Sets one setting from its key and a UTF-8 value: texts must fit Windows-1252 (and the
// width of a company field), numbers must be numbers (bytes 0..255, switches 0 or 1).
SetResult setSetting(Settings& settings, std::string_view key, std::string_view utf8Value);

} // namespace bilvano
