/*
 * Runs the workstation set-up from the shared dialog frame, which already holds the controls it
 * needs. Pressing the default button checks the program directory, calls setUpWorkstation() and
 * shows a notice if either step reports a problem. The program groups and the desktop are borrowed
 * and must outlive the dialog.
 */
#include "setup/ui/workstation_dialog.h"

#include <QPushButton>

#include "base/cp1252.h"
#include "platform/desktop.h"
#include "setup/installation_target.h"
#include "setup/setup_texts.h"
#include "setup/workstation.h"

namespace bilvano {

WorkstationDialog::WorkstationDialog(std::filesystem::path programDirectory, ProgramGroups& groups,
                                     Desktop& desktop, QWidget* parent)
    : SetupDialog(QString::fromUtf8(setup_texts::kWorkstationCaption),
                  QString::fromUtf8(setup_texts::kSetUpButton), parent),
      programDirectory_(std::move(programDirectory)), groups_(groups), desktop_(desktop) {
  sizeAndCentre(215, 80);
  defaultButton()->setFocus();
  connect(this, &SetupDialog::defaultPressed, this, &WorkstationDialog::setUp);
}

void WorkstationDialog::setUp() {
  std::string message;
  if (const auto problem = unusableDirectory(programDirectory_)) {
    message = cp1252(setup_texts::kFailureMessage) + "| |" + *problem;
  } else {
    desktop_.setBusy(true);
    message = setUpWorkstation(programDirectory_, groups_).message;
    desktop_.setBusy(false);
  }
  // An empty message means success and passes without a notice.
  if (!message.empty())
    desktop_.showNotice(message, MessageIcon::Stop, setup_texts::kContinueButton);
  // The dialog closes after a failure too, so the accepted result does not tell whether the
  // workstation was set up.
  accept();
}

} // namespace bilvano
