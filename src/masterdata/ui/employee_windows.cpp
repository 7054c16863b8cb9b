/*
 * Two modal dialogs: one edits a single employee through EmployeeForm, the other lists the
 * employees and starts adding, editing, deleting and the evaluations. In the form, typed text goes
 * from an input through takeInput to form_, and what form_ then holds is written back to the
 * input. showing_ is set while the window itself changes inputs or radio buttons, so that the
 * signal handlers do not take this for the user's doing. The list window reaches the data through
 * its hooks, reads the lines anew after an edit or deletion, and leaves a chosen evaluation to
 * run(), which starts it once the dialog has closed.
 */
#include "masterdata/ui/employee_windows.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "core/ui/character_grid.h"
#include "core/ui/checked_input.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// The inputs of the left column line up at column 14; an input further right follows its
// own label.
constexpr int kLeftInputColumn = 14;

// The second radio button takes row 20, so row 21 stays free above the buttons.
constexpr int kRadioRow = 19;
constexpr int kButtonRow = 22;

} // namespace

EmployeeFormWindow::EmployeeFormWindow(EmployeeForm& form, Desktop& desktop, ShowHelp showHelp, QWidget* parent)
    : CommandDialog(parent), form_(form), desktop_(desktop) {
  setWindowTitle(QStringLiteral("Mitarbeitereingabe"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  const CharacterGrid grid(font());

  int right = 0;
  const auto inputs = EmployeeForm::inputs();
  for (const EmployeeInput& in : inputs) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(in.field));
    edit->setMaxLength(in.characters);
    auto* label = new QLabel(QString::fromUtf8(in.label), this);
    const QPoint labelAt = grid.at(in.labelColumn, in.labelRow);
    QRect area = grid.input(kLeftInputColumn, in.labelRow, in.characters);
    if (in.labelColumn != 2)
      area.moveLeft(labelAt.x() + label->sizeHint().width() + grid.columnWidth());
    // An input ends a little before the next label on its row ("Telefon" before "Telefax").
    for (const EmployeeInput& other : inputs)
      if (other.labelRow == in.labelRow && other.labelColumn > in.labelColumn)
        area.setRight(std::min(area.right(), grid.at(other.labelColumn, other.labelRow).x() - 6));
    edit->setGeometry(area);
    right = std::max(right, edit->geometry().right());
    moveOnWithEnter(edit);
    // The position in edits_, names_ and EmployeeForm::inputs() is the same, and takeInput relies
    // on it; the three must be filled in one order.
    const std::size_t index = edits_.size();
    // editingFinished comes with Enter and with the loss of the focus, so it can also come when
    // the window hides; closing() keeps a dialog on its way out from taking text.
    connect(edit, &QLineEdit::editingFinished, this, [this, index] {
      if (!showing_ && !closing()) takeInput(index);
    });
    // Centres the label against its input: with an input 24 pixels high and a label of 16 it moves
    // down by 4.
    label->move(labelAt + QPoint(0, (edit->height() - label->sizeHint().height()) / 2));
    label->setBuddy(edit);
    edits_.push_back(edit);
    names_.push_back(cp1252(in.label));
  }
  for (std::size_t i = 1; i < edits_.size(); ++i) setTabOrder(edits_[i - 1], edits_[i]);

  perOrder_ = new QRadioButton(toQString(form_.perOrderCaption()), this);
  perArticle_ = new QRadioButton(toQString(EmployeeForm::perArticleCaption()), this);
  perOrder_->move(grid.at(2, kRadioRow));
  perArticle_->move(grid.at(2, kRadioRow + 1));
  perOrder_->adjustSize();
  perArticle_->adjustSize();
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(perOrder_);
  kinds->addButton(perArticle_);
  // One connection serves both buttons: choosing perArticle_ unchecks perOrder_ through the group,
  // which reports toggled(false) here.
  connect(perOrder_, &QRadioButton::toggled, this, [this](bool on) {
    if (!showing_) form_.setCommissionPerOrder(on);
  });

  auto* row = new QWidget(this);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  // Without autoDefault, Enter in an input does not press a button. Without a focus policy, a
  // click leaves the focus in the input, so its edit has not ended by then; the actions that need
  // the typed text call takeInputs themselves.
  const auto addButton = [&](const char* text, const std::function<void()>& action) {
    auto* button = new QPushButton(QString::fromUtf8(text), row);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, action);
    rowLayout->addWidget(button);
    buttons_.push_back(button);
  };
  addButton(" &Säubern ", [this] {
    if (!takeInputs()) return;
    guarded([this] { form_.clear(); });
    if (!failed()) showRecord();
  });
  addButton(" Ü&bernehmen ", [this] {
    if (!takeInputs()) return;
    guarded([this] {
      // The dialog closes when take() agrees; otherwise it stays open. taken_ is set before done()
      // because run() returns it.
      if (form_.take()) {
        taken_ = true;
        done(QDialog::Accepted);
      } else {
        showRecord(); // a refused number from the file shows again as it is
      }
    });
  });
  addButton(" &Abbruch ", [this] { reject(); });
  addButton("Hilfe", [showHelp = std::move(showHelp)] {
    if (showHelp) showHelp("Mitarbeiterformular");
  });
  row->move(grid.at(2, kButtonRow));
  row->adjustSize();
  // The wider of the inputs and the button row decides the width, with two columns of margin.
  setFixedSize(std::max(right, row->geometry().right()) + grid.columnWidth() * 2, grid.at(0, kButtonRow + 1).y() + 10);

  showRecord();
  edits_.front()->setFocus();
}

