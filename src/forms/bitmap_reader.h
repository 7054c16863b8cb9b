#pragma once
// Reads Windows device-independent bitmap files (".BMP") for {GRAFIK:} into an RgbImage:
// both header forms (12-byte core header, 40-byte info header and its longer successors),
// 1, 4, 8, 16, 24 and 32 bits per pixel, palettes, bottom-up and top-down rows,
// run-length compressed 4- and 8-bit pictures and bit-field masks. Pixel colours are
// taken unchanged.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/print_device.h"

namespace bilvano {

enum class BitmapError {
  None,
  Missing,       // the file does not exist or cannot be read
  TooLarge,      // more than kBitmapMaxPixels pixels or kBitmapMaxFileBytes bytes
  NotBitmap,     // no "BM", a header that does not fit, a format we do not know
  Truncated,     // the pixel data is shorter than the header says
};

// The biggest picture taken (4096 x 4096, or an A4 page scanned at 300 dpi) and file read.
inline constexpr std::int64_t kBitmapMaxPixels = std::int64_t{1} << 24;
inline constexpr std::int64_t kBitmapMaxFileBytes = std::int64_t{128} << 20;

struct BitmapResult {
  std::optional<RgbImage> image;
  BitmapError error = BitmapError::None;
};

BitmapResult readBitmap(std::span<const std::uint8_t> file);
BitmapResult readBitmapFile(const std::filesystem::path& path);

} // namespace bilvano
