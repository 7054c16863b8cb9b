// The bitmap reader on arbitrary bytes: it either refuses them with a reason, or gives a
// picture whose size matches its pixels and stays within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "forms/bitmap_reader.h"

using namespace bilvano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BitmapResult result = readBitmap(std::span<const std::uint8_t>(data, size));
  if (result.image) {
    const RgbImage& image = *result.image;
    if (result.error != BitmapError::None) std::abort();
    if (image.width <= 0 || image.height <= 0) std::abort();
    if (static_cast<std::int64_t>(image.width) * image.height > kBitmapMaxPixels) std::abort();
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
      std::abort();
    for (std::uint32_t pixel : image.pixels)
      if (pixel > 0xFFFFFF) std::abort();
  } else if (result.error == BitmapError::None) {
    std::abort();
  }
  return 0;
}
