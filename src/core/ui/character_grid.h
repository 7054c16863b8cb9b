#pragma once
// Record forms are laid out on a character grid: a field sits at (column, row) and is as
// wide as the characters it takes. The grid's cell is the average character width of the
// window's font and one input line high, so a form keeps its proportions under any font.
#include <QFont>
#include <QPoint>
#include <QRect>

namespace bilvano {

class CharacterGrid {
public:
  // `margin`: pixels left free around the grid.
  explicit CharacterGrid(const QFont& font, int margin = 8);

  int columnWidth() const { return column_; }
  int rowHeight() const { return row_; }
  // The top-left corner of cell (column, row).
  QPoint at(int column, int row) const;
  // The width of an input for `characters` characters: one cell more than the characters,
  // since digits and capitals are wider than the average, and the frame's own margins.
  int inputWidth(int characters) const;
  // An input of `characters` characters at (column, row).
  QRect input(int column, int row, int characters) const;
  // Something `columns` cells wide at (column, row), one row high.
  QRect cells(int column, int row, int columns) const;

private:
  int column_;
  int row_;
  int margin_;
};

} // namespace bilvano
