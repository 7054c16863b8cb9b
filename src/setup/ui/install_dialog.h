#pragma once
// The installer's dialog "ZAV-Vizirov Installierung": the target directory (control 110,
// proposed as the home directory's "BILVANO"), the file line that names the file being
// copied (108), "&Installieren" (100) and "&Abbruch" (101). A failed installation keeps
// the dialog open for another attempt; a successful one closes it (accepted).
#include <filesystem>

#include "setup/ui/setup_dialog.h"

class QLabel;
class QLineEdit;

namespace bilvano {

class Desktop;
class ProgramGroups;

class InstallDialog : public SetupDialog {
  Q_OBJECT
public:
  InstallDialog(std::filesystem::path source, std::filesystem::path currentDirectory,
                const std::filesystem::path& proposedTarget, ProgramGroups& groups, Desktop& desktop,
                QWidget* parent = nullptr);

  QLineEdit* targetField() const { return target_; }
  QLabel* fileLine() const { return fileLine_; }

private:
  void runInstallation();

  std::filesystem::path source_;
  std::filesystem::path currentDirectory_;
  ProgramGroups& groups_;
  Desktop& desktop_;
  QLineEdit* target_;
  QLabel* fileLine_;
};

} // namespace bilvano
