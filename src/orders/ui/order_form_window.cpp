/*
 * Shows one OrderForm in a modal window and turns edits, clicks and menu choices into calls on it.
 * The window keeps no order data of its own: a changed input is handed to the form by takeInput,
 * and after a command showRecord reads everything back. Buttons and menu entries meet in
 * runCommand, which takes the typed inputs before it runs a command that depends on them. The
 * `showing_` flag keeps the window's own updates from being taken for typing. Failures inside
 * commands go through guarded, after which the window is no longer refreshed. run() reports
 * whether the window closed to make way for the line-item entry.
 */
#include "orders/ui/order_form_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/captions.h"
#include "base/cp1252.h"
#include "core/menu_definitions.h"
#include "core/ui/checked_input.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/record_window_buttons.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// Where each input and its label sit on the grid, in the keyboard order of the form.
struct Place {
  // Matched by its text against the field names of orderInputs(), so the spelling must agree
  // exactly.
  const char* field;
  int labelColumn, labelRow;
  int column, row;
};

// Two columns of inputs, at 20 and 58. The rows after BESTELLART (10 and 11) and VERSANDART (13
// and 14) are left free because buildKinds puts the radio buttons there.
constexpr Place kPlaces[] = {
    {"NUMMER", 2, 7, 20, 7},        {"ZUSATZ", 40, 7, 58, 7},
    {"BESTELLART", 2, 9, 20, 9},    {"VERSANDART", 2, 12, 20, 12},
    {"BESTELLDATUM", 2, 16, 20, 16}, {"DATUM", 40, 16, 58, 16},
    {"OFFEN", 2, 17, 20, 17},       {"BEGLICHEN", 40, 17, 58, 17},
    {"BEMERKUNG1", 2, 19, 20, 19},  {"BEMERKUNG2", 2, 20, 20, 20},
    {"BEMERKUNG3", 2, 21, 20, 21},  {"BEMERKUNG4", 2, 22, 20, 22},
};

// An unknown name gets the first entry, so the reference is valid in every case. A new order input
// needs its own entry in the table, or it would be laid over NUMMER.
const Place& placeOf(std::string_view field) {
  for (const Place& place : kPlaces)
    if (field == place.field) return place;
  return kPlaces[0];
}

// The grid's extent: the fields end before column 78, the button row is row 24.
constexpr int kGridColumns = 78;
constexpr int kButtonRow = 24;
// The customer lines run from here to two columns before the choice labels: 44 - 14 - 2 = 28
// cells.
constexpr int kCustomerColumn = 14;
constexpr int kChoiceLabelColumn = 44;
constexpr int kChoiceColumn = 54;
constexpr int kSecondKindColumn = 46; // the kinds stand two by two under their input

bool isAmount(std::string_view field) { return field == "OFFEN" || field == "BEGLICHEN"; }

} // namespace

// The order matters here: the controls are built first, then setAvailability and showRecord reach
// into them through the stored pointers. The form must already stand on its order, since labels,
// button captions and contents come from it.
OrderFormWindow::OrderFormWindow(OrderForm& form, const Settings& settings, Desktop& desktop, std::string titleBase,
                                 const Pictures& pictures, std::vector<EmployeeChoice> employees,
                                 OrderFormWindowHooks hooks, QWidget* parent)
    : CommandDialog(parent), form_(form), settings_(settings), desktop_(desktop), titleBase_(std::move(titleBase)),
      hooks_(std::move(hooks)), grid_(font()) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  menu_ = new CommandMenuBar(orderFormMenuDefinition(), this);
  connect(menu_, &CommandMenuBar::commandChosen, this, [this](int number) { runCommand(number); });

  auto* sheet = new QWidget(this);
  buildCustomer(sheet);
  buildFields(sheet);
  buildChoices(sheet, std::move(employees));
  buildButtons(sheet, pictures);
  // One row beyond the button row, so that row 24 fits in full, plus a small margin in pixels.
  sheet->setFixedSize(grid_.at(kGridColumns, 0).x() + 8, grid_.at(0, kButtonRow + 1).y() + 4);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menu_);
  layout->addWidget(sheet);
  // The window takes exactly the size of the fixed sheet and the menu, and the user cannot resize
  // it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setAvailability();
  showRecord();
  if (!inputs_.empty()) inputs_.front().edit->setFocus();
}

