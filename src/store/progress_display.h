#pragma once
// What the work-progress window shows and when it redraws: the line "done von total",
// the bar and the percentage. The bar and percentage are redrawn only when the whole
// percentage has grown or a second has passed, so long runs do not spend their time
// drawing.
#include <cstdint>
#include <string>

namespace bilvano {

class ProgressDisplay {
public:
  // "12 von 250"; empty when the caller asked for the bar alone (a negative total).
  static std::string countLine(double done, double total);

  // Takes a new progress report at `ticks` (milliseconds); true when the bar and the
  // percentage are to be redrawn.
  bool update(double done, double total, std::uint32_t ticks);

  double ratio() const { return ratio_; }      // 0..1 for the bar
  std::string percentText() const;             // " 12.50%", within 0..100

  void reset() { *this = ProgressDisplay(); }

private:
  double ratio_ = 0;
  int drawnPercent_ = 0;
  std::uint32_t drawnAt_ = 0;
};

} // namespace bilvano
