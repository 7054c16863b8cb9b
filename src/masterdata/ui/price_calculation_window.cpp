/*
 * Edits margin, net and gross price of three sales price levels held in a PriceCalculation, with
 * EK shown read-only as cell 0. A changed cell goes through takeCell to calculation_.edit, and
 * then every cell is written anew from the calculation, because one edit can change its
 * neighbours. showing_ marks that rewriting so that it is not taken as input. Taking over first
 * takes any cell still being edited, since the buttons do not draw the focus away from it.
 */
#include "masterdata/ui/price_calculation_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "base/cp1252.h"
#include "core/ui/character_grid.h"
#include "core/ui/checked_input.h"
#include "masterdata/article_prices.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// The grid: the level names in column 2, the three cells of a level from column 19 on,
// one level per row from row 3; EK on row 1.
constexpr int kFirstCellColumn = 19;
// The three cells of a level start at columns 19, 33 and 47.
constexpr int kCellPitch = 14;
constexpr int kFirstLevelRow = 3;
// The levels fill rows 3 to 5, so two rows stay free above the buttons.
constexpr int kButtonRow = 8;

} // namespace

PriceCalculationWindow::PriceCalculationWindow(PriceCalculation& calculation, Desktop& desktop,
                                               std::function<void(const std::string& topic)> showHelp,
                                               QWidget* parent)
    : CommandDialog(parent), calculation_(calculation), desktop_(desktop), showHelp_(std::move(showHelp)) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  setWindowTitle(QStringLiteral("Kalkulationsformular"));
  const CharacterGrid grid(font());
  const int characters = static_cast<int>(kPriceCharacters);

  // Centres the label in its row and lifts it by 2 pixels: a row of 24 and a label of 16 give an
  // offset of 2.
  const auto addLabel = [&](const QString& text, int column, int row) {
    auto* label = new QLabel(text, this);
    label->move(grid.at(column, row) + QPoint(0, (grid.rowHeight() - label->sizeHint().height()) / 2 - 2));
    return label;
  };
  // cells_ starts out with null pointers, so each index must be added here before the tab order
  // and showCells use it.
  const auto addCell = [&](int index, int column, int row) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Zelle%1").arg(index));
    edit->setMaxLength(characters);
    edit->setAlignment(Qt::AlignRight);
    edit->setGeometry(grid.input(column, row, characters));
    cells_[static_cast<std::size_t>(index)] = edit;
    return edit;
  };

  addLabel(QStringLiteral("EK"), 2, 1);
  QLineEdit* ek = addCell(0, kFirstCellColumn, 1);
  ek->setReadOnly(true); // EK is changed on the article form
  ek->setFocusPolicy(Qt::NoFocus);
  QPalette shownOnly = ek->palette();
  shownOnly.setColor(QPalette::Base, shownOnly.color(QPalette::Window));
  ek->setPalette(shownOnly);
  const char* const columns[] = {"Gewinn in %", "Netto", "Brutto"};
  for (int c = 0; c < 3; ++c)
    addLabel(QString::fromUtf8(columns[c]), kFirstCellColumn + c * kCellPitch, kFirstLevelRow - 1);
  for (int level = 1; level <= 3; ++level) {
    const int row = kFirstLevelRow + level - 1;
    addLabel(QStringLiteral("%1.Verkaufspreis").arg(level), 2, row);
    for (int c = 0; c < 3; ++c) {
      // Counts on from EK at 0, three cells a level: the net price of level 2 is 3 * 1 + 1 + 1 =
      // 5, the gross price of level 3 is 9.
      const int index = 3 * (level - 1) + c + 1;
      QLineEdit* edit = addCell(index, kFirstCellColumn + c * kCellPitch, row);
      moveOnWithEnter(edit);
      connect(edit, &QLineEdit::editingFinished, this, [this, index] {
        if (!showing_ && !closing()) takeCell(index);
      });
    }
  }
  // Starts with the pair 1 and 2, as cell 0 takes no focus.
  for (int index = 2; index < PriceCalculation::kCells; ++index) setTabOrder(cell(index - 1), cell(index));

  int column = 2;
  const auto addButton = [&](const QString& text, const std::function<void()>& action) {
    auto* button = new QPushButton(text, this);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    const int width = std::max(QFontMetrics(font()).horizontalAdvance(text) + 14, 6 * grid.columnWidth());
    button->setGeometry(QRect(grid.at(column, kButtonRow), QSize(width, grid.rowHeight() - 2)));
    // The division drops the remainder, so the gap is between one and two columns: a width of 90
    // with columns of 8 gives 11 + 2 = 13, and the next button starts 104 pixels on.
    column += width / grid.columnWidth() + 2;
    connect(button, &QPushButton::clicked, this, action);
    buttons_.push_back(button);
  };
  // Nothing is taken first: a text still being typed is overwritten by showCells.
  addButton(QStringLiteral(" &Säubern "), [this] {
    guarded([this] { calculation_.clear(); });
    showCells();
  });
  addButton(QStringLiteral(" Ü&bernehmen "), [this] {
    if (!takeCells()) return;
    taken_ = true;
    done(QDialog::Accepted);
  });
  addButton(QStringLiteral(" &Abbruch "), [this] { reject(); });
  addButton(QStringLiteral("Hilfe"), [this] {
    if (showHelp_) showHelp_("Kalkulationsformular");
  });

  const int right = std::max(grid.at(kFirstCellColumn + 2 * kCellPitch, 0).x() + grid.inputWidth(characters),
                             grid.at(column, 0).x());
  setFixedSize(right + 12, grid.at(0, kButtonRow + 1).y() + 6);
  showCells();
  cell(1)->setFocus();
}

// Cuts the inputs off before the base destructors hide the window; a late editingFinished would
// reach members that no longer exist.
PriceCalculationWindow::~PriceCalculationWindow() {
  beginClosing();
  for (QLineEdit* edit : cells_) edit->disconnect(this);
}

QPushButton* PriceCalculationWindow::button(const QString& caption) const {
  for (QPushButton* button : buttons_)
    if (button->text() == caption) return button;
  return nullptr;
}

// False means that the text cannot be stored or that the edit failed. A refused edit returns true:
// the cell shows the calculation's value again and gets the focus back.
bool PriceCalculationWindow::takeCell(int index) {
  QLineEdit* edit = cell(index);
  if (!edit->isModified()) return true;
  const auto text = storableInput(*edit, desktop_, PriceCalculation::cellName(index));
  if (!text) return false;
  PriceCalculation::EditResult result = PriceCalculation::EditResult::Unchanged;
  if (!guarded([&] { result = calculation_.edit(index, *text); })) return false;
  showCells();
  if (result == PriceCalculation::EditResult::Refused) edit->setFocus();
  return true;
}

// Begins at 1 because EK is never an input; the first cell that returns false ends the loop.
bool PriceCalculationWindow::takeCells() {
  for (int index = 1; index < PriceCalculation::kCells; ++index)
    if (!takeCell(index)) return false;
  return true;
}

// Clearing the modified flag makes takeCell pass over a cell until the user types in it; the
// cursor goes to the front so that a long value shows its beginning.
void PriceCalculationWindow::showCells() {
  showing_ = true;
  for (int index = 0; index < PriceCalculation::kCells; ++index) {
    cell(index)->setText(toQString(calculation_.cell(index)));
    cell(index)->setModified(false);
    cell(index)->setCursorPosition(0);
  }
  showing_ = false;
}

bool PriceCalculationWindow::run() {
  runModally();
  return taken_;
}

} // namespace bilvano
