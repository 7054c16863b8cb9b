/*
 * Measures the font once in the constructor; the placement methods only multiply and add, so
 * another font needs a new grid.
 */
#include "core/ui/character_grid.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace bilvano {

CharacterGrid::CharacterGrid(const QFont& font, int margin) : margin_(margin) {
  const QFontMetrics metrics(font);
  column_ = metrics.averageCharWidth();
  // A row must hold a framed input with a little air between neighbouring rows.
  QLineEdit probe;
  probe.setFont(font);
  row_ = std::max(probe.sizeHint().height(), metrics.height()) + 4;
}

QPoint CharacterGrid::at(int column, int row) const {
  return {margin_ + column * column_, margin_ + row * row_};
}

// With 7-pixel columns, 10 characters give 11 * 7 + 8 = 85 pixels.
int CharacterGrid::inputWidth(int characters) const { return (characters + 1) * column_ + 8; }

QRect CharacterGrid::input(int column, int row, int characters) const {
  // Takes off the 4 pixels the constructor added, leaving them as the gap between rows.
  return {at(column, row), QSize(inputWidth(characters), row_ - 4)};
}

QRect CharacterGrid::cells(int column, int row, int columns) const {
  return {at(column, row), QSize(columns * column_, row_ - 4)};
}

} // namespace bilvano