// Finds an input by the field name given to it as object name; null for an unknown field.
QLineEdit* EmployeeFormWindow::input(const char* field) const {
  for (QLineEdit* edit : edits_)
    if (edit->objectName() == QLatin1String(field)) return edit;
  return nullptr;
}

// The caption must match exactly, with its blanks and ampersand, as in " &Säubern "; otherwise the
// result is null.
QPushButton* EmployeeFormWindow::button(const QString& text) const {
  for (QPushButton* button : buttons_)
    if (button->text() == text) return button;
  return nullptr;
}

// False means that the text cannot be stored and the caller must stop. An input the user has not
// changed counts as taken, so calling this again is harmless.
bool EmployeeFormWindow::takeInput(std::size_t index) {
  QLineEdit* edit = edits_[index];
  if (!edit->isModified()) return true;
  const auto text = storableInput(*edit, desktop_, names_[index]);
  if (!text) return false;
  const char* field = EmployeeForm::inputs()[index].field;
  form_.type(field, *text); // a refused number has beeped and keeps its old value
  // Cleared by hand because setText, which would also reset the flag, is skipped below when the
  // text is already right; skipping it keeps the cursor and the undo history.
  edit->setModified(false);
  showing_ = true;
  const QString shown = toQString(form_.shown(field));
  if (edit->text() != shown) edit->setText(shown);
  showing_ = false;
  return true;
}

// Stops at the first input that cannot be stored; those before it have already reached form_.
bool EmployeeFormWindow::takeInputs() {
  for (std::size_t i = 0; i < edits_.size(); ++i)
    if (!takeInput(i)) return false;
  return true;
}

// Overwrites whatever is typed but not yet taken. Checking a radio button emits toggled, and
// showing_ keeps that from being written back to form_.
void EmployeeFormWindow::showRecord() {
  showing_ = true;
  const auto inputs = EmployeeForm::inputs();
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i]->setText(toQString(form_.shown(inputs[i].field)));
    edits_[i]->setModified(false);
    edits_[i]->setCursorPosition(0);
  }
  (form_.commissionPerOrder() ? perOrder_ : perArticle_)->setChecked(true);
  showing_ = false;
}

// The base destructors still hide the window, and an input losing the focus then would call into
// members already destroyed.
EmployeeFormWindow::~EmployeeFormWindow() {
  beginClosing();
  for (QLineEdit* edit : edits_) edit->disconnect(this);
}

bool EmployeeFormWindow::run() {
  runModally();
  return taken_;
}

