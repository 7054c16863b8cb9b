/*
 * Exercises the text access to the settings: settingEntries lists them as keys and values, while
 * setSetting parses a text for one key and answers Done, BadValue or UnknownKey. Both work on a
 * plain Settings object, so no file or dialog is involved. Texts go in as UTF-8 and are held in
 * Windows-1252.
 */
#include "config/setting_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "base/cp1252.h"

namespace bilvano {
namespace {

TEST(SettingKeys, ListsEverySettingOnceInTheFixedOrder) {
  const auto entries = settingEntries(Settings{});
  std::set<std::string> keys;
  // insert reports false for a key that is already in the set, so a repeated key fails here by
  // name; the total below would not tell which one it was.
  for (const auto& entry : entries) EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
  // 76 slots, decimals, 10 VAT, 21 bytes, 3 direct, 5 + 2 starts, 6 + 6 dunning,
  // country field, 24 captions, 6 next numbers, startup, 8 backup, 15 company fields.
  EXPECT_EQ(entries.size(), 76u + 1 + 10 + 21 + 3 + 7 + 12 + 1 + 24 + 6 + 1 + 8 + 15);
  EXPECT_EQ(entries.front().key, "forms.0");
  EXPECT_EQ(entries.back().key, "company.EGID");
}

TEST(SettingKeys, SetChecksTheValueAgainstTheSetting) {
  struct Case {
    const char* key;
    const char* value;
    SetResult expected;
  };
  const Case cases[] = {
      {"vat.0", "16", SetResult::Done},
      {"forms.1", "Stück", SetResult::Done},
      {"forms.1", "Stück ✓", SetResult::BadValue}, // not in Windows-1252
      {"byte.4", "255", SetResult::Done},
      {"byte.4", "256", SetResult::BadValue},
      {"byte.4", "-1", SetResult::BadValue},
      {"decimals", "2.5", SetResult::BadValue},
      {"decimals", "zwei", SetResult::BadValue},
      {"next.customer", "1001", SetResult::Done},
      {"next.customer", "12abc", SetResult::BadValue},
      {"countryfield", "1", SetResult::Done},
      {"countryfield", "2", SetResult::BadValue},
      {"company.NAME1", "Muster GmbH", SetResult::Done},
      {"company.BTX", "123456789012345678901", SetResult::BadValue}, // width 21: 20 fit
      {"company.NOSUCH", "x", SetResult::UnknownKey},
      {"forms.76", "x", SetResult::UnknownKey},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, so that no accepted value carries over into the next.
    Settings settings;
    EXPECT_EQ(setSetting(settings, c.key, c.value), c.expected) << c.key << "=" << c.value;
  }
}

TEST(SettingKeys, SetValuesReadBackUnderTheirKeys) {
  Settings settings;
  ASSERT_EQ(setSetting(settings, "company.ORT", "53111 Bonn"), SetResult::Done);
  ASSERT_EQ(setSetting(settings, "forms.1", "Stück"), SetResult::Done);
  ASSERT_EQ(setSetting(settings, "dunning.fee.2", "7.5"), SetResult::Done);
  EXPECT_EQ(settings.forms[1], cp1252("Stück"));
  // ORT follows three fields of 61 bytes, 3 × 61 = 183; the 11 bytes compared are the ten
  // characters and the NUL that ends them.
  EXPECT_EQ(settings.company.substr(183, 11), std::string("53111 Bonn\0", 11));
  for (const auto& entry : settingEntries(settings)) {
    if (entry.key == "company.ORT") {
      EXPECT_EQ(entry.value, "53111 Bonn");
    } else if (entry.key == "dunning.fee.2") {
      EXPECT_EQ(entry.value, "7.5");
    }
  }
}

} // namespace
} // namespace bilvano
