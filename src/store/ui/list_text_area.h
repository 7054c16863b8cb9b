#pragma once
// The text of a list window: the header, the rule and one line per list line from the
// first line on screen on, in a fixed-pitch font so the columns stand under their
// headings; the highlighted line in the highlight colours, lines past the end blank.
// Each paint reads only the records of the lines it draws.
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>

#include "store/list_cursor.h"
#include "store/list_lines.h"

namespace bilvano {

class ListView;

class ListTextArea : public QWidget {
public:
  ListTextArea(const ListView& view, const ListCursor& cursor, QWidget* parent);

  void setMode(ListMode mode);
  // The first character shown of every line (the horizontal scroll bar).
  void setFirstColumn(int column);

  // How many list lines fit below the header and the rule: the page the highlight is
  // kept within. At least 1, so a tiny window still shows the highlight.
  std::int64_t rows() const;

  // The text screen row `row` shows (0 the header, 1 the rule, then the list lines), as
  // it is drawn: shifted by the horizontal scroll bar.
  QString shownText(int row) const;

  // The 1-based list line drawn at `y`; 0 for the header, the rule and blank lines.
  std::int64_t lineAt(int y) const;

  std::function<void(std::int64_t line)> lineClicked;
  std::function<void(std::int64_t line)> lineDoubleClicked;
  std::function<void(std::int64_t lines)> wheelScrolled;
  // Reading a record failed while drawing. The paint cannot throw through the event
  // loop, so the window is told and ends itself.
  std::function<void(std::exception_ptr)> failed;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  int rowHeight() const;
  int margin() const;
  void paintRows(QPainter& painter);

  const ListView& view_;
  const ListCursor& cursor_;
  ListMode mode_ = ListMode::Fixed;
  int firstColumn_ = 0;
  int wheelRest_ = 0;
};

// The list windows' font: Courier New, for which Liberation Mono stands in.
QFont listFont();

} // namespace bilvano