void OrderFormWindow::buildCustomer(QWidget* sheet) {
  auto* caption = new QLabel(QStringLiteral("Kunde"), sheet);
  caption->move(grid_.at(2, 2) + QPoint(0, 3));
  // The number of labels is fixed by `customer_`. showRecord writes one text per line of
  // customerLines(), so that list must not be longer than this array.
  for (std::size_t line = 0; line < customer_.size(); ++line) {
    auto* label = new QLabel(sheet);
    label->setObjectName(QStringLiteral("Kunde%1").arg(line));
    label->setGeometry(grid_.cells(kCustomerColumn, 2 + static_cast<int>(line), kChoiceLabelColumn - kCustomerColumn - 2));
    if (line == 1) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    customer_[line] = label;
  }
}

// Creates an input and its label for each entry of orderInputs() and records them in `inputs_` in
// that order, which is also the order of the tab key and of takeInputs.
void OrderFormWindow::buildFields(QWidget* sheet) {
  for (const OrderInput& field : orderInputs()) {
    const Place& place = placeOf(field.field);
    auto* edit = new QLineEdit(sheet);
    edit->setObjectName(QString::fromLatin1(field.field));
    // Every character the input takes is one byte of the stored Windows-1252 text.
    edit->setMaxLength(field.characters);
    const QRect area = grid_.input(place.column, place.row, field.characters);
    edit->setGeometry(area);
    if (isAmount(field.field)) edit->setAlignment(Qt::AlignRight);
    moveOnWithEnter(edit);
    // Leaving a field hands its text to the form at once. The handler keeps the index and not a
    // reference, because `inputs_` still grows in this loop and may move its elements. The size
    // before the push_back below is exactly this input's index.
    connect(edit, &QLineEdit::editingFinished, this, [this, index = inputs_.size()] {
      if (!showing_ && !closing()) takeInput(inputs_[index]);
    });
    // The label comes from the form, and the same text later names the input in messages.
    std::string name = form_.label(field);
    auto* label = new QLabel(toQString(name), sheet);
    // Centres the label on the height of its input; the buddy lets the label's access key move the
    // focus there.
    label->move(grid_.at(place.labelColumn, place.labelRow) + QPoint(0, (area.height() - label->sizeHint().height()) / 2));
    label->setBuddy(edit);
    inputs_.push_back({&field, std::move(name), edit});
  }
  // Starts at 1 because each step links an input to the one before it; with fewer than two inputs
  // nothing happens.
  for (std::size_t i = 1; i < inputs_.size(); ++i) setTabOrder(inputs_[i - 1].edit, inputs_[i].edit);
  // Captions 0 to 3 belong to the order kind and 4 to 7 to the delivery kind. chooseKind and
  // showRecord rely on the same split.
  buildKinds(sheet, 0, placeOf("BESTELLART").row + 1);
  buildKinds(sheet, 4, placeOf("VERSANDART").row + 1);
}

// The four radio buttons under an input, two by two: captions `firstCaption` ... + 3, the
// user's own texts with their access keys.
void OrderFormWindow::buildKinds(QWidget* sheet, int firstCaption, int row) {
  auto* group = new QButtonGroup(this);
  const int firstColumn = placeOf("BESTELLART").column;
  for (int i = 0; i < 4; ++i) {
    const int caption = firstCaption + i;
    auto* button = new QRadioButton(toQString(settings_.captions[static_cast<std::size_t>(caption)]), sheet);
    button->setObjectName(QStringLiteral("Art%1").arg(caption));
    // Clicking a kind does not take the focus, so the field in use is not left by it; chooseKind
    // takes the typed inputs itself.
    button->setFocusPolicy(Qt::NoFocus);
    // As wide as its caption: a click beside the text must not choose it.
    button->adjustSize();
    // Even buttons stand left, odd ones right, and every second one starts a new row. With
    // firstCaption 4 and row 13, i = 3 is caption 7 at column 46, row 14.
    const QPoint cell = grid_.at(i % 2 == 0 ? firstColumn : kSecondKindColumn, row + i / 2);
    button->move(cell + QPoint(0, (grid_.rowHeight() - button->height()) / 2));
    group->addButton(button, caption);
    // The clicked signal comes only from the user, not from setChecked, so showRecord can set the
    // buttons without ending up in chooseKind.
    connect(button, &QRadioButton::clicked, this, [this, caption] { chooseKind(caption); });
    kinds_[static_cast<std::size_t>(caption)] = button;
  }
  kindGroups_[firstCaption == 0 ? 0 : 1] = group;
}