EmployeeManagementWindow::EmployeeManagementWindow(Desktop& desktop, EmployeeManagementHooks hooks, QWidget* parent)
    : CommandDialog(parent), desktop_(desktop), hooks_(std::move(hooks)) {
  setWindowTitle(QStringLiteral("Mitarbeiterverwaltung"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  QFont arial(QStringLiteral("Arial"), font().pointSize());
  arial.setStyleHint(QFont::SansSerif);
  setFont(arial);

  list_ = new QListWidget(this);
  // This dialog is laid out in fixed pixels: the buttons end at 405 + 110 = 515, which leaves a
  // margin of 10 in the width of 525.
  list_->setGeometry(10, 10, 370, 190);
  const auto addButton = [&](const char* text, const QRect& place, const std::function<void()>& action) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setAutoDefault(false);
    button->setGeometry(place);
    if (action) connect(button, &QPushButton::clicked, this, action);
    buttons_.push_back(button);
    return button;
  };
  // Copied into the button actions, since this local is gone when they run. A record of -1 asks
  // for a new employee.
  const auto edit = [this](std::int64_t record) {
    if (!hooks_.editEmployee) return;
    guarded([&] { hooks_.editEmployee(record); });
    if (!failed()) refill();
  };
  addButton("&Neu", {405, 10, 110, 30}, [edit] { edit(-1); });
  addButton("&Bearbeiten", {405, 45, 110, 30}, [this, edit] {
    if (const std::int64_t record = selectedRecord(); record >= 0) edit(record);
  });
  addButton("&Löschen", {405, 80, 110, 30}, [this] {
    const std::int64_t record = selectedRecord();
    if (record < 0 || showMessage(desktop_, 36, ButtonSet::YesNo) != 1) return;
    if (hooks_.deleteEmployee) guarded([&] { hooks_.deleteEmployee(record); });
    if (!failed()) refill();
  });
  addButton("&Hilfe", {405, 205, 110, 30}, [this] {
    if (hooks_.showHelp) hooks_.showHelp("Mitarbeiter");
  });
  addButton("B&eenden", {405, 245, 110, 30}, [this] { accept(); });
  // The two evaluations close the dialog and run after it.
  QPushButton* orderList = addButton("&Auftragsliste", {10, 205, 370, 30}, [this] {
    // The record is read while the list still stands and kept by value for later. With an empty
    // list evaluation_ stays empty and the dialog just closes.
    const std::int64_t record = selectedRecord();
    if (record >= 0) evaluation_ = [this, record] { hooks_.showOrderList(record); };
    accept();
  });
  orderList->setEnabled(static_cast<bool>(hooks_.showOrderList));
  QPushButton* commissionList = addButton("&Provisionsliste", {10, 245, 370, 30}, [this] {
    evaluation_ = hooks_.showCommissionList;
    accept();
  });
  commissionList->setEnabled(static_cast<bool>(hooks_.showCommissionList));
  connect(list_, &QListWidget::itemActivated, this, [this, edit] { edit(selectedRecord()); });
  setFixedSize(525, 285);
  refill();
}

QPushButton* EmployeeManagementWindow::button(const QString& text) const {
  for (QPushButton* button : buttons_)
    if (button->text() == text) return button;
  return nullptr;
}

// Rows of list_ and entries of lines_ correspond one to one. With three lines, row 2 gives the
// third; row -1 falls back to index 0.
std::int64_t EmployeeManagementWindow::selectedRecord() const {
  if (lines_.empty()) return -1;
  const int row = list_->currentRow();
  return lines_[row >= 0 && row < static_cast<int>(lines_.size()) ? static_cast<std::size_t>(row) : 0].record;
}

// The row is noted before clear() resets it, and is restored by position, not by record. After
// deleting the last of five lines, row 4 is no longer below the count of 4, so no row is set.
void EmployeeManagementWindow::refill() {
  const int row = list_->currentRow();
  list_->clear();
  lines_ = hooks_.listEmployees ? hooks_.listEmployees() : std::vector<EmployeeListLine>{};
  for (const EmployeeListLine& line : lines_) list_->addItem(toQString(line.text));
  if (row >= 0 && row < list_->count()) list_->setCurrentRow(row);
}

// "B&eenden" accepts too but sets no evaluation_, so nothing follows it.
void EmployeeManagementWindow::run() {
  if (runModally() && evaluation_) evaluation_();
}

} // namespace bilvano
