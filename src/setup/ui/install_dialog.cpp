/*
 * Builds the installer's controls on the shared dialog frame and runs the installation when the
 * default button is pressed. The typed target is resolved against the current directory, checked,
 * and passed to install(), which names each file through a hook while it works. The program groups
 * and the desktop are held by reference and must outlive the dialog.
 */
#include "setup/ui/install_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/cp1252.h"
#include "platform/desktop.h"
#include "setup/installation_target.h"
#include "setup/installer.h"
#include "setup/setup_texts.h"

namespace bilvano {

InstallDialog::InstallDialog(std::filesystem::path source, std::filesystem::path currentDirectory,
                             const std::filesystem::path& proposedTarget, ProgramGroups& groups,
                             Desktop& desktop, QWidget* parent)
    : SetupDialog(QString::fromUtf8(setup_texts::kInstallerCaption),
                  QString::fromUtf8(setup_texts::kInstallButton), parent),
      source_(std::move(source)), currentDirectory_(std::move(currentDirectory)), groups_(groups),
      desktop_(desktop) {
  auto* fileLabel = new QLabel(QString::fromUtf8(setup_texts::kFileLabel), this);
  fileLabel->setObjectName(QStringLiteral("control107"));
  place(fileLabel, 5, 47, 18, 10);
  fileLine_ = new QLabel(this);
  fileLine_->setObjectName(QStringLiteral("control108"));
  place(fileLine_, 25, 47, 180, 10);
  auto* targetLabel = new QLabel(QString::fromUtf8(setup_texts::kTargetLabel), this);
  targetLabel->setObjectName(QStringLiteral("control109"));
  place(targetLabel, 50, 10, 135, 10);
  target_ = new QLineEdit(QString::fromStdString(proposedTarget.string()), this);
  target_->setObjectName(QStringLiteral("control110"));
  place(target_, 40, 25, 150, 12);
  sizeAndCentre(215, 80);
  // Each call orders just one pair, so the two together give the chain install button, cancel
  // button, target field.
  setTabOrder(defaultButton(), cancelButton());
  setTabOrder(cancelButton(), target_);
  defaultButton()->setFocus();

  connect(this, &SetupDialog::defaultPressed, this, &InstallDialog::runInstallation);
}

void InstallDialog::runInstallation() {
  const std::filesystem::path target =
      installationTarget(target_->text().toStdString(), currentDirectory_);
  // The check comes before the busy state and before any copying. Returning here leaves the dialog
  // open, so the user can correct the directory and press again. In the notice "|" starts a new
  // line, so "| |" puts a blank line before the problem.
  if (const auto problem = unusableDirectory(target)) {
    desktop_.showNotice(cp1252(setup_texts::kFailureMessage) + "| |" + *problem,
                        MessageIcon::Stop, setup_texts::kContinueButton);
    return;
  }
  desktop_.setBusy(true);
  InstallationHooks hooks;
  hooks.copying = [this](const std::filesystem::path& file) {
    fileLine_->setText(QString::fromStdString(file.filename().string()));
    // install() is called from a button handler and holds up the event loop, so without this the
    // file line would not repaint during the copying. User input stays excluded, because a second
    // press of the button would otherwise start an installation inside the running one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const InstallationReport report = install(source_, target, groups_, hooks);
  fileLine_->setText(QString::fromUtf8(setup_texts::kAllCopied));
  desktop_.setBusy(false);
  desktop_.showNotice(installationMessage(report),
                      report.succeeded() ? MessageIcon::Exclamation : MessageIcon::Stop,
                      setup_texts::kContinueButton);
  if (report.succeeded()) accept();
}

} // namespace bilvano
