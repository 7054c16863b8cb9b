/*
 * Creates the buttons of a record window on its sheet and places them by the character grid. Text
 * buttons all pass through add, picture buttons through addPictures; a click hands the button's
 * number to the run callback. The sheet is the Qt parent and deletes the buttons, while this
 * object keeps plain pointers for lookup. The click handlers use this object, so it must live as
 * long as the buttons can be clicked.
 */
#include "core/ui/record_window_buttons.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

#include "core/ui/picture_button.h"

namespace bilvano {

RecordWindowButtons::RecordWindowButtons(QWidget* sheet, const CharacterGrid& grid, std::function<void(int)> run)
    : sheet_(sheet), grid_(grid), run_(std::move(run)) {}

QPushButton* RecordWindowButtons::add(const QString& text, const QPoint& at, int number) {
  auto* button = new QPushButton(text, sheet_);
  // Enter in a dialog must not trigger the button, and a click must leave the focus in the current
  // field.
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::NoFocus);
  // At least three columns wide: with 8-pixel columns, a 40-pixel text gives max(54, 24) = 54.
  const int width = std::max(QFontMetrics(sheet_->font()).horizontalAdvance(text) + 14, 3 * grid_.columnWidth());
  button->setGeometry(QRect(at, QSize(width, grid_.rowHeight() - 2)));
  // A negative number leaves the button enabled but unconnected; the caller can connect the
  // returned button itself.
  if (number >= 0) QObject::connect(button, &QPushButton::clicked, sheet_, [this, number] { run_(number); });
  buttons_.push_back(button);
  return button;
}

void RecordWindowButtons::addPictures(std::span<const Picture> pictures, const Pictures& images) {
  int x = grid_.at(2, 0).x();
  for (const Picture& picture : pictures) {
    auto* button = new PictureButton(images, picture.name, QString::fromUtf8(picture.tip), sheet_);
    button->setObjectName(QString::fromLatin1(picture.name));
    button->move(x, grid_.at(0, 0).y());
    x += button->width() + 4;
    // Unlike in add, a negative number here disables the button.
    if (picture.number >= 0)
      QObject::connect(button, &PictureButton::clicked, sheet_, [this, number = picture.number] { run_(number); });
    else button->setEnabled(false);
    pictures_.push_back(button);
  }
}

void RecordWindowButtons::addNavigation(std::span<const Step> steps, int column) {
  for (const Step& step : steps) {
    QPushButton* button = add(QString::fromLatin1(step.text), grid_.at(column, 0) + QPoint(0, 8), step.number);
    button->setFixedWidth(grid_.columnWidth() * 4);
    column += 4;
  }
}

QPushButton* RecordWindowButtons::addToRow(const QString& text, int row, int number) {
  QPushButton* button = add(text, grid_.at(rowColumn_, row), number);
  // Whole columns plus two: a 54-pixel button on 8-pixel columns advances 6 + 2 = 8 columns. The
  // position carries over between calls, whichever row is given.
  rowColumn_ += button->width() / grid_.columnWidth() + 2;
  return button;
}

QPushButton* RecordWindowButtons::find(const QString& caption) const {
  // With equal captions the button added first is found.
  for (QPushButton* button : buttons_)
    if (button->text() == caption) return button;
  return nullptr;
}

PictureButton* RecordWindowButtons::picture(const char* name) const {
  for (PictureButton* button : pictures_)
    if (button->objectName() == QLatin1String(name)) return button;
  return nullptr;
}

} // namespace bilvano
