/*
 * Turns a colour index into a 0xRRGGBB value from a fixed table.
 */
#include "platform/print_device.h"

#include <array>

namespace bilvano {

std::uint32_t paletteColour(int colourIndex) {
  static constexpr std::array<std::uint32_t, 16> kPalette = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // An index outside 0 to 15, such as -1 or 16, gives entry 0, black.
  if (colourIndex < 0 || colourIndex >= static_cast<int>(kPalette.size())) return kPalette[0];
  return kPalette[static_cast<std::size_t>(colourIndex)];
}

} // namespace bilvano
