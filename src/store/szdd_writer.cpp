#include "store/szdd_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "store/szdd.h"

namespace bilvano::szdd {

std::string header(std::uint32_t length, char method, char missingNameCharacter) {
  std::string bytes = "SZDD\x88\xF0\x27\x33";
  bytes += method;
  bytes += missingNameCharacter;
  for (int shift = 0; shift < 32; shift += 8)
    bytes += static_cast<char>((length >> shift) & 0xFF);
  return bytes;
}

StreamBuilder& StreamBuilder::literal(char byte) {
  startToken(true);
  body_ += byte;
  return *this;
}

StreamBuilder& StreamBuilder::literals(std::string_view bytes) {
  for (const char c : bytes) literal(c);
  return *this;
}

StreamBuilder& StreamBuilder::match(unsigned position, unsigned length) {
  if (position > 4095 || length < 3 || length > 18)
    throw std::invalid_argument("SZDD match out of range");
  startToken(false);
  body_ += static_cast<char>(position & 0xFF);
  body_ += static_cast<char>(((position >> 4) & 0xF0) | (length - 3));
  return *this;
}

std::string StreamBuilder::stream(std::uint32_t declaredLength, char missingNameCharacter) const {
  return header(declaredLength, 'A', missingNameCharacter) + body_;
}

void StreamBuilder::startToken(bool isLiteral) {
  if (bitsUsed_ == 8) {
    body_ += '\0';
    controlIndex_ = body_.size() - 1;
    bitsUsed_ = 0;
  }
  if (isLiteral) body_[controlIndex_] = static_cast<char>(body_[controlIndex_] | 1 << bitsUsed_);
  ++bitsUsed_;
}

std::string compress(std::string_view data, char missingNameCharacter) {
  constexpr std::size_t mask = windowSize - 1;
  std::array<unsigned char, windowSize> window;
  window.fill(' ');
  std::size_t write = windowSize - 16;
  StreamBuilder builder;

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
      for (const std::size_t position :
           {windowSize - 2, windowSize - 1, (write - 2) & mask, (write - 1) & mask})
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
  return builder.stream(static_cast<std::uint32_t>(data.size()), missingNameCharacter);
}

std::string compressedName(std::string_view name) {
  std::string result(name);
  if (!result.empty()) result.back() = '_';
  return result;
}

} // namespace bilvano::szdd
