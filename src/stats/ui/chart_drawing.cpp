#include "stats/ui/chart_drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/number_format.h"
#include "base/numbers.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

const QColor kAxis(0, 0, 0);
const QColor kGrid(150, 150, 150);
const QColor kLine(0, 70, 170);
const QColor kDisk(120, 160, 210);
const QColor kSlice(230, 110, 40);

// Arial (or its metric twin) with a cell of `height` pixels and an average character width
// of `width` pixels. The average is that of Arial's lower-case letters and the blank,
// 0.441 of the em, as the fonts of the forms take it.
QFont arial(double height, double width) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(100);
  const QFontMetricsF probe(font);
  const double cellPerEm = (probe.ascent() + probe.descent()) / 100;
  const double em = std::max(1.0, height / cellPerEm);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  const double natural = 0.441 * em;
  font.setStretch(std::clamp(static_cast<int>(std::lround(100 * width / natural)), 1, 4000));
  return font;
}

// A line with an arrow head at its end.
void arrow(QPainter& painter, QPointF from, QPointF to, double head) {
  painter.drawLine(from, to);
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  const double spread = 0.4;
  const QPointF left(to.x() - head * std::cos(angle - spread), to.y() - head * std::sin(angle - spread));
  const QPointF right(to.x() - head * std::cos(angle + spread), to.y() - head * std::sin(angle + spread));
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(QPolygonF({to, left, right}));
  painter.setBrush(Qt::NoBrush);
}

QPen dotted() {
  QPen pen(kGrid, 1, Qt::DotLine);
  return pen;
}

// The point of an ellipse at `degrees`, counter-clockwise from three o'clock on screen.
QPointF onEllipse(QPointF centre, double rx, double ry, double degrees) {
  const double radians = degrees * std::numbers::pi / 180;
  return {centre.x() + rx * std::cos(radians), centre.y() - ry * std::sin(radians)};
}

// The part of the disk's side wall under the arc from `from` to `to` degrees: only the
// front half (180 ... 360 degrees) is seen.
void wall(QPainter& painter, QPointF centre, double rx, double ry, double depth, double from, double to,
          const QColor& colour) {
  const double a = std::max(from, 180.0);
  const double b = std::min(to, 360.0);
  if (b <= a) return;
  QPainterPath path;
  constexpr int kSteps = 64;
  for (int i = 0; i <= kSteps; ++i) {
    const QPointF point = onEllipse(centre, rx, ry, a + (b - a) * i / kSteps);
    i == 0 ? path.moveTo(point) : path.lineTo(point);
  }
  for (int i = kSteps; i >= 0; --i) path.lineTo(onEllipse(centre, rx, ry, a + (b - a) * i / kSteps) + QPointF(0, depth));
  path.closeSubpath();
  painter.setPen(QPen(colour.darker(160), 1));
  painter.setBrush(colour.darker(135));
  painter.drawPath(path);
}

} // namespace

