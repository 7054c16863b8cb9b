#pragma once
// Our own writer of the Microsoft LZ install format ("SZDD"), for round trips through the
// expander: a token-by-token stream builder for exact cases, and a greedy compressor that
// finds real matches, including matches into the blank-filled start window and matches
// that run over the write position. Header-only so that the fuzz targets can use it too.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <random>
#include <string>
#include <string_view>

namespace bilvano::testing {

// The 14-byte header with the given declared length.
inline std::string szddHeader(std::uint32_t length, char method = 'A', char missing = '_') {
  std::string header = "SZDD\x88\xF0\x27\x33";
  header += method;
  header += missing;
  for (int shift = 0; shift < 32; shift += 8)
    header += static_cast<char>((length >> shift) & 0xFF);
  return header;
}

// Builds the LZSS body token by token, as the expander reads it.
class SzddStreamBuilder {
public:
  SzddStreamBuilder& literal(char byte) {
    startToken(true);
    body_ += byte;
    return *this;
  }
  SzddStreamBuilder& literals(std::string_view bytes) {
    for (const char c : bytes) literal(c);
    return *this;
  }
  // Copies `length` (3..18) bytes from absolute window position `position` (0..4095).
  SzddStreamBuilder& match(unsigned position, unsigned length) {
    if (position > 4095 || length < 3 || length > 18)
      throw std::invalid_argument("SZDD match out of range");
    startToken(false);
    body_ += static_cast<char>(position & 0xFF);
    body_ += static_cast<char>(((position >> 4) & 0xF0) | (length - 3));
    return *this;
  }
  const std::string& body() const { return body_; }
  // Header and body; the declared length is the caller's, so that it can lie.
  std::string stream(std::uint32_t declaredLength) const {
    return szddHeader(declaredLength) + body_;
  }

private:
  void startToken(bool isLiteral) {
    if (bitsUsed_ == 8) {
      body_ += '\0';
      controlIndex_ = body_.size() - 1;
      bitsUsed_ = 0;
    }
    if (isLiteral) body_[controlIndex_] = static_cast<char>(body_[controlIndex_] | 1 << bitsUsed_);
    ++bitsUsed_;
  }

  std::string body_;
  std::size_t controlIndex_ = 0;
  unsigned bitsUsed_ = 8;
};

// Greedy LZSS: at every position, the longest match (3..18 bytes) among the first candidates
// in the window, else a literal. The window is tracked exactly as the expander keeps it, so a candidate
// that runs into the bytes the match itself writes is judged by those bytes.
inline std::string szddCompress(std::string_view data) {
  constexpr std::size_t windowSize = 4096;
  constexpr std::size_t mask = windowSize - 1;
  std::array<unsigned char, windowSize> window;
  window.fill(' ');
  std::size_t write = windowSize - 16;
  SzddStreamBuilder builder;

  auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
  std::size_t at = 0;
  while (at < data.size()) {
    const std::size_t most = std::min<std::size_t>(18, data.size() - at);
    std::size_t bestLength = 0;
    std::size_t bestPosition = 0;
    auto consider = [&](std::size_t position) {
      std::size_t length = 0;
      while (length < most) {
        // Distance from the write position to the byte read: below `length` it is a byte
        // this match has already produced.
        const std::size_t ahead = (position + length - write) & mask;
        const unsigned char seen =
            ahead < length ? byteAt(at + ahead) : window[(position + length) & mask];
        if (seen != byteAt(at + length)) break;
        ++length;
      }
      if (length > bestLength) {
        bestLength = length;
        bestPosition = position;
      }
    };
    if (most >= 3) {
      // Positions whose first three bytes wrap the window end or run into the bytes the
      // match writes itself are not found by a plain search; try them directly.
      for (const std::size_t position : {windowSize - 2, windowSize - 1, (write - 2) & mask,
                                         (write - 1) & mask})
        consider(position);
      // Everywhere else the next three bytes stand in the window as they are now. Like any
      // practical LZ compressor it gives up after a number of candidates, which keeps long
      // repetitive inputs fast.
      const char needle[3] = {data[at], data[at + 1], data[at + 2]};
      const auto* base = window.data();
      const auto* from = base;
      for (int candidates = 0; bestLength < most && candidates < 64; ++candidates) {
        const auto rest = static_cast<std::size_t>(base + windowSize - from);
        const void* hit = ::memmem(from, rest, needle, sizeof needle);
        if (!hit) break;
        const auto* found = static_cast<const unsigned char*>(hit);
        consider(static_cast<std::size_t>(found - base));
        from = found + 1;
      }
    }
    const std::size_t taken = bestLength >= 3 ? bestLength : 1;
    if (taken == 1) builder.literal(data[at]);
    else builder.match(static_cast<unsigned>(bestPosition), static_cast<unsigned>(taken));
    for (std::size_t i = 0; i < taken; ++i) {
      window[write] = byteAt(at + i);
      write = (write + 1) & mask;
    }
    at += taken;
  }
  return builder.stream(static_cast<std::uint32_t>(data.size()));
}

// Incompressible bytes, the same for the same seed.
inline std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

} // namespace bilvano::testing
