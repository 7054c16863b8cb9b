/*
 * Paints the visible part of a list and turns mouse positions back into list lines. Painting and
 * hit testing share one mapping from screen row to list line, based on the cursor's first line, so
 * a click reaches the line drawn there. The view and the cursor are held by const reference and
 * must outlive the widget. Clicks and wheel turns are only reported through the callbacks; whoever
 * moves the cursor in response must also request the repaint.
 */
#include "store/ui/list_text_area.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "platform/qt/qt_text.h"
#include "store/list_view.h"

namespace bilvano {
namespace {

constexpr int kHeaderRows = 2; // the header and the rule
constexpr int kWheelLinesPerNotch = 3;

} // namespace

QFont listFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  return font;
}

ListTextArea::ListTextArea(const ListView& view, const ListCursor& cursor, QWidget* parent)
    : QWidget(parent), view_(view), cursor_(cursor) {
  setFont(listFont());
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer erases the background with this attribute, so paintEvent() has to fill the whole
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setBackgroundRole(QPalette::Base);
}

void ListTextArea::setMode(ListMode mode) {
  mode_ = mode;
  update();
}

void ListTextArea::setFirstColumn(int column) {
  firstColumn_ = column;
  update();
}

// At least 1, because rows() and lineAt() divide by it.
int ListTextArea::rowHeight() const { return std::max(QFontMetrics(font()).lineSpacing(), 1); }

int ListTextArea::margin() const { return QFontMetrics(font()).averageCharWidth() / 2; }

// Counts whole rows only: a height of 200 with rows of 16 gives 12 - 2 = 10.
std::int64_t ListTextArea::rows() const { return std::max(height() / rowHeight() - kHeaderRows, 1); }

QString ListTextArea::shownText(int row) const {
  std::string text;
  if (row == 0) {
    text = view_.header(mode_);
  } else if (row == 1) {
    text = listRule();
  } else {
    const std::int64_t index = cursor_.top() + (row - kHeaderRows);
    if (row < 0 || index >= cursor_.count()) return QString();
    text = view_.line(index, mode_);
  }
  // Every Windows-1252 byte is one character, so the shift counts bytes of the line.
  return toQString(text).mid(firstColumn_);
}

std::int64_t ListTextArea::lineAt(int y) const {
  const int row = y / rowHeight();
  if (y < 0 || row < kHeaderRows) return 0;
  const std::int64_t index = cursor_.top() + (row - kHeaderRows);
  return index < cursor_.count() ? index + 1 : 0;
}

void ListTextArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  try {
    // If a record cannot be read, the rows above it are already drawn and the rest keep the plain
    // background.
    paintRows(painter);
  } catch (...) {
    if (failed) failed(std::current_exception());
  }
}

void ListTextArea::paintRows(QPainter& painter) {
  const QFontMetrics metrics(font());
  const int height = rowHeight();
  const int shownRows = this->height() / height + 1; // the last one may show in part
  for (int row = 0; row < shownRows; ++row) {
    const QRect band(0, row * height, width(), height);
    const std::int64_t line = lineAt(band.top());
    const bool highlighted = line != 0 && line == cursor_.highlight();
    if (highlighted) painter.fillRect(band, palette().highlight());
    painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    // drawText() takes the baseline, not the top edge, hence the added ascent.
    painter.drawText(margin(), band.top() + metrics.ascent(), shownText(row));
  }
}

void ListTextArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const std::int64_t line = lineAt(event->position().toPoint().y());
  if (line != 0 && lineClicked) lineClicked(line);
}

void ListTextArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  const std::int64_t line = lineAt(event->position().toPoint().y());
  if (line != 0 && lineDoubleClicked) lineDoubleClicked(line);
}

void ListTextArea::wheelEvent(QWheelEvent* event) {
  // A notch is 120; finer wheels and touch pads send parts of it, which add up.
  wheelRest_ += event->angleDelta().y();
  // Division truncates toward zero, so both directions add up alike: two turns of 80 give 0
  // notches, then 160 / 120 = 1 with 40 left over.
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  // A positive delta means scrolling up, towards smaller line numbers, so one such notch reports
  // -3.
  if (notches != 0 && wheelScrolled) wheelScrolled(-notches * kWheelLinesPerNotch);
  event->accept();
}

} // namespace bilvano
