/*
 * Plain arithmetic on the sizes passed in; nothing is kept between calls.
 */
#include "core/status_line.h"

#include <algorithm>

namespace bilvano {

namespace {
constexpr int kSideInset = 6;
constexpr int kTopAboveBottom = 27;
constexpr int kBottomAboveBottom = 6;
} // namespace

StatusBox statusBox(int clientWidth, int clientHeight) {
  StatusBox box;
  box.left = kSideInset;
  // A client height of 600 gives top 573 and height 21, ending at 594.
  box.top = clientHeight - kTopAboveBottom;
  box.width = std::max(clientWidth - 2 * kSideInset, 0);
  box.height = kTopAboveBottom - kBottomAboveBottom;
  return box;
}

int mainFontCharacterWidth(int screenWidth) { return std::max(screenWidth / 80, 1); }

} // namespace bilvano
