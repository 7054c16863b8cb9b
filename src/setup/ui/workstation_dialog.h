#pragma once
// The workstation set-up's dialog "Netzwerkinstallierung": "&Einrichten" (100) gives this
// workstation its configuration file and program item and closes the dialog; "&Abbruch"
// (101) closes it without changes.
#include <filesystem>

#include "setup/ui/setup_dialog.h"

namespace bilvano {

class Desktop;
class ProgramGroups;

class WorkstationDialog : public SetupDialog {
  Q_OBJECT
public:
  WorkstationDialog(std::filesystem::path programDirectory, ProgramGroups& groups, Desktop& desktop,
                    QWidget* parent = nullptr);

private:
  void setUp();

  std::filesystem::path programDirectory_;
  ProgramGroups& groups_;
  Desktop& desktop_;
};

} // namespace bilvano
