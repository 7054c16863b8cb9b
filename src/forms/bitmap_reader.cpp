/*
 * Turns the bytes of a bitmap into rows of 0xRRGGBB pixels, top row first. readBitmapFile checks
 * the file and its size, reads it and passes the bytes to readBitmap, keeping the last good result
 * for the next call. readBitmap checks header, dimensions, format, palette and pixel range in that
 * order, and only then decodes, since the decoding loops for uncompressed rows index the bytes
 * without further checks. Run-length data goes through decodeRunLength into palette indices first,
 * while bit-field pixels go through one Channel per colour.
 */
#include "forms/bitmap_reader.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace bilvano {
namespace {

enum Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct Reader {
  std::span<const std::uint8_t> bytes;

  // Compares with the bytes left instead of adding offset and count, as that sum could wrap
  // around. With 100 bytes, offset 96 and count 8 the test is 8 <= 4, so it fails.
  bool has(std::size_t offset, std::size_t count) const {
    return offset <= bytes.size() && count <= bytes.size() - offset;
  }
  // Reads the low byte first and checks no range; callers ask has() for the whole header before
  // reading its fields.
  std::uint32_t u16(std::size_t at) const {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
  }
  std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
  // The low 16 bits as a signed number: the width and height the picture is drawn with.
  int i16(std::size_t at) const { return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(at))); }
};

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t maximum = 0;

  // Finds the lowest set bit of the mask and the largest value the channel can hold: 0x03E0 gives
  // shift 5 and maximum 31.
  explicit Channel(std::uint32_t m) : mask(m) {
    // A zero mask has no set bit for the loop to stop at. With maximum left at 0, value() returns
    // 0 for such a channel and does not divide by it.
    if (mask == 0) return;
    while (((mask >> shift) & 1U) == 0) ++shift;
    maximum = mask >> shift;
  }
  std::uint32_t value(std::uint32_t pixel) const {
    if (maximum == 0) return 0;
    // Held in 64 bits because a wide mask times 255 would overflow 32 bits. A 5-bit value of 16
    // becomes 16 * 255 / 31 = 131, and 31 becomes 255.
    const std::uint64_t v = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>(v * 255 / maximum);
  }
};

std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; }

BitmapResult failure(BitmapError error) { return {std::nullopt, error}; }