// Builds the employee list and, below it, either the schedule of a subscription or the status line
// of another order. Only one of `schedule_` and `status_` is created, which is why showRecord
// tests both before use.
void OrderFormWindow::buildChoices(QWidget* sheet, std::vector<EmployeeChoice> employees) {
  auto* employeeLabel = new QLabel(QStringLiteral("Mitarbeiter"), sheet);
  employeeLabel->move(grid_.at(kChoiceLabelColumn, 2) + QPoint(0, 3));
  employees_ = new QComboBox(sheet);
  employees_->setObjectName(QStringLiteral("Mitarbeiter"));
  employees_->setFocusPolicy(Qt::NoFocus);
  // The value -1 stands for no employee. As the first entry it is also where showRecord falls back
  // to when the order's employee is not in the list.
  employees_->addItem(QStringLiteral("Standart"), -1); // the system's word for "none"

  for (const EmployeeChoice& employee : employees) employees_->addItem(toQString(employee.text), employee.record);
  employees_->setGeometry(grid_.cells(kChoiceColumn, 2, kGridColumns - kChoiceColumn).adjusted(0, 0, 0, -2));
  employeeLabel->setBuddy(employees_);
  // The activated signal reports only choices by the user, so setCurrentIndex in showRecord does
  // not write back to the form.
  connect(employees_, &QComboBox::activated, this, [this](int index) {
    form_.setEmployee(employees_->itemData(index).toInt());
  });

  if (form_.family() == OrderFamily::Subscriptions) {
    auto* when = new QLabel(QStringLiteral("wann:"), sheet);
    when->move(grid_.at(kChoiceLabelColumn, 4) + QPoint(0, 3));
    schedule_ = new QComboBox(sheet);
    schedule_->setObjectName(QStringLiteral("wann"));
    schedule_->setFocusPolicy(Qt::NoFocus);
    schedule_->addItem(QStringLiteral("(keiner)"), -1);
    int kind = 0;
    // The item data counts the kinds from 0 in the order of the captions, while the list index is
    // one higher because of "(keiner)" in front.
    for (const char* caption : scheduleKindCaptions()) schedule_->addItem(QString::fromUtf8(caption), kind++);
    schedule_->setGeometry(grid_.cells(kChoiceColumn, 4, kGridColumns - kChoiceColumn).adjusted(0, 0, 0, -2));
    connect(schedule_, &QComboBox::activated, this, [this](int index) {
      form_.setScheduleKind(schedule_->itemData(index).toInt());
    });
    return;
  }
  auto* statusCaption = new QLabel(QStringLiteral("Status:"), sheet);
  statusCaption->move(grid_.at(kChoiceLabelColumn, 4) + QPoint(0, 3));
  status_ = new QLabel(sheet);
  status_->setObjectName(QStringLiteral("Status"));
  QFont bold = status_->font();
  bold.setBold(true);
  status_->setFont(bold);
  status_->setGeometry(grid_.cells(kChoiceColumn, 4, kGridColumns - kChoiceColumn));
}

// All buttons lead to runCommand with a number, as the menu entries do, so a command behaves the
// same from either place.
void OrderFormWindow::buildButtons(QWidget* sheet, const Pictures& pictures) {
  buttons_ = std::make_unique<RecordWindowButtons>(sheet, grid_, [this](int number) { runCommand(number); });
  // The picture buttons along the top, in the order of the record windows.
  const RecordWindowButtons::Picture pictureButtons[] = {
      {"Such", "Suchen", orderform::Search},
      {"Stat", form_.action() == OrderAction::Print ? "Formular auswählen" : "Umsatzstatistik des Auftrags",
       Statistics},
      {"Kund", "Kunden auswählen", ChooseCustomer},
      {"Leer", "Säubern", orderform::Clear},
      {"Kopie", "Kopieren", orderform::Copy},
      {"Papie", "Löschen oder stornieren", Delete},
  };
  buttons_->addPictures(pictureButtons, pictures);
  // Navigation, right-aligned on the same line, and the help button.
  const RecordWindowButtons::Step navigation[] = {
      {"|<<", orderform::First}, {"<<", Back10},    {"<", orderform::Previous},
      {">", orderform::Next},    {">>", Forward10}, {">>|", orderform::Last},
      {"?", orderform::Help},
  };
  buttons_->addNavigation(navigation, 49);
  // The row of the form's own buttons.
  mainButton_ = buttons_->addToRow(QString::fromUtf8(form_.mainButtonCaption().c_str()), kButtonRow, orderform::Take);
  buttons_->addToRow(QStringLiteral("Po&steneingabe"), kButtonRow, LineItems);
  buttons_->addToRow(QStringLiteral("&Kunden auswählen"), kButtonRow, ChooseCustomer);
  buttons_->addToRow(QStringLiteral(" &Abbruch "), kButtonRow, orderform::Cancel);
}

