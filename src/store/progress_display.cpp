/*
 * Turns progress reports into a ratio and decides when a redraw is due; percentText formats the
 * ratio left by the last update.
 */
#include "store/progress_display.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"

namespace bilvano {

std::string ProgressDisplay::countLine(double done, double total) {
  if (total < 0) return {};
  return formatPlain(std::trunc(done)) + " von " + formatPlain(std::trunc(total));
}

bool ProgressDisplay::update(double done, double total, std::uint32_t ticks) {
  // A negative total still drives the bar: 5 of -20 gives 0.25.
  ratio_ = total == 0 ? 0 : done / std::fabs(total);
  const int percent = static_cast<int>(std::clamp(ratio_ * 100, -1e9, 1e9));
  // Unsigned subtraction keeps the interval right when the tick counter wraps round to 0.
  if (percent <= drawnPercent_ && ticks - drawnAt_ <= 1000) return false;
  drawnPercent_ = percent;
  drawnAt_ = ticks;
  return true;
}

std::string ProgressDisplay::percentText() const {
  const double percent = std::clamp(std::round(ratio_ * 100 * 100) / 100, 0.0, 100.0);
  return formatNumber(percent, 6, 2) + "%";
}

} // namespace bilvano
