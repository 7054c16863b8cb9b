#include "store/szdd_writer.h"

#include <algorithm>
#include <array>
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

namespace {

// Earlier input positions by their next three bytes: the newest first, each linking to
// the one before it with the same hash. Positions that have left the window end a chain.
class MatchChains {
public:
  MatchChains() { heads_.fill(-1); }

  void insert(std::string_view data, std::int64_t position) {
    if (position + 3 > static_cast<std::int64_t>(data.size())) return;
    const std::size_t h = hash(data, position);
    previous_[static_cast<std::size_t>(position) & (windowSize - 1)] = heads_[h];
    heads_[h] = position;
  }

  // Calls `visit` with the positions before `at` that may start the same three bytes,
  // newest first, as long as it returns true and they are still whole in the window.
  template <typename Visit> void walk(std::string_view data, std::int64_t at, Visit visit) const {
    // A match of up to 18 bytes must be read before the writes overwrite it.
    const std::int64_t oldest = at - static_cast<std::int64_t>(windowSize) + 18;
    for (std::int64_t position = heads_[hash(data, at)]; position >= oldest && position < at;) {
      if (!visit(position)) return;
      const std::int64_t before = previous_[static_cast<std::size_t>(position) & (windowSize - 1)];
      if (before >= position) return; // the slot was reused by a newer position
      position = before;
    }
  }

private:
  static std::size_t hash(std::string_view data, std::int64_t at) {
    const auto b = [&](std::int64_t i) { return static_cast<unsigned char>(data[static_cast<std::size_t>(i)]); };
    return ((b(at) << 10) ^ (b(at + 1) << 5) ^ b(at + 2)) & (chainHeads - 1);
  }

  static constexpr std::size_t chainHeads = 1 << 15;
  std::array<std::int64_t, chainHeads> heads_;
  std::array<std::int64_t, windowSize> previous_{};
};

} // namespace

std::string compress(std::string_view data, char missingNameCharacter) {
  constexpr std::size_t mask = windowSize - 1;
  constexpr std::size_t firstWrite = windowSize - 16;
  std::array<unsigned char, windowSize> window;
  window.fill(' ');
  std::size_t write = firstWrite;
  StreamBuilder builder;
  MatchChains chains;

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
      // match writes itself; also the blank-filled start of the window.
      for (const std::size_t position : {windowSize - 2, windowSize - 1, (write - 2) & mask,
                                         (write - 1) & mask, std::size_t{0}})
        consider(position);
      // Earlier input still in the window, through the chains. Like any practical LZ
      // compressor it gives up after a number of candidates, which keeps long repetitive
      // inputs fast.
      int candidates = 0;
      chains.walk(data, static_cast<std::int64_t>(at), [&](std::int64_t position) {
        consider((firstWrite + static_cast<std::size_t>(position)) & mask);
        return bestLength < most && ++candidates < 32;
      });
    }
    const std::size_t taken = bestLength >= 3 ? bestLength : 1;
    if (taken == 1) builder.literal(data[at]);
    else builder.match(static_cast<unsigned>(bestPosition), static_cast<unsigned>(taken));
    for (std::size_t i = 0; i < taken; ++i) {
      window[write] = byteAt(at + i);
      write = (write + 1) & mask;
      chains.insert(data, static_cast<std::int64_t>(at + i));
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
