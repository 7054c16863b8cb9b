#pragma once
// The charts as PNG files for bilvano-cli, drawn by the chart windows' own drawing on an
// image of the requested size, on the offscreen platform QtRenderTargets starts.
#include "stats/chart_pictures.h"

namespace bilvano {

class QtRenderTargets;

class QtChartPictures : public ChartPictures {
public:
  explicit QtChartPictures(QtRenderTargets& targets) : targets_(targets) {}
  std::string writeLineChart(const std::optional<LineData>& data, int width, int height,
                             const std::string& utf8Path) override;
  std::string writePieChart(const PieChart& chart, int width, int height, const std::string& utf8Path) override;

private:
  QtRenderTargets& targets_;
};

} // namespace bilvano
