#pragma once
// The windows of backup and data maintenance: "Sicherungseinstellungen", "Datenlöschen"
// and "Folgende Datenmengen existieren". Each runs modally over `parent`; a run-time
// failure closes it and is thrown on as Failure, for the command wrapper.
#include <QCheckBox>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

#include "backup/data_deletion.h"
#include "backup/data_volumes.h"
#include "config/ui/settings_dialogs.h"
#include "core/ui/command_dialog.h"

namespace bilvano {

class Application;
class Desktop;
class RecordStore;

// "Sicherungseinstellungen": the three intervals, the directory and the switch.
void runBackupSettingsDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks = {});

// "Datenlöschen": three check boxes in a frame, "&Hilfe", "&Löschen" and "&Abbruch", at
// the pixel places the program always had.
class DataDeletionDialog : public CommandDialog {
  Q_OBJECT

public:
  DataDeletionDialog(RecordStore& records, Desktop& desktop, std::function<void(const std::string&)> showHelp,
                     QWidget* parent);
  // Runs until "&Löschen" (which asks and removes) or "&Abbruch" ends it.
  DataDeletionResult run();

private:
  void deleteChecked();

  RecordStore& records_;
  Desktop& desktop_;
  std::function<void(const std::string&)> showHelp_;
  QCheckBox* customers_;
  QCheckBox* articles_;
  QCheckBox* orders_;
  DataDeletionResult result_;
};

// "Folgende Datenmengen existieren": the record counts and sizes, read anew on every paint.
class DataVolumesWindow : public CommandDialog {
  Q_OBJECT

public:
  DataVolumesWindow(std::string programDirectory, QWidget* parent);
  void run();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  int sizeColumnFor(const std::vector<DataVolume>& volumes) const;
  // Makes the window wide enough for the sizes at `sizeColumn`; true when it grew.
  bool widen(int sizeColumn);

  std::string programDirectory_;
  QPushButton* ok_;
};

} // namespace bilvano
