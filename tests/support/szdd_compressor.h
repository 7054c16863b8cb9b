#pragma once
// The tests' names for the SZDD writer (store/szdd_writer.h): exact token streams, headers
// that lie, the greedy compressor, and incompressible bytes. Header-only so that the fuzz
// targets can use it too.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "store/szdd_writer.h"

namespace bilvano::testing {

using SzddStreamBuilder = szdd::StreamBuilder;

inline std::string szddHeader(std::uint32_t length, char method = 'A', char missing = '_') {
  return szdd::header(length, method, missing);
}

inline std::string szddCompress(std::string_view data) { return szdd::compress(data); }

// Incompressible bytes, the same for the same seed.
inline std::string randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

} // namespace bilvano::testing
