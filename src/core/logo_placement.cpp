/*
 * Computes the logo's rectangle, shrinking it by height first and by width second, then centring
 * it.
 */
#include "core/logo_placement.h"

#include <algorithm>
#include <cstdint>

namespace bilvano {
namespace {

// size * numerator / denominator, rounded down, at least 1.
int scaled(int size, int numerator, int denominator) {
  // The product is formed in 64 bits, since two int sizes can overflow an int before the division.
  const std::int64_t exact = static_cast<std::int64_t>(size) * numerator / denominator;
  return static_cast<int>(std::max<std::int64_t>(exact, 1));
}

} // namespace

std::optional<LogoRect> placeLogo(int logoWidth, int logoHeight, int clientWidth,
                                  int clientHeight) {
  if (logoWidth <= 0 || logoHeight <= 0 || clientWidth <= 0) return std::nullopt;
  const int freeHeight = std::max(clientHeight - kLogoReservedHeight, 0);
  int width = logoWidth;
  int height = logoHeight;
  if (width > clientWidth || height > freeHeight) {
    if (clientHeight - kLogoReservedHeight <= 0) return std::nullopt;
    // An 800 x 600 logo in a 640 x 480 client area has 380 free: the width becomes 800 * 380 / 600
    // = 506, x is 320 - 253 = 67, and y rises from 50 to the limit 70.
    if (height > freeHeight) {
      width = scaled(width, std::max(freeHeight, 1), std::max(height, 1));
      height = std::max(freeHeight, 1);
    }
    if (width > clientWidth) {
      height = scaled(height, clientWidth, std::max(width, 1));
      width = clientWidth;
    }
  }
  const int x = clientWidth / 2 - width / 2;
  const int y = std::max(clientHeight / 2 - height / 2, kLogoTopLimit);
  return LogoRect{x, y, width, height};
}

} // namespace bilvano