void OrderFormWindow::setAvailability() {
  // Printing, the booking dialog and the status editor: a main button that prints is
  // available where its document prints; the booking dialog and the status editor are the
  // sales orders' ("&Werkzeuge" is greyed in the other families).
  const bool mainBuilt = form_.mainButtonEnabled() || printable(orderform::Take);
  mainButton_->setEnabled(mainBuilt);
  const bool sales = form_.family() == OrderFamily::Orders;
  // In the print action the button chooses the form file instead.
  buttons_->picture("Stat")->setEnabled(form_.action() == OrderAction::Print ? static_cast<bool>(hooks_.chooseForm)
                                                                           : static_cast<bool>(hooks_.showStatistics));
  // Purchase orders reuse the commands of the invoice and the delivery note for their own two
  // documents, so only the captions change.
  if (form_.family() == OrderFamily::Purchases) {
    menu_->action(orderform::Invoice)->setText(QStringLiteral("&Bestellung"));
    menu_->action(orderform::DeliveryNote)->setText(QStringLiteral("Bestell&mahnung"));
  }
  menu_->setAvailability([this, mainBuilt, sales](int number) {
    // Tested before the ranges below, so that no range can overrule the answer for these three
    // commands.
    if (number == orderform::Close || number == orderform::Reopen || number == orderform::StatusEditor)
      return sales;
    // The ranges rely on the numeric order of the menu's commands: those between Invoicing and
    // Tools are the documents. A new command number placed in between is treated as one.
    if (number > orderform::Invoicing && number < orderform::Tools) return printable(number);
    if (number > orderform::Tools && number < orderform::Help - 1) return false;
    return number != orderform::Take || mainBuilt;
  });
  menu_->ungrey();
}

// Compares the text of the names, not the pointers. An unknown name gives nullptr.
QLineEdit* OrderFormWindow::input(const char* field) const {
  for (const Input& in : inputs_)
    if (std::string_view(in.place->field) == field) return in.edit;
  return nullptr;
}

QPushButton* OrderFormWindow::button(const QString& text) const { return buttons_->find(text); }

// Hands one input to the form if the user changed it. False means that the text was not accepted,
// and the caller must then give up what it was about to do. The modified mark is cleared only
// after success, so a refused text is tried again by the next command.
bool OrderFormWindow::takeInput(Input& input) {
  if (!input.edit->isModified()) return true;
  // Checks first that the text can be stored at all; the input's label is passed along to name it
  // to the user.
  const auto text = storableInput(*input.edit, desktop_, input.name);
  if (!text) return false;
  bool taken = false;
  // Two different failures: guarded returns false when the call itself failed, while `taken` stays
  // false when the form refused the value.
  if (!guarded([&] { taken = form_.setInput(input.place->field, *text); })) return false;
  if (!taken) {
    // Refused (the user was told why): what was typed stays, marked, to be corrected.
    input.edit->setFocus();
    input.edit->selectAll();
    return false;
  }
  input.edit->setModified(false);
  // An amount moves the other one along; the amounts show their decimals.
  showInputs(input.edit);
  return true;
}

// Stops at the first input that is not accepted, so that the focus stays on that one and later
// inputs are not touched.
bool OrderFormWindow::takeInputs() {
  for (Input& input : inputs_)
    if (!takeInput(input)) return false;
  return true;
}

