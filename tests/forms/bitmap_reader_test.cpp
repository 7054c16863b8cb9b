/*
 * Checks the bitmap reader against files built in memory, so that each byte of a case is known.
 * BitmapFile holds the header fields, palette and raw pixel data, bytes() lays them out as a file,
 * and pixelsOf() reads that file back as 0xRRGGBB values, top row first. Most tests change one
 * BitmapFile step by step, so a field keeps its value until it is set again, and moving a step can
 * change the later ones. Broken files are made by altering a good one and are checked for their
 * error code.
 */
#include "forms/bitmap_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/temp_dir.h"

namespace bilvano {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, so 0x1234 becomes 34 12. The bytes must already exist, because the
// function overwrites and does not extend.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// A bitmap file as a writer would make it: file header, info header (40 bytes) or core
// header (12 bytes), palette (0xRRGGBB entries), then the pixel data as given.
struct BitmapFile {
  // 12 selects the core header layout in bytes(); other values get the 40-byte layout.
  int headerSize = 40;
  std::int32_t width = 0;
  // Negative for pictures whose rows are stored from the top down.
  std::int32_t height = 0;
  int bitsPerPixel = 24;
  std::uint32_t compression = 0;
  // Written as given and not derived from the palette, so a test can leave it at 0 while a palette
  // is present. A core header has no room for it or for the compression.
  std::uint32_t coloursUsed = 0;
  std::vector<std::uint32_t> palette;
  std::vector<std::uint32_t> masks; // written after a 40-byte header
  Bytes pixels;

  Bytes bytes() const {
    // Core header palettes have 3 bytes per colour; the others have a fourth byte, which stays 0.
    const std::size_t entry = headerSize == 12 ? 3 : 4;
    // The pixels follow the file header (14 bytes), info header, masks and palette without a gap.
    // With a 40-byte header and three masks that is 14 + 40 + 12 = 66.
    const std::size_t pixelsAt = 14 + headerSize + masks.size() * 4 + palette.size() * entry;
    // Zero filling covers the fields that are not set below, such as the reserved ones and the
    // resolution.
    Bytes b(pixelsAt, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(pixelsAt + pixels.size()));
    put32(b, 10, static_cast<std::uint32_t>(pixelsAt));
    put32(b, 14, static_cast<std::uint32_t>(headerSize));
    if (headerSize == 12) {
      // The core header keeps width and height in 16 bits each, which puts the later fields at
      // other offsets than in the 40-byte header.
      put16(b, 18, static_cast<std::uint32_t>(width) & 0xFFFF);
      put16(b, 20, static_cast<std::uint32_t>(height) & 0xFFFF);
      put16(b, 22, 1);
      put16(b, 24, static_cast<std::uint32_t>(bitsPerPixel));
    } else {
      put32(b, 18, static_cast<std::uint32_t>(width));
      put32(b, 22, static_cast<std::uint32_t>(height));
      put16(b, 26, 1);
      put16(b, 28, static_cast<std::uint32_t>(bitsPerPixel));
      put32(b, 30, compression);
      put32(b, 34, static_cast<std::uint32_t>(pixels.size()));
      put32(b, 46, coloursUsed);
    }
    std::size_t at = 14 + headerSize;
    // The order matters: masks first, then the palette, both from the same running offset.
    for (auto m : masks) put32(b, at, m), at += 4;
    for (auto c : palette) {
      b[at] = static_cast<std::uint8_t>(c);
      b[at + 1] = static_cast<std::uint8_t>(c >> 8);
      b[at + 2] = static_cast<std::uint8_t>(c >> 16);
      at += entry;
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
  }
};

// Returns an empty list when there is no image, so that the caller's comparison fails instead of
// the test reading a missing value.
std::vector<std::uint32_t> pixelsOf(const Bytes& file) {
  const auto result = readBitmap(file);
  EXPECT_EQ(result.error, BitmapError::None);
  if (!result.image) return {};
  return result.image->pixels;
}

// The same 0xRRGGBB form serves as palette entry and as expected pixel. O has three different
// channel values, so a mix-up of channels shows.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000, O = 0x804020;

TEST(BitmapReader, TrueColourRowsComeBottomUpOrTopDown) {
  BitmapFile f;
  f.width = 3;
  f.height = 2;
  // Bottom row first (white, black, brown), each row padded to 4 bytes; pixels are B, G, R.
  f.pixels = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x20, 0x40, 0x80, 0, 0, 0,
              0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0};
  const auto result = readBitmap(f.bytes());
  ASSERT_TRUE(result.image);
  EXPECT_EQ(result.image->width, 3);
  EXPECT_EQ(result.image->height, 2);
  // Three pixels take 9 bytes and 3 of padding. The second stored row is the upper one and
  // therefore comes first here.
  EXPECT_EQ(result.image->pixels, (std::vector<std::uint32_t>{R, G, B, W, K, O}));

