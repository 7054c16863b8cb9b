#pragma once
// The charts as pictures, for programs without windows: bilvano-cli writes the line chart
// and the pies as PNG files drawn exactly as the chart windows draw them. The Qt
// implementation is stats/ui/chart_png.h; a program without it passes none.
#include <optional>
#include <string>

#include "stats/line_chart.h"
#include "stats/pie_chart.h"

namespace bilvano {

class ChartPictures {
public:
  virtual ~ChartPictures() = default;
  // Draws the chart on a client area of width x height pixels and writes it as a PNG file
  // at `utf8Path`. Empty when written, otherwise why not (German, UTF-8). A line chart
  // without data shows its axes only.
  virtual std::string writeLineChart(const std::optional<LineData>& data, int width, int height,
                                     const std::string& utf8Path) = 0;
  virtual std::string writePieChart(const PieChart& chart, int width, int height, const std::string& utf8Path) = 0;
};

} // namespace bilvano
