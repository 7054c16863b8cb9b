/*
 * Takes dunning from the choice of levels to the printed letters. runDunning shows the dialog with
 * the level boxes, then asks for copies and destination, and only after both answers collects the
 * letters due and hands them to printPass as one job. The list button works while the dialog stays
 * open: it scans the orders for the boxes as they stand, writes the hits to the list file and
 * opens the order list window. Both paths turn the boxes into flags with dunningFlags and switch
 * the record store to the orders family before reading it.
 */
#include "printing/ui/dunning_commands.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/form_slot_swap.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "core/ui/command_dialog.h"
#include "orders/order_lists.h"
#include "orders/ui/order_list_commands.h"
#include "printing/dunning_print.h"
#include "printing/printer_roles.h"
#include "printing/ui/document_print_commands.h"

namespace bilvano {
namespace {

// The box for all levels and the single level boxes exclude each other; the lawyer's box stands
// apart and is changed by neither. Untouched, the dialog gives allLevels true, five false levels
// and lawyersLetters false.
class DunningDialog : public CommandDialog {
public:
  // The button handlers keep `hooks` by reference, so the caller's object must live as long as the
  // dialog can be clicked.
  DunningDialog(const DunningDialogHooks& hooks, QWidget* parent) : CommandDialog(parent) {
    setWindowTitle(QStringLiteral("Mahnwesen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* boxes = new QHBoxLayout;
    auto* letters = new QGroupBox(QStringLiteral("Mahnungen"), this);
    auto* column = new QVBoxLayout(letters);
    column->setSpacing(4);
    const auto& dunning = dunningLevels();
    // The first five entries of dunningLevels() caption the level boxes and its last entry the
    // lawyer's box, so the table must hold at least five. Index 0 gets the object name "level1".
    for (std::size_t i = 0; i < levels_.size(); ++i) {
      levels_[i] = new QCheckBox(QString::fromUtf8(dunning[i].captionUtf8), letters);
      levels_[i]->setObjectName(QStringLiteral("level%1").arg(i + 1));
      column->addWidget(levels_[i]);
      // setChecked emits no clicked signal, so this handler and the one of all_ do not set each
      // other off. Unticking emits it too: ticking a level and unticking it again leaves neither a
      // level nor all levels chosen.
      connect(levels_[i], &QCheckBox::clicked, this, [this] { all_->setChecked(false); });
    }
    all_ = new QCheckBox(QStringLiteral("alle &Mahnungen"), letters);
    all_->setObjectName(QStringLiteral("all"));
    all_->setChecked(true);
    column->addWidget(all_);
    connect(all_, &QCheckBox::clicked, this, [this] {
      for (QCheckBox* level : levels_) level->setChecked(false);
    });
    boxes->addWidget(letters);

    auto* lawyer = new QGroupBox(QStringLiteral("Anwalt"), this);
    auto* lawyerColumn = new QVBoxLayout(lawyer);
    lawyer_ = new QCheckBox(QString::fromUtf8(dunning.back().captionUtf8), lawyer);
    lawyer_->setObjectName(QStringLiteral("lawyer"));
    lawyerColumn->addWidget(lawyer_);
    lawyerColumn->addStretch(1);
    boxes->addWidget(lawyer, 0);
    layout->addLayout(boxes);

    auto* row = new QHBoxLayout;
    auto* print = button(row, "&Drucken");
    auto* help = button(row, "&Hilfe");
    auto* cancel = button(row, "&Abbruch");
    auto* list = button(row, "&Liste zeigen");
    layout->addLayout(row);
    print->setDefault(true);
    print->setFocus();
    // accept() alone does not tell the caller what was pressed; printing_ is what runDunningDialog
    // asks afterwards.
    connect(print, &QPushButton::clicked, this, [this] {
      printing_ = true;
      accept();
    });
    connect(help, &QPushButton::clicked, this, [&hooks] {
      if (hooks.showHelp) hooks.showHelp("Mahnwesen");
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Neither accepts nor rejects, so the dialog stays open behind the list. The boxes are read at
    // the click, and guarded is there because an exception must not pass out of a slot into Qt's
    // event loop.
    connect(list, &QPushButton::clicked, this, [this, &hooks] {
      if (hooks.showList) guarded([&] { hooks.showList(choice()); });
    });
  }

  // Reads the boxes live, so it serves the list button during the dialog and the caller after it
  // has closed, as long as the dialog object exists.
  DunningChoice choice() const {
    DunningChoice c;
    c.allLevels = all_->isChecked();
    for (std::size_t i = 0; i < levels_.size(); ++i) c.levels[i] = levels_[i]->isChecked();
    c.lawyersLetters = lawyer_->isChecked();
    return c;
  }
  bool printing() const { return printing_; }
  using CommandDialog::runModally;

private:
  QPushButton* button(QHBoxLayout* row, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    // Without auto-default, moving the focus to another button does not take Enter away from
    // "&Drucken".
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    row->addWidget(b);
    return b;
  }

  std::array<QCheckBox*, 5> levels_{};
  QCheckBox* all_ = nullptr;
  QCheckBox* lawyer_ = nullptr;
  bool printing_ = false;
};

// "&Liste zeigen": the orders due in the order list window, printed with the dunning list
// form while it is open; nothing due is message 52.
void showDueList(Application& application, QWidget* parent, const DunningChoice& choice) {
  RecordStore& store = application.records();
  // The family must be set before the scan, which reads whatever family the store is switched to.
  store.setOrderFamily(OrderFamily::Orders);
  const std::vector<ScanHit> hits =
      scanOrders(store, application.settings(), application.clock().today(), {dunningFlags(choice), {}, ScanMode::Dunning});
  writeScanList(orderListFile(application.directories().temporary), hits, ScanMode::Dunning);
  if (hits.empty()) {
    // An empty list file would list every order.
    application.desktop().beep();
    showMessage(application.desktop(), 52, ButtonSet::Ok);
    return;
  }
  // Needs its name: a temporary would be destroyed at the end of this statement, before the list
  // window opens.
  FormSlotSwap swap(application.settings(), slot::OrderListForm, listslot::DunningListForm);
  pickFromOrderList(application, parent);
}

} // namespace

std::optional<DunningChoice> runDunningDialog(const DunningDialogHooks& hooks, QWidget* parent) {
  DunningDialog dialog(hooks, parent);
  dialog.runModally();
  if (!dialog.printing()) return std::nullopt;
  return dialog.choice();
}

void runDunning(Application& application, QWidget* parent) {
  DunningDialogHooks hooks;
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  hooks.showList = [&application, parent](const DunningChoice& choice) { showDueList(application, parent, choice); };
  const auto choice = runDunningDialog(hooks, parent);
  if (!choice) return;

  Settings& settings = application.settings();
  RangeDialogHooks rangeHooks;
  rangeHooks.setUpPrinter = [&application, parent] { setUpRolePrinter(application, PrinterRole::Standard, parent); };
  rangeHooks.showHelp = hooks.showHelp;
  const auto answer = runCopiesDialog(roleCopies(settings, PrinterRole::Standard), rangeHooks, parent);
  if (!answer) return;
  setJobCopies(settings, answer->copies);

  RecordStore& store = application.records();
  store.setOrderFamily(OrderFamily::Orders);
  // Collected only now, so leaving either dialog by "&Abbruch" ends the run before any letter is
  // put together.
  const std::vector<OrderLetter> letters = dunningLetters(store, settings, application.clock().today(),
                                                          dunningFlags(*choice), application.directories().temporary);
  LetterPrintOutcome outcome;
  // Nothing due prints nothing.
  if (!letters.empty()) {
    const int copies = answer->copies;
    printPass(
        application, parent,
        [&](PrintDevice& device, PrintJob& job, OrderPrintServices& services) {
          // The preview can run this pass again for printing or saving. Each run takes the same
          // letters and replaces `outcome`, so the message below tells of the last run.
          outcome = runLetterPrint(letters, kDunningJobName, copies, device, job, services);
          return outcome.ended;
        },
        cp1252("Mahnungen"), PrinterRole::Standard, answer->destination);
  }
  // With no letters due, `outcome` is still as constructed and no message appears.
  if (!outcome.missingForms.empty())
    application.desktop().showMessage(missingLetterFormsMessage(outcome.missingForms), MessageIcon::Exclamation,
                                      ButtonSet::Ok);
}

void addDunningCommands(CommandTable& table, Application& application, QWidget* parent) {
  table.add(command::DunningRun, [&application, parent] { runDunning(application, parent); });
}

} // namespace bilvano