void drawLineChart(QPainter& painter, const QSize& size, const std::optional<LineData>& data) {
  const double W = size.width();
  const double H = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, W, H), Qt::white);

  const double xL = 0.15 * W;
  const double xR = 0.9 * W;
  const double axisY = H - 0.1 * H;
  const double topY = H - 0.8 * H;
  const double head = std::max(4.0, H / 60);
  painter.setPen(QPen(kAxis, 1.5));
  arrow(painter, {xL, axisY}, {xR, axisY}, head);
  arrow(painter, {xL, axisY}, {xL, topY}, head);
  if (!data) return painter.restore();

  painter.setFont(arial(H / 25, W / 95));
  const QFontMetricsF metrics(painter.font());
  const double lineHeight = metrics.height();
  const int n = data->n;
  const int labels = static_cast<int>(data->labels.size());
  const double step = ((xR - xL) - xR / 40) / std::max(static_cast<double>(n), 0.01);

  // Period labels under the axis; alternate labels one line lower when they take two rows.
  for (int k = 0; k < labels; ++k) {
    const double x = xL + k * step * n / labels;
    const bool lower = data->m < 0 && k % 2 == 1;
    const double top = axisY + (lower ? lineHeight : 0.2 * lineHeight);
    if (k >= 1) {
      painter.setPen(dotted());
      painter.drawLine(QPointF(x, topY), QPointF(x, lower ? top : axisY));
    }
    const QString text = toQString(data->labels[static_cast<std::size_t>(k)]);
    painter.setPen(kAxis);
    painter.drawText(QRectF(x - 200, top, 400, lineHeight), Qt::AlignHCenter | Qt::AlignTop, text);
  }

  // Value labels beside the axis, the largest at the top.
  const int c = static_cast<int>(data->axis.size());
  const double spacing = (0.8 * H - 0.1 * H) / std::max(static_cast<double>(c), 0.01);
  double largest = 0.1;
  for (int i = 0; i < c; ++i) {
    const double value = numericValue(data->axis[static_cast<std::size_t>(i)]);
    largest = std::max(largest, value);
    const double y = axisY - (c - 1 - i) * spacing;
    if (i < c - 1) {
      painter.setPen(dotted());
      painter.drawLine(QPointF(xL + 3, y), QPointF(xR - xR / 40, y));
    }
    painter.setPen(kAxis);
    painter.drawText(QRectF(0, y - lineHeight / 2, xL - 5, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                     toQString(formatPlain(std::abs(value))));
  }

  // The values, joined by straight lines.
  QPolygonF line;
  const double scale = ((0.8 * H - 0.1 * H) - spacing) / largest;
  for (int i = 0; i < n && i < static_cast<int>(data->values.size()); ++i)
    line << QPointF(xL + i * step, axisY - data->values[static_cast<std::size_t>(i)] * scale);
  painter.setPen(QPen(kLine, std::max(2.0, H / 300), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(line);
  painter.setBrush(kLine);
  const double dot = std::max(2.0, H / 250);
  for (const QPointF& point : line) painter.drawEllipse(point, dot, dot);
  painter.restore();
}

void drawPieChart(QPainter& painter, const QSize& size, const PieChart& chart) {
  const double W = size.width();
  const double H = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, W, H), Qt::white);

  // The legend: each line centred, with its shadow one pixel up and left.
  painter.setFont(arial(H / 20, W / 70));
  const double lineHeight = QFontMetricsF(painter.font()).height();
  for (std::size_t row = 0; row < chart.legend.size(); ++row) {
    const QRectF place(0, (3 + static_cast<double>(row)) * lineHeight, W, lineHeight);
    const QString text = toQString(chart.legend[row]);
    painter.setPen(kGrid);
    painter.drawText(place.translated(-1, -1), Qt::AlignHCenter | Qt::AlignTop, text);
    painter.setPen(kAxis);
    painter.drawText(place, Qt::AlignHCenter | Qt::AlignTop, text);
  }

  // The disk with its side wall, the slice from angle 0 counter-clockwise.
  const QPointF centre(W / 2, 0.1 * H + 0.5 * H);
  const double rx = W / 3;
  const double ry = H / 3;
  const double depth = 0.1 * H;
  const double slice = std::clamp(chart.degrees, 0.0, 360.0);
  wall(painter, centre, rx, ry, depth, 0, slice, kSlice);
  wall(painter, centre, rx, ry, depth, slice, 360, kDisk);
  const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
  painter.setPen(QPen(kDisk.darker(160), 1));
  painter.setBrush(kDisk);
  if (slice < 360) painter.drawPie(box, static_cast<int>(std::lround(slice * 16)),
                                   static_cast<int>(std::lround((360 - slice) * 16)));
  painter.setPen(QPen(kSlice.darker(160), 1));
  painter.setBrush(kSlice);
  if (slice >= 360) painter.drawEllipse(box);
  else painter.drawPie(box, 0, static_cast<int>(std::lround(slice * 16)));
  painter.restore();
}

} // namespace bilvano
