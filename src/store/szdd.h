#pragma once
// The Microsoft LZ install format ("SZDD"), as written by COMPRESS.EXE and read by
// EXPAND.EXE: record files and backups may arrive compressed this way and are copied
// expanded.
//
// Layout: a 14-byte header
//   0..7   magic "SZDD" 0x88 0xF0 0x27 0x33
//   8      compression method, always 'A'
//   9      the last character of the file name that COMPRESS replaced by '_'
//   10..13 expanded length, uint32 little-endian
// followed by LZSS data over a 4096-byte ring window that starts filled with blanks (0x20)
// with its write position at 4096 - 16. A control byte announces the next eight tokens,
// least significant bit first: 1 is a literal byte, 0 a match of two bytes b0 b1 that
// copies (b1 & 0x0F) + 3 bytes from window position b0 | ((b1 & 0xF0) << 4). Every byte
// produced, by literal or by match, is also written into the window, so a match may read
// bytes it has just written itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bilvano::szdd {

inline constexpr std::size_t headerSize = 14;
inline constexpr std::size_t magicSize = 8;
inline constexpr std::size_t windowSize = 4096;

// True when `leading`, the first bytes of a file, begins with the 8-byte magic. Fewer than
// 8 bytes never count as compressed: such a file is copied as it is.
bool isSzdd(std::string_view leading);

// How a stream ended.
//
// The header's length is what the file promises, and the expander holds the data to it in
// both directions: it never produces more than the header declares, and a stream that
// ends early (Truncated) or carries tokens beyond the declared length (Overlong) is
// damaged. Either way the bytes expanded up to that point have been handed out, so a
// caller may look at them, but a copy or a backup must not report success on such a
// source.
enum class Outcome {
  Complete,       // exactly the declared length was expanded and the input ended there
  Truncated,      // the input ended before the declared length (or inside the header)
  Overlong,       // the input holds data beyond the declared length
  NotSzdd,        // the input does not begin with the magic
  UnknownMethod,  // the magic is there but the method byte is not 'A'
};

// Expands a stream fed in pieces of any size, so a file of hundreds of megabytes never has
// to be held in memory. Memory use is the window and a few counters; output grows only by
// what the input actually yields (at most 144 bytes for 17 input bytes) and never past the
// header's length, so a lying header cannot make it allocate.
class Expander {
public:
  Expander();

  // Consumes all of `input` (the header included, from the first byte of the file on) and
  // appends the bytes it expands to `output`. Once the stream is known to be bad, further
  // input is ignored.
  void feed(std::string_view input, std::string& output);

  // The outcome after the last piece has been fed.
  Outcome finish() const;

  // True once the stream is known to be bad; feeding more cannot mend it.
  bool failed() const;

  // The header's values, known once all 14 header bytes have been fed.
  std::optional<std::uint32_t> declaredLength() const;
  std::optional<char> missingNameCharacter() const;

  // Bytes expanded so far.
  std::uint64_t produced() const { return produced_; }

private:
  enum class State { Header, Body, Done, Failed };

  void headerByte(unsigned char byte);
  void bodyByte(unsigned char byte, std::string& output);
  // Writes one expanded byte to the window and the output; false once the declared length
  // is reached.
  bool put(unsigned char byte, std::string& output);

  State state_ = State::Header;
  Outcome failure_ = Outcome::Truncated;
  std::array<unsigned char, headerSize> header_{};
  std::size_t headerFill_ = 0;
  std::uint32_t declared_ = 0;
  std::uint64_t produced_ = 0;

  std::array<unsigned char, windowSize> window_;
  std::size_t writePosition_ = windowSize - 16;
  unsigned control_ = 0;
  unsigned controlBitsLeft_ = 0;
  bool haveMatchLow_ = false;
  unsigned char matchLow_ = 0;
};

struct Expansion {
  Outcome outcome;
  std::string data; // what could be expanded, also when the outcome is not Complete
};

// Expands a whole stream held in memory.
Expansion expand(std::string_view compressed);

} // namespace bilvano::szdd
