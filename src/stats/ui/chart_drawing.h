#pragma once
// The drawing of the charts, one function per chart for the chart windows and for the
// pictures bilvano-cli writes: the same coordinates, fonts and colours on every device.
#include <optional>

#include "stats/line_chart.h"
#include "stats/pie_chart.h"

class QPainter;
class QSize;

namespace bilvano {

// The line chart on a client area of `size`: the axes with arrow heads, and with data the
// period labels, the value labels, the dotted grid and the line through the values.
void drawLineChart(QPainter& painter, const QSize& size, const std::optional<LineData>& data);

// The pie: the two legend lines above a disk with a side wall, the slice from angle 0.
void drawPieChart(QPainter& painter, const QSize& size, const PieChart& chart);

} // namespace bilvano
