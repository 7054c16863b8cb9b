#pragma once
// The buttons of the record windows, laid out alike on the character grid: text buttons
// as wide as their captions that take no focus (they are reached by their access keys,
// so Tab runs through the fields only), the picture buttons along the top and the
// navigation buttons beside them, and the row of the window's own buttons at the bottom.
#include <QPoint>
#include <QString>

#include <functional>
#include <span>
#include <vector>

#include "core/ui/character_grid.h"

class QPushButton;
class QWidget;

namespace bilvano {

class PictureButton;
class Pictures;

class RecordWindowButtons {
public:
  struct Picture {
    const char* name; // the picture ("Such"), also the button's object name
    const char* tip;  // UTF-8, shown while the mouse rests on it
    int number;       // the command it runs; negative: greyed, its part is not built yet
  };
  struct Step {
    const char* text; // "|<<", "<", ...
    int number;
  };

  // Buttons on `sheet`; a click runs `run(number)`.
  RecordWindowButtons(QWidget* sheet, const CharacterGrid& grid, std::function<void(int number)> run);

  // A text button at `at`, as wide as its caption and at least three cells, one row high;
  // a click runs `number` unless it is negative.
  QPushButton* add(const QString& text, const QPoint& at, int number);
  // The picture buttons side by side from column 2 of the top row.
  void addPictures(std::span<const Picture> pictures, const Pictures& images);
  // The navigation buttons, four cells each, from `column` on the top row.
  void addNavigation(std::span<const Step> steps, int column);
  // The next button of the row along the bottom, on grid row `row`, two cells after the one
  // before (the first at column 2).
  QPushButton* addToRow(const QString& text, int row, int number);

  // The text button with this caption, the picture button of this name; nullptr when
  // there is none.
  QPushButton* find(const QString& caption) const;
  PictureButton* picture(const char* name) const;

private:
  QWidget* sheet_;
  const CharacterGrid& grid_;
  std::function<void(int)> run_;
  std::vector<QPushButton*> buttons_;
  std::vector<PictureButton*> pictures_;
  int rowColumn_ = 2;
};

} // namespace bilvano
