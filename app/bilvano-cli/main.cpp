#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/memory_reuse.h"
#include "platform/qt/qt_render_targets.h"
#include "stats/ui/chart_png.h"

int main(int argc, char** argv) {
  bilvano::keepFreedMemoryForReuse();
  // PDF and PNG output draw through Qt; it starts only when a verb asks for them.
  bilvano::QtRenderTargets renderTargets;
  bilvano::QtChartPictures chartPictures(renderTargets);
  return bilvano::cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                           &renderTargets, &chartPictures);
}