// Run-length compressed pixel data into palette indices (rows in file order). The
// unpainted pixels keep index 0; data that ends early leaves the rest unpainted.
void decodeRunLength(const Reader& in, std::size_t at, bool fourBit, int width, int height,
                     std::vector<std::uint8_t>& indices) {
  long long x = 0, y = 0;
  // A pixel outside the picture is dropped, but x still moves on, so a run that passes the right
  // edge does not spill into the next row.
  auto put = [&](std::uint8_t index) {
    if (x >= 0 && x < width && y >= 0 && y < height)
      indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = index;
    ++x;
  };
  while (in.has(at, 2) && y < height) {
    const std::uint8_t count = in.bytes[at];
    const std::uint8_t value = in.bytes[at + 1];
    at += 2;
    if (count > 0) {
      // A 4-bit run alternates between the two halves of its byte, high half first: count 5 with
      // value 0x3A paints 3, 10, 3, 10, 3.
      for (int i = 0; i < count; ++i)
        put(fourBit ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) { // end of line
      x = 0;
      ++y;
    } else if (value == 1) { // end of picture
      break;
    } else if (value == 2) { // move
      if (!in.has(at, 2)) break;
      // The skipped pixels keep index 0. The move counts from the current position, and a y beyond
      // the last row ends the loop.
      x += in.bytes[at];
      y += in.bytes[at + 1];
      at += 2;
    } else { // `value` pixels written out, padded to a 16-bit boundary
      // Five 4-bit pixels take (5 + 1) / 2 = 3 bytes and one byte of padding, so the next code
      // starts 4 bytes on; five 8-bit pixels take 5 + 1 = 6.
      const std::size_t dataBytes = fourBit ? (value + 1U) / 2U : value;
      for (int i = 0; i < value; ++i) {
        const std::size_t byteAt = at + (fourBit ? static_cast<std::size_t>(i / 2) : static_cast<std::size_t>(i));
        if (byteAt >= in.bytes.size()) break;
        const std::uint8_t b = in.bytes[byteAt];
        put(fourBit ? static_cast<std::uint8_t>(i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
      }
      at += dataBytes + (dataBytes & 1U);
    }
  }
}

} // namespace

BitmapResult readBitmap(std::span<const std::uint8_t> file) {
  const Reader in{file};
  if (!in.has(0, 18) || file[0] != 'B' || file[1] != 'M') return failure(BitmapError::NotBitmap);
  const std::size_t pixelsAt = in.u32(10);
  const std::size_t headerSize = in.u32(14);

  int width = 0, height = 0;
  std::uint32_t bitsPerPixel = 0, compression = Rgb, coloursUsed = 0;
  std::size_t paletteAt = 0, paletteEntry = 4;
  // Five bits per colour, used for uncompressed 16-bit pixels, which bring no masks of their own.
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (headerSize == 12) {
    if (!in.has(14, 12)) return failure(BitmapError::NotBitmap);
    width = in.i16(18);
    height = in.i16(20);
    bitsPerPixel = in.u16(24);
    paletteAt = 14 + 12;
    paletteEntry = 3;
  } else if (headerSize >= 40 && headerSize <= 0x10000) {
    if (!in.has(14, 40)) return failure(BitmapError::NotBitmap);
    width = in.i16(18);
    height = in.i16(22);
    bitsPerPixel = in.u16(28);
    compression = in.u32(30);
    coloursUsed = in.u32(46);
    paletteAt = 14 + headerSize;
    if (compression == BitFields) {
      // The masks follow a 40-byte header and are part of the longer ones.
      if (!in.has(54, 12)) return failure(BitmapError::Truncated);
      for (int i = 0; i < 3; ++i) masks[i] = in.u32(54 + 4 * static_cast<std::size_t>(i));
      // Here the masks lie between header and palette, which moves the palette from 54 to 66. In a
      // longer header they are already counted in headerSize.
      if (headerSize == 40) paletteAt += 12;
    }
  } else {
    return failure(BitmapError::NotBitmap);
  }

  // A negative height is valid and means that the file's first row is the top one. Both numbers
  // come from 16 bits, so std::abs cannot overflow.
  if (width <= 0 || height == 0) return failure(BitmapError::NotBitmap);
  const bool topDown = height < 0;
  height = std::abs(height);
  // Tested before the pixel buffers are allocated: 4096 x 4096 is exactly the limit and passes,
  // 5000 x 4000 is refused.
  if (static_cast<std::int64_t>(width) * height > kBitmapMaxPixels) return failure(BitmapError::TooLarge);

  const bool known =
      (compression == Rgb && (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 ||
                              bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32)) ||
      (compression == Rle8 && bitsPerPixel == 8) || (compression == Rle4 && bitsPerPixel == 4) ||
      (compression == BitFields && (bitsPerPixel == 16 || bitsPerPixel == 32));
  if (!known) return failure(BitmapError::NotBitmap);
  // Uncompressed 32-bit pixels hold one byte per colour; the fourth byte is masked out.
  if (compression == Rgb && bitsPerPixel == 32) {
    masks[0] = 0xFF0000;
    masks[1] = 0x00FF00;
    masks[2] = 0x0000FF;
  }

  std::vector<std::uint32_t> palette;
  if (bitsPerPixel <= 8) {
    // Starts from the full palette and shrinks to the colours declared and to the room before the
    // pixels. An 8-bit picture with its palette at 54 and its pixels at 118 has (118 - 54) / 4 =
    // 16 entries, not 256.
    std::size_t count = std::size_t{1} << bitsPerPixel;
    if (coloursUsed > 0 && coloursUsed < count) count = coloursUsed;
    // Writers that leave out unused entries still put the pixels right after the palette.
    if (pixelsAt >= paletteAt) count = std::min(count, (pixelsAt - paletteAt) / paletteEntry);
    if (!in.has(paletteAt, count * paletteEntry)) return failure(BitmapError::Truncated);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = paletteAt + i * paletteEntry;
      palette.push_back(rgb(file[at + 2], file[at + 1], file[at]));
    }
  }
  // An index beyond the palette gives black, so a shortened palette cannot be read past its end.
  auto colourOf = [&palette](std::uint32_t index) { return index < palette.size() ? palette[index] : 0U; };

  if (pixelsAt >= file.size()) return failure(BitmapError::Truncated);
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  RgbImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(w * h, 0);
  // Maps a row of the file to a row of the image: with h = 3 and bottom-up rows, file row 0 goes
  // to image row 2.
  auto row = [&](std::size_t fileRow) { return topDown ? fileRow : h - 1 - fileRow; };

  if (compression == Rle8 || compression == Rle4) {
    std::vector<std::uint8_t> indices(w * h, 0);
    decodeRunLength(in, pixelsAt, compression == Rle4, width, height, indices);
    for (std::size_t y = 0; y < h; ++y)
      for (std::size_t x = 0; x < w; ++x) image.pixels[row(y) * w + x] = colourOf(indices[y * w + x]);
    return {std::move(image), BitmapError::None};
  }

  const std::size_t rowBits = w * bitsPerPixel;
  // Rows are padded to whole 4-byte units. Ten pixels of 24 bits are 240 bits or 30 bytes, which
  // gives a stride of 32.
  const std::size_t stride = (rowBits + 31) / 32 * 4;
  // The last row's padding may be missing.
  if (!in.has(pixelsAt, stride * (h - 1) + (rowBits + 7) / 8)) return failure(BitmapError::Truncated);
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* p = file.data() + pixelsAt + y * stride;
    std::uint32_t* out = image.pixels.data() + row(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      switch (bitsPerPixel) {
      // The leftmost pixel sits in the highest bit: x = 0 shifts by 7, x = 7 by 0.
      case 1: out[x] = colourOf((p[x / 8] >> (7 - x % 8)) & 1U); break;
      case 4: out[x] = colourOf(x % 2 == 0 ? p[x / 2] >> 4 : p[x / 2] & 0x0FU); break;
      case 8: out[x] = colourOf(p[x]); break;
      case 16: {
        const std::uint32_t v = p[2 * x] | static_cast<std::uint32_t>(p[2 * x + 1]) << 8;
        out[x] = rgb(red.value(v), green.value(v), blue.value(v));
        break;
      }
      case 24: out[x] = rgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]); break;
      default: {
        const std::uint32_t v = p[4 * x] | static_cast<std::uint32_t>(p[4 * x + 1]) << 8 |
                                static_cast<std::uint32_t>(p[4 * x + 2]) << 16 |
                                static_cast<std::uint32_t>(p[4 * x + 3]) << 24;
        out[x] = rgb(red.value(v), green.value(v), blue.value(v));
        break;
      }
      }
    }
  }
  return {std::move(image), BitmapError::None};
}

