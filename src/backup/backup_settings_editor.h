#pragma once
// "Sicherungseinstellungen": the three backup intervals, the backup directory and the
// automatic backup switch, as a settings dialog shows them.
#include "config/settings_editors.h"

namespace bilvano {

class BackupSettingsEditor : public SettingsEditor {
public:
  static constexpr std::size_t kIntervalWidth = 7;
  static constexpr std::size_t kDirectoryWidth = 41;

  explicit BackupSettingsEditor(SettingsServices services);

  // "automatische Sicherung ein".
  bool automatic() const { return automatic_; }
  void setAutomatic(bool on) { automatic_ = on; }

  // Stores the intervals (their decimal reading; a text without a number is 0), the
  // directory trimmed and as typed (upper-casing would break the paths of this system)
  // and the switch, and writes the configuration file.
  bool takeOver() override;
  // Message 17; on "Ja" the configuration file is read again and shown.
  bool clear() override;

private:
  void load();
  bool automatic_ = false;
};

} // namespace bilvano
