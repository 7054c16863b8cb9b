/*
 * Asks in a modal dialog which kinds of orders are to be deleted and returns the ticks as a
 * MaintenanceChoice. The dialog is a local object that owns its widgets, so the boxes are read
 * before the function returns.
 */
#include "orders/ui/order_maintenance_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/modal_dialog.h"

namespace bilvano {

std::optional<MaintenanceChoice> runMaintenanceDialog(const std::string& helpTopic,
                                                      const std::function<void(const std::string&)>& showHelp,
                                                      QWidget* parent) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QString::fromUtf8("Auftragsdatenbank: Datenpflege"));
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog.setModal(true);

  auto* frame = new QGroupBox(QString::fromUtf8("Aufträge löschen: Auftragsstatus auswählen"), &dialog);
  auto* boxes = new QVBoxLayout(frame);
  // Boxes appear in the order of the calls below, since each one is appended to the group's
  // layout.
  auto box = [&](const char* caption, bool checked) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), frame);
    check->setChecked(checked);
    boxes->addWidget(check);
    return check;
  };
  // The starting ticks come from a default-built MaintenanceChoice, so changing its defaults also
  // changes what the dialog proposes.
  const MaintenanceChoice defaults;
  QCheckBox* empty = box("&leere Aufträge", defaults.empty);
  QCheckBox* cancelled = box("&stornierte Aufträge", defaults.cancelled);
  QCheckBox* collective = box("Sa&mmelrechnung erstellt", defaults.collective);
  QCheckBox* quotation = box("An&gebot erstellt", defaults.quotation);

  auto* remove = new QPushButton(QString::fromUtf8("&Löschen"), &dialog);
  auto* help = new QPushButton(QString::fromUtf8("&Hilfe"), &dialog);
  auto* cancel = new QPushButton(QString::fromUtf8("&Abbruch"), &dialog);
  remove->setDefault(true);
  QObject::connect(remove, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Help leaves the dialog open with its ticks unchanged. Capturing by reference is enough,
  // because the dialog runs only within this call.
  QObject::connect(help, &QPushButton::clicked, &dialog, [&] {
    if (showHelp) showHelp(helpTopic);
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {remove, help, cancel}) buttons->addWidget(button);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(frame);
  layout->addLayout(buttons);
  remove->setFocus();

  // Cancelling gives nullopt, while confirming with no box ticked still gives a choice, with all
  // four values false. Callers must keep the two apart.
  if (!execUntilClosed(dialog)) return std::nullopt;
  return MaintenanceChoice{empty->isChecked(), cancelled->isChecked(), collective->isChecked(), quotation->isChecked()};
}

} // namespace bilvano
