/*
 * Builds two fixed-size modal dialogs on the stack, runs each inside one function and acts on the
 * outcome once it has closed. The button handlers capture the function's locals by reference,
 * which works because the function does not return while the dialog runs. Where a choice leads to
 * further work or a result, the handler only records it and closes the dialog; the function reads
 * it afterwards.
 */
#include "masterdata/ui/stock_dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ui/command_dialog.h"

namespace bilvano {
namespace {

// The two using declarations make the inherited members public, so that the free functions below
// can call them.
class StockDialog : public CommandDialog {
public:
  explicit StockDialog(const char* title, QWidget* parent) : CommandDialog(parent) {
    setWindowTitle(QString::fromUtf8(title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
  }
  using CommandDialog::guarded;
  using CommandDialog::runModally;
};

QPushButton* addButton(QBoxLayout* row, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  // Push buttons in a QDialog are auto-default unless told otherwise. With that off, the dialog
  // passes Enter only to a button made the default explicitly, as "&OK" is in the stock-keeping
  // dialog.
  button->setAutoDefault(false);
  button->setMinimumWidth(110);
  row->addWidget(button);
  return button;
}

} // namespace

void runPurchasingDialog(const PurchasingDialogHooks& hooks, QWidget* parent) {
  StockDialog dialog("Bestellwesen", parent);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(12);

  auto* group = new QGroupBox(QStringLiteral("welche Artikel müssen Bestellt werden ?"), &dialog);
  auto* groupRow = new QHBoxLayout(group);
  groupRow->setContentsMargins(14, 10, 14, 10);
  QPushButton* show = addButton(groupRow, "&Liste zeigen", &dialog);
  QPushButton* orders = addButton(groupRow, "&Bestellungen", &dialog);
  // An unset hook disables the button, so `ordering` stays false and the empty function is not
  // called at the end.
  orders->setEnabled(static_cast<bool>(hooks.createOrders));
  layout->addWidget(group);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* help = addButton(row, "&Hilfe", &dialog);
  QPushButton* cancel = addButton(row, "&Abbruch", &dialog);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  QObject::connect(show, &QPushButton::clicked, &dialog, [&] {
    if (hooks.showProposal) dialog.guarded(hooks.showProposal);
  });
  QObject::connect(help, &QPushButton::clicked, &dialog, [&] {
    if (hooks.showHelp) hooks.showHelp("Bestellwesen");
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Set in the handler but read after runModally(), so a failure while making the orders goes
  // straight to the caller instead of through Qt's signal handling.
  bool ordering = false;
  QObject::connect(orders, &QPushButton::clicked, &dialog, [&] {
    ordering = true;
    dialog.accept();
  });
  show->setFocus();
  dialog.runModally();
  if (ordering) hooks.createOrders();
}

std::optional<StockMode> runStockKeepingDialog(std::optional<StockMode> current,
                                               const std::function<void(const std::string& topic)>& showHelp,
                                               QWidget* parent) {
  StockDialog dialog("Lagerhaltung", parent);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(6);
  auto* group = new QButtonGroup(&dialog);
  const char* captions[] = {"Immer vom Lager abbuchen", "Vor jedem Abbuchen fragen", "Lagerbuchungen abschalten"};
  // The index is caption position, button id and StockMode value at once, so the captions must
  // stand in the order of the enum. A current mode of 1 checks "Vor jedem Abbuchen fragen", and
  // "&OK" then returns 1 as a StockMode again.
  for (int mode = 0; mode < 3; ++mode) {
    auto* radio = new QRadioButton(QString::fromUtf8(captions[mode]), &dialog);
    radio->setChecked(current && static_cast<int>(*current) == mode);
    group->addButton(radio, mode);
    layout->addWidget(radio);
  }
  layout->addSpacing(10);
  auto* row = new QHBoxLayout;
  QPushButton* ok = addButton(row, "&OK", &dialog);
  QPushButton* help = addButton(row, "&Hilfe", &dialog);
  QPushButton* cancel = addButton(row, "&Abbruch", &dialog);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Stays empty when no radio button is checked, as checkedId() is then -1; the caller gets the
  // same nullopt as after a cancel and stores nothing.
  std::optional<StockMode> chosen;
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    // A foreign mode in the settings checks no button: "&OK" then keeps it as it is.
    if (group->checkedId() >= 0) chosen = static_cast<StockMode>(group->checkedId());
    dialog.accept();
  });
  QObject::connect(help, &QPushButton::clicked, &dialog, [&] {
    if (showHelp) showHelp("Lagerhaltung");
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  ok->setDefault(true);
  dialog.runModally();
  return dialog.result() == QDialog::Accepted ? chosen : std::nullopt;
}

} // namespace bilvano
