#pragma once
// Our own writer of the Microsoft LZ install format ("SZDD", store/szdd.h describes it),
// the counterpart of the expander: the distribution directory holds the programs and the
// help file compressed this way, and the tests build exact streams with it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bilvano::szdd {

// The 14-byte header: magic, method 'A', the character of the file name that the
// compressed name replaces by "_" (0 when none was recorded), the expanded length.
std::string header(std::uint32_t length, char method = 'A', char missingNameCharacter = '_');

// Builds the LZSS body token by token, as the expander reads it: a control byte before
// every eight tokens, bit set for a literal.
class StreamBuilder {
public:
  StreamBuilder& literal(char byte);
  StreamBuilder& literals(std::string_view bytes);
  // Copies `length` (3..18) bytes from absolute window position `position` (0..4095);
  // throws std::invalid_argument outside these ranges.
  StreamBuilder& match(unsigned position, unsigned length);

  const std::string& body() const { return body_; }
  // Header and body; the declared length is the caller's, so that a test can make it lie.
  std::string stream(std::uint32_t declaredLength, char missingNameCharacter = '_') const;

private:
  void startToken(bool isLiteral);

  std::string body_;
  std::size_t controlIndex_ = 0;
  unsigned bitsUsed_ = 8;
};

// Compresses `data` (less than 4 GiB) with greedy LZSS: at every position the longest
// match of 3..18 bytes among the first candidates in the window, else a literal. Matches
// into the blank-filled start window and matches that run over their own write position
// are found too, so the expander's every path is used.
std::string compress(std::string_view data, char missingNameCharacter = '_');

// The name a file has on the installation medium: its last character replaced by "_"
// ("BILVANO.HLP" -> "BILVANO.HL_", "bilvano" -> "bilvan_"). An empty name stays empty.
std::string compressedName(std::string_view name);

} // namespace bilvano::szdd