namespace {

// The picture read last, kept while its file stays as it was: a logo on every page of a
// print of a thousand invoices is read and decoded once.
struct KeptPicture {
  std::filesystem::path path;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  BitmapResult result;
};
constexpr std::uintmax_t kKeptPictureBytes = 8u << 20;

} // namespace

// Path, size and modification time must all match for the kept result to be returned; otherwise
// the file is read again and its result may replace the kept one.
BitmapResult readBitmapFile(const std::filesystem::path& path) {
  static KeptPicture kept;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::is_regular_file(status)) return failure(BitmapError::Missing);
  const auto size = std::filesystem::file_size(path, error);
  if (error) return failure(BitmapError::Missing);
  if (size > static_cast<std::uintmax_t>(kBitmapMaxFileBytes)) return failure(BitmapError::TooLarge);
  const auto modified = std::filesystem::last_write_time(path, error);
  // The error tested here is that of last_write_time alone. When the time cannot be read, the
  // picture is neither taken from the kept one nor stored, but it is still decoded.
  if (!error && kept.result.image && kept.path == path && kept.size == size && kept.modified == modified)
    return kept.result;
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return failure(BitmapError::Missing);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Cut to what was really read, so that readBitmap does not take unread zero bytes for pixels.
  bytes.resize(static_cast<std::size_t>(stream.gcount()));
  BitmapResult result = readBitmap(bytes);
  // Failures are not kept, so the next call tries the file again; neither is a file that came out
  // shorter than its reported size.
  if (!error && result.image && size <= kKeptPictureBytes && bytes.size() == size)
    kept = {path, size, modified, result};
  return result;
}

} // namespace bilvano
