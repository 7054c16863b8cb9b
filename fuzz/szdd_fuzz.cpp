// The SZDD expander on arbitrary input. The first byte chooses what is checked:
//   even: the rest is a compressed stream; expanding it whole and in pieces (sizes taken
//         from the input) must agree, stay within the declared length, and a Complete
//         outcome must have exactly that length;
//   odd:  the rest is plain data; our compressor's stream must expand back to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/support/szdd_compressor.h"
#include "store/szdd.h"

using namespace bilvano;

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void expandArbitrary(std::string_view stream, std::size_t piece) {
  const szdd::Expansion whole = szdd::expand(stream);

  szdd::Expander expander;
  std::string pieces;
  for (std::size_t at = 0; at < stream.size(); at += piece)
    expander.feed(stream.substr(at, piece), pieces);
  check(expander.finish() == whole.outcome);
  check(pieces == whole.data);

  const auto declared = expander.declaredLength();
  check(whole.data.size() <= (declared ? *declared : 0));
  if (whole.outcome == szdd::Outcome::Complete) check(whole.data.size() == *declared);
  if (whole.outcome == szdd::Outcome::Complete || whole.outcome == szdd::Outcome::Truncated ||
      whole.outcome == szdd::Outcome::Overlong)
    check(szdd::isSzdd(stream) || stream.size() < szdd::magicSize);
}

void roundTrip(std::string_view data) {
  const std::string compressed = bilvano::testing::szddCompress(data);
  const szdd::Expansion result = szdd::expand(compressed);
  check(result.outcome == szdd::Outcome::Complete);
  check(result.data == data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  if ((bytes[0] & 1) == 0) expandArbitrary(input, 1 + (bytes[0] >> 1) % 64);
  else if (input.size() <= 1 << 16) roundTrip(input);
  return 0;
}