// Refreshes the inputs after one of them was taken. Others with text not yet taken are left alone;
// `keep` is refreshed in any case, as its value may now be written differently.
void OrderFormWindow::showInputs(const QLineEdit* keep) {
  // The old value is put back at the end instead of false, so a call made while the flag is
  // already set does not lift it too early.
  const bool wasShowing = std::exchange(showing_, true);
  for (Input& other : inputs_) {
    if (other.edit != keep && other.edit->isModified()) continue; // still being typed
    const QString shown = toQString(form_.shownText(other.place->field));
    // Setting an equal text again would still lose the cursor position and the selection, so it is
    // skipped.
    if (other.edit->text() != shown) {
      other.edit->setText(shown);
      other.edit->setCursorPosition(0);
    }
    other.edit->setModified(false);
  }
  showing_ = wasShowing;
}

// Shows the whole order and overwrites every input, including text not yet taken. Callers
// therefore run takeInputs first.
void OrderFormWindow::showRecord() {
  showing_ = true;
  for (Input& input : inputs_) {
    input.edit->setText(toQString(form_.shownText(input.place->field)));
    input.edit->setModified(false);
    input.edit->setCursorPosition(0);
  }
  const auto lines = form_.customerLines();
  for (std::size_t line = 0; line < lines.size(); ++line) customer_[line]->setText(toQString(lines[line]));
  // The radio button whose caption the field holds is checked.
  for (int group = 0; group < 2; ++group) {
    const std::string shown = form_.shownText(group == 0 ? "BESTELLART" : "VERSANDART");
    // An exclusive group does not let its checked button be unchecked. Without this, an order
    // whose text matches no caption would go on showing the kind of the order before.
    kindGroups_[static_cast<std::size_t>(group)]->setExclusive(false);
    for (int i = 0; i < 4; ++i) {
      const int caption = group * 4 + i;
      // The field stores the caption's text without its access key, not a number, so the button is
      // found by comparing texts. For group 1 and i = 2 this is caption 6. An empty field checks
      // none, even if a caption is empty too.
      kinds_[static_cast<std::size_t>(caption)]->setChecked(
          !shown.empty() && withoutAccessKey(settings_.captions[static_cast<std::size_t>(caption)]) == shown);
    }
    kindGroups_[static_cast<std::size_t>(group)]->setExclusive(true);
  }
  // findData gives -1 for a record that is not in the list; index 0 is then shown.
  const int employee = employees_->findData(form_.employee());
  employees_->setCurrentIndex(employee < 0 ? 0 : employee);
  if (schedule_) {
    const int kind = schedule_->findData(form_.scheduleKind());
    schedule_->setCurrentIndex(kind < 0 ? 0 : kind);
  }
  if (status_) status_->setText(toQString(form_.statusLine()));
  setWindowTitle(toQString(form_.title(titleBase_)));
  showing_ = false;
}

// Takes the typed inputs first, because the showRecord at the end would overwrite them.
void OrderFormWindow::chooseKind(int caption) {
  if (!takeInputs()) return;
  // The delivery kind is passed on as its caption number, 4 to 7, not counted from 0 again.
  if (caption < 4) form_.chooseOrderKind(caption);
  else form_.chooseDeliveryKind(caption);
  showRecord();
}

