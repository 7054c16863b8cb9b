#include "backup/backup_settings_editor.h"

#include "base/cp1252.h"
#include "base/numbers.h"
#include "config/configuration_file.h"

namespace bilvano {
namespace {

// The labels pad to one column, so the colons stand one under the other.
constexpr const char* kIntervalCaptions[] = {
    "in welchem Abstand sollen die Kunden gesichert werden   :",
    "in welchem Abstand sollen die Artikel gesichert werden  :",
    "in welchem Abstand sollen die Aufträge gesichert werden :",
};

} // namespace

BackupSettingsEditor::BackupSettingsEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::ClearTakeOverCancel, "Sicherungseinstellungen",
                     "Sicherungseinstellungen") {
  for (std::size_t kind = 0; kind < 3; ++kind)
    addInput("backup.interval." + std::to_string(kind), kIntervalCaptions[kind], kIntervalWidth, {});
  addInput("backup.dir", "Sicherungsverzeichnis :", kDirectoryWidth, {});
  load();
}

void BackupSettingsEditor::load() {
  const Settings& s = settings();
  for (std::size_t kind = 0; kind < 3; ++kind) inputs_[kind].text = formatConfigDecimal(s.backupIntervals[kind]);
  inputs_[3].text = s.backupDirectory.substr(0, kDirectoryWidth);
  automatic_ = s.autoBackup;
  markShown();
}

bool BackupSettingsEditor::takeOver() {
  Settings& s = settings();
  // A value the user left alone is kept exactly as it was, not as it reads back.
  for (std::size_t kind = 0; kind < 3; ++kind)
    if (inputs_[kind].changed()) s.backupIntervals[kind] = numericValue(inputs_[kind].text);
  if (inputs_[3].changed()) s.backupDirectory = std::string(trim(inputs_[3].text));
  s.autoBackup = automatic_;
  writeConfiguration();
  markShown();
  return true;
}

bool BackupSettingsEditor::clear() {
  if (!confirmClearing()) return false;
  readConfigurationAgain();
  load();
  return true;
}

} // namespace bilvano