  f.height = -2; // the same bytes as top-down rows
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{W, K, O, R, G, B}));

  f.height = 2;
  f.pixels.resize(f.pixels.size() - 3); // the last row's padding may be missing
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{R, G, B, W, K, O}));
}

TEST(BitmapReader, ThirtyTwoAndSixteenBitsWithAndWithoutMasks) {
  BitmapFile f;
  f.width = 2;
  f.height = 1;
  f.bitsPerPixel = 32;
  // Four bytes per pixel in the order blue, green, red, unused: 20 40 80 00 gives 0x804020.
  f.pixels = {0x20, 0x40, 0x80, 0, 0xFF, 0, 0, 0};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{O, B}));

  f.bitsPerPixel = 16; // 5-5-5: pure red, pure green
  // Low byte first: 0x7C00 sets the five red bits and 0x03E0 the five green ones; a full 31 must
  // become 255.
  f.pixels = {0x00, 0x7C, 0xE0, 0x03};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{R, G}));

  f.compression = 3; // bit fields 5-6-5: pure green, pure blue
  // The masks decide the result: read as 5-5-5, 0x07E0 would be full green with a trace of red.
  f.masks = {0xF800, 0x07E0, 0x001F};
  f.pixels = {0xE0, 0x07, 0x1F, 0x00};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{G, B}));
}

TEST(BitmapReader, PalettePictures) {
  BitmapFile f;
  f.width = 5;
  f.height = 2;
  f.bitsPerPixel = 8;
  f.coloursUsed = 3;
  f.palette = {R, G, B};
  // Index 7 lies outside the palette and gives black.
  f.pixels = {2, 2, 2, 2, 2, 0, 0, 0, 0, 1, 2, 7, 0, 0, 0, 0};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{R, G, B, K, R, B, B, B, B, B}));

  f.bitsPerPixel = 4;
  f.coloursUsed = 0;
  f.palette = {K, W, R};
  // The high half of a byte is the left pixel: 12 01 20 gives 1, 2, 0, 1, 2 and one unused half.
  // Three bytes per row are padded to 4.
  f.pixels = {0x12, 0x01, 0x20, 0, 0x00, 0x00, 0x10, 0};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{K, K, K, K, W, W, R, K, W, R}));

  f.bitsPerPixel = 1;
  f.palette = {K, W};
  // The highest bit is the leftmost pixel, and the last three bits of the first byte are beyond
  // the width of 5.
  f.pixels = {0b10101000, 0, 0, 0, 0b01010000, 0, 0, 0};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{K, W, K, W, K, W, K, W, K, W}));
}

TEST(BitmapReader, CoreHeaderWithThreeByteColours) {
  BitmapFile f;
  f.headerSize = 12;
  f.width = 2;
  f.height = 2;
  f.bitsPerPixel = 8;
  f.palette = {R, G, B, W};
  f.pixels = {3, 2, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{R, G, W, B}));

  f.bitsPerPixel = 24;
  // Without a palette the pixels start right after the header, at 14 + 12 = 26.
  f.palette.clear();
  f.pixels = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
  f.height = 1;
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{R, G}));
}

TEST(BitmapReader, OnlyTheLowSixteenBitsOfTheSizeCount) {
  BitmapFile f;
  f.width = 0x10002; // drawn 2 pixels wide
  f.height = 1;
  // Data for a single row of 2 pixels; a reader that took the full width of 65538 would run out of
  // bytes.
  f.pixels = {0, 0, 0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{R, B}));
}

TEST(BitmapReader, RunLengthEightAndFourBits) {
  BitmapFile f;
  f.width = 4;
  f.height = 3;
  f.bitsPerPixel = 8;
  f.compression = 1;
  f.palette = {K, R, G, B};
  // A pair is a count and a palette index; a count of 0 introduces a command. The rows are filled
  // from the bottom, so the expected list shows them in reverse order.
  f.pixels = {
      4, 1, 0, 0,          // bottom row: 4 x red, end of line
      0, 3, 2, 3, 1, 0,    // 3 pixels written out (padded to even), then 1 left black
      0, 0,                // end of line
      0, 2, 2, 0,          // move 2 right
      2, 3,                // 2 x blue
      0, 1};               // end of picture
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{K, K, B, B, G, B, R, K, R, R, R, R}));

  f.bitsPerPixel = 4;
  f.compression = 2;
  f.height = 1;
  f.pixels = {3, 0x12, 0, 1}; // 3 pixels alternating 1, 2, 1
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{R, G, R, K}));

  // Data that ends early leaves the rest black.
  f.pixels = {2, 0x33};
  EXPECT_EQ(pixelsOf(f.bytes()), (std::vector<std::uint32_t>{B, B, K, K}));
}