// The one place where buttons and menu entries arrive. The first switch handles what works on the
// window or the stored order and returns. The rest takes the inputs, runs the command under
// guarded and shows the order again.
void OrderFormWindow::runCommand(int number) {
  // These neither need what was typed nor change the order.
  switch (number) {
  // Leaves without takeInputs, so a text the form would refuse cannot keep the user in the window.
  case orderform::Cancel: reject(); return;
  case orderform::Help:
    if (hooks_.showHelp) hooks_.showHelp("Auftrags-Formular");
    return;
  case orderform::HelpOnHelp:
    if (hooks_.helpOnHelp) hooks_.helpOnHelp();
    return;
  case Statistics:
    if (form_.action() == OrderAction::Print) {
      if (hooks_.chooseForm) hooks_.chooseForm();
      return;
    }
    // The order as it is stored.
    if (hooks_.showStatistics) guarded([&] { hooks_.showStatistics(form_.current()); });
    return;
  default: break;
  }
  // A refused input stops the command, with the cursor in the field to be corrected; moving on to
  // another order would otherwise drop the text.
  if (!takeInputs()) return;
  guarded([&] {
    switch (number) {
    case orderform::Search: form_.search(); break;
    case orderform::Next: form_.move(OrderForm::Move::Next); break;
    case orderform::Previous: form_.move(OrderForm::Move::Previous); break;
    case orderform::First: form_.move(OrderForm::Move::First); break;
    case orderform::Last: form_.move(OrderForm::Move::Last); break;
    case Forward10: form_.move(OrderForm::Move::Forward10); break;
    case Back10: form_.move(OrderForm::Move::Back10); break;
    case orderform::Copy: form_.copy(); break;
    case orderform::Clear: form_.clear(); break;
    case ChooseCustomer: form_.chooseCustomer(); break;
    case Delete: form_.remove(); break;
    case orderform::Close: form_.bookPayment(BookingMode::Book); break;
    case orderform::Reopen: form_.bookPayment(BookingMode::Undo); break;
    case orderform::StatusEditor: form_.editStatus(); break;
    case LineItems:
      // The entry cannot run inside this window. The flag is set and the window closes, run()
      // returns true, and the caller opens the entry and then a new window. If the form declines,
      // the window simply stays open.
      if (form_.prepareLineItemEntry()) {
        lineItemsRequested_ = true;
        done(QDialog::Accepted);
      }
      break;
    case orderform::Take:
      // Printing takes precedence over the form's own action and leaves the window open.
      if (printable(orderform::Take)) {
        printOrder(orderform::Take);
        break;
      }
      if (!form_.mainButtonEnabled()) break;
      // The form carries out the action and its result says whether the window is finished. If
      // not, the order is shown again below.
      if (form_.mainButton().close) done(QDialog::Accepted);
      break;
    default:
      if (number > orderform::Invoicing && number < orderform::Tools && printable(number)) printOrder(number);
      break;
    }
  });
  // After a failure or while closing, the form may not be read any more for display.
  if (!failed() && !closing()) showRecord();
}

// Asks the print hook with `run` false, so nothing is printed. Without a hook nothing is
// printable. Since printOrder calls the hook untested, this has to be checked before it.
bool OrderFormWindow::printable(int command) const {
  return hooks_.print && hooks_.print(command, false, form_.current());
}

void OrderFormWindow::printOrder(int command) {
  // The order is printed as it is shown: what was typed is written first. The printing
  // may change the order (its status, the date), so it is read again afterwards.
  if (!form_.isValid()) {
    desktop_.beep(); // a fresh order has nothing to print yet
    return;
  }
  // If the order could not be saved, nothing is printed, as the paper would differ from the stored
  // order.
  if (!form_.save()) return;
  hooks_.print(command, true, form_.current());
  form_.reload();
}

OrderFormWindow::~OrderFormWindow() {
  // Hiding the window (in QDialog's destructor) takes the focus from its field; this part
  // of the object is gone by then and must not hear of it.
  beginClosing();
  // The handlers use `inputs_` and `form_` through this object, so the connections are cut while
  // both still exist.
  for (const Input& input : inputs_) input.edit->disconnect(this);
}

// Blocks until the window closes. True means that the line-item entry was asked for; every other
// way of closing gives false.
bool OrderFormWindow::run() {
  runModally();
  return lineItemsRequested_;
}

// Asks whether to delete the order, cancel it or leave it as it is. The box lies over the window
// active at the time, and any end other than the first two buttons counts as Abort.
DeleteChoice askDeleteOrCancel(const std::string& cp1252Caption) {
  QMessageBox box(QApplication::activeWindow());
  box.setObjectName(QString::fromLatin1(QtDesktop::kBoxName));
  box.setWindowTitle(toQString(cp1252Caption));
  box.setWindowModality(Qt::ApplicationModal);
  box.setIcon(QMessageBox::Question);
  box.setTextFormat(Qt::PlainText);
  box.setText(QStringLiteral("Aktuellen Auftrag löschen\noder stornieren ?"));
  // One role for all keeps the buttons in this order on every desktop style.
  QPushButton* remove = box.addButton(QStringLiteral(" Löschen "), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(QStringLiteral(" Stornieren "), QMessageBox::ActionRole);
  QPushButton* abort = box.addButton(QStringLiteral(" Abbruch "), QMessageBox::ActionRole);
  // Enter picks cancelling rather than deleting, and Escape leaves the order untouched.
  box.setDefaultButton(cancel);
  box.setEscapeButton(abort);
  box.exec();
  if (box.clickedButton() == remove) return DeleteChoice::Delete;
  if (box.clickedButton() == cancel) return DeleteChoice::Cancel;
  return DeleteChoice::Abort;
}

} // namespace bilvano