TEST(BitmapReader, RefusesWhatIsNoBitmapOrLies) {
  BitmapFile good;
  good.width = 2;
  good.height = 2;
  // Two rows of 6 bytes, each padded to 8. This file must be readable, or the cases derived from
  // it would prove nothing.
  good.pixels = Bytes(16, 0x7F);
  ASSERT_EQ(readBitmap(good.bytes()).error, BitmapError::None);

  struct Case {
    const char* what;
    Bytes file;
    BitmapError expected;
  };
  std::vector<Case> cases;
  // Applies one change to a fresh copy of the good file, so the cases do not influence each other.
  auto variant = [&](const char* what, BitmapError expected, auto change) {
    BitmapFile f = good;
    change(f);
    cases.push_back({what, f.bytes(), expected});
  };
  cases.push_back({"empty", {}, BitmapError::NotBitmap});
  cases.push_back({"text", Bytes{'H', 'a', 'l', 'l', 'o'}, BitmapError::NotBitmap});
  Bytes noMagic = good.bytes();
  noMagic[0] = 'P';
  cases.push_back({"no BM", noMagic, BitmapError::NotBitmap});
  Bytes header20 = good.bytes();
  put32(header20, 14, 20);
  cases.push_back({"header size 20", header20, BitmapError::NotBitmap});
  variant("width 0", BitmapError::NotBitmap, [](BitmapFile& f) { f.width = 0; });
  variant("negative width", BitmapError::NotBitmap, [](BitmapFile& f) { f.width = -2; });
  variant("height 0", BitmapError::NotBitmap, [](BitmapFile& f) { f.height = 0; });
  variant("3 bits", BitmapError::NotBitmap, [](BitmapFile& f) { f.bitsPerPixel = 3; });
  variant("JPEG inside", BitmapError::NotBitmap, [](BitmapFile& f) { f.compression = 4; });
  variant("RLE8 with 24 bits", BitmapError::NotBitmap, [](BitmapFile& f) { f.compression = 1; });
  // The last row needs 6 bytes and its padding may be missing, so 14 bytes would do and 13 are too
  // few.
  variant("one byte short", BitmapError::Truncated, [](BitmapFile& f) { f.pixels.resize(8 + 5); });
  variant("no pixels", BitmapError::Truncated, [](BitmapFile& f) { f.pixels.clear(); });
  // The file has 16 pixel bytes as before, yet the answer is TooLarge and not Truncated: the
  // claimed size counts ahead of the missing data.
  variant("30000 x 30000 claimed", BitmapError::TooLarge, [](BitmapFile& f) { f.width = f.height = 30000; });
  BitmapFile paletted = good;
  paletted.bitsPerPixel = 8;
  paletted.palette = std::vector<std::uint32_t>(256, 0);
  Bytes paletteCut = paletted.bytes();
  // Cuts within the palette, which would need 256 * 4 = 1024 bytes.
  paletteCut.resize(14 + 40 + 100);
  cases.push_back({"palette cut", paletteCut, BitmapError::Truncated});
  Bytes farOffset = good.bytes();
  put32(farOffset, 10, 0x7FFFFFFF);
  cases.push_back({"pixel offset beyond the file", farOffset, BitmapError::Truncated});
  Bytes hugeHeader = good.bytes();
  // As a signed 32-bit number this size would be -16, so it must not pass as a small header.
  put32(hugeHeader, 14, 0xFFFFFFF0);
  cases.push_back({"huge header size", hugeHeader, BitmapError::NotBitmap});
  Bytes cut = good.bytes();
  cut.resize(30);
  cases.push_back({"header cut", cut, BitmapError::NotBitmap});

  for (const auto& c : cases) {
    const auto result = readBitmap(c.file);
    EXPECT_FALSE(result.image) << c.what;
    EXPECT_EQ(result.error, c.expected) << c.what;
  }
}

TEST(BitmapReader, ReadsFilesAndReportsMissingOnes) {
  testing::TempDir dir;
  BitmapFile f;
  f.width = 1;
  f.height = 1;
  f.pixels = {0xFF, 0, 0, 0};
  const Bytes bytes = f.bytes();
  testing::writeFile(dir / "logo.bmp", std::string(bytes.begin(), bytes.end()));
  const auto result = readBitmapFile(dir / "logo.bmp");
  ASSERT_TRUE(result.image);
  EXPECT_EQ(result.image->pixels, std::vector<std::uint32_t>{B});
  EXPECT_EQ(readBitmapFile(dir / "fehlt.bmp").error, BitmapError::Missing);
  // A path that names a directory counts as missing too.
  EXPECT_EQ(readBitmapFile(dir.path()).error, BitmapError::Missing);
}

} // namespace
} // namespace bilvano
