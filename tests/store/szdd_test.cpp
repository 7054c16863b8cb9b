/*
 * Tests the expander for SZDD streams, which copies literals and matches out of a 4096-byte ring
 * window that starts filled with blanks. Hand-built token streams fix the meaning of single
 * tokens, and a compressor from the test support supplies longer input for round trips. The
 * remaining tests cut, mislabel or scramble streams and check both the outcome and the data
 * delivered up to that point. An expander can be fed in pieces, and only finish tells whether the
 * stream was complete.
 */
#include "store/szdd.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/szdd_compressor.h"

namespace bilvano::szdd {
namespace {

using bilvano::testing::szddCompress;
using bilvano::testing::szddHeader;
using bilvano::testing::SzddStreamBuilder;
using bilvano::testing::randomBytes;

// Record-like data: blank-padded text fields that repeat with small changes, over more
// than one window length so that the window wraps.
std::string recordLikeData(std::size_t records) {
  // Each replacement is as long as the range it replaces, so a record stays at 542 bytes. Forty of
  // them make 21680 bytes, over five times the window.
  std::string data;
  for (std::size_t i = 0; i < records; ++i) {
    std::string record(542, ' ');
    const std::string number = std::to_string(10000 + i * 7);
    record.replace(0, number.size(), number);
    record.replace(20, 14, "M\xFCller GmbH & ");
    record.replace(60, 11, "Hauptstr. " + std::to_string(i % 10));
    // The length 3 is given because the literal starts with a NUL and would otherwise yield an
    // empty string.
    record.replace(300, 4, std::string("\x00\x01\x02", 3) + static_cast<char>(i));
    data += record;
  }
  return data;
}

// Feeds the stream in order and calls finish once at the end. The output string collects the bytes
// of all the calls, and substr shortens the last piece by itself.
std::string feedInPieces(std::string_view stream, std::size_t piece, Outcome& outcome) {
  Expander expander;
  std::string output;
  for (std::size_t at = 0; at < stream.size(); at += piece)
    expander.feed(stream.substr(at, piece), output);
  outcome = expander.finish();
  return output;
}

TEST(SzddFormat, RecognisesTheMagicAtTheStartOnly) {
  const struct {
    std::string leading;
    bool expected;
  } cases[] = {
      {szddHeader(10), true},
      {std::string("SZDD\x88\xF0\x27\x33"), true}, // the magic alone decides
      {std::string("SZDD\x88\xF0\x27"), false},    // too short to tell: a plain file
      {std::string("SZDD\x88\xF0\x27\x34rest"), false},
      {std::string("KWAJ\x88\xF0\x27\xD1rest"), false},
      {std::string(" SZDD\x88\xF0\x27\x33"), false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSzdd(c.leading), c.expected) << c.leading;
}

TEST(SzddExpand, ExpandsHandBuiltTokenStreams) {
  // Writing starts at 4080, 16 bytes before the window's end, so the first literal can be matched
  // there. In the overlap case "ab" lies at 4080 and 4081, and the copy goes byte by byte: the
  // third byte read is the 'a' just written at 4082. Copying the ten bytes as one block would pick
  // up blanks instead. Without its high nibble, 0x0FF0 would become 0x00F0 and give blanks in
  // place of the second "Lager".
  const struct {
    const char* what;
    SzddStreamBuilder tokens;
    std::string expected;
  } cases[] = {
      {"literals", SzddStreamBuilder().literals("Kunden.ARD"), "Kunden.ARD"},
      {"match into the blank start window", SzddStreamBuilder().match(0, 5).literal('x'),
       "     x"},
      {"longest match from the window end", SzddStreamBuilder().literal('>').match(4095, 18),
       ">" + std::string(18, ' ')},
      // 'a' at 4080, 'b' at 4081, then the match reads what it writes itself.
      {"match overlapping the write position",
       SzddStreamBuilder().literals("ab").match(4080, 10), "abababababab"},
      {"run of one byte", SzddStreamBuilder().literal('x').match(4080, 18), std::string(19, 'x')},
      // Sixteen literals fill 4080..4095, so the write position wraps to 0; the match reads
      // 4094, 4095 and then the bytes it has just written at 0 and 1.
      {"overlap across the window end",
       SzddStreamBuilder().literals("0123456789ABCDEF").match(4094, 6),
       "0123456789ABCDEFEFEFEF"},
      // A position above 255 needs the high nibble of the second byte.
      {"position with high bits",
       SzddStreamBuilder().literals("Lager").match(0x0ABC, 4).match(0x0FF0, 5),
       "Lager    Lager"},
      {"literal and match in one control byte, then a second control byte",
       SzddStreamBuilder().literals("12345678").literal('9').match(4080, 3), "123456789123"},
  };
  for (const auto& c : cases) {
    // The header declares exactly the expected size, so a token that yields too much or too little
    // also changes the outcome.
    const auto stream = c.tokens.stream(static_cast<std::uint32_t>(c.expected.size()));
    const Expansion result = expand(stream);
    EXPECT_EQ(result.outcome, Outcome::Complete) << c.what;
    EXPECT_EQ(result.data, c.expected) << c.what;
  }
}

TEST(SzddExpand, RoundTripsThroughOurCompressor) {
  std::string allBytes;
  for (int round = 0; round < 3; ++round)
    for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);

  // The repeated random block lies 3000 bytes back, still inside the window, so it can be matched
  // although the block itself cannot be compressed.
  const struct {
    const char* what;
    std::string data;
    bool compressible;
  } cases[] = {
      {"empty", "", false},
      {"one byte", "A", false},
      {"blanks only: matches into the start window", std::string(4000, ' '), true},
      {"short period: overlapping matches", [] {
         std::string s;
         for (int i = 0; i < 1000; ++i) s += "abc";
         return s;
       }(), true},
      {"records: window wraps many times", recordLikeData(40), true},
      {"all byte values", allBytes, true},
      {"random: literals", randomBytes(20000, 7), false},
      {"random then repeated", randomBytes(3000, 8) + randomBytes(3000, 8), true},
  };
  for (const auto& c : cases) {
    const std::string compressed = szddCompress(c.data);
    // Random data may grow, since there is a control byte for every eight tokens on top of the
    // 14-byte header.
    if (c.compressible) {
      EXPECT_LT(compressed.size(), c.data.size()) << c.what;
    }

    const Expansion whole = expand(compressed);
    EXPECT_EQ(whole.outcome, Outcome::Complete) << c.what;
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of bytes.
    EXPECT_TRUE(whole.data == c.data) << c.what;

    // Pieces of any size give the same bytes, also when they split the header or a token.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{4097}}) {
      // Pieces of 5 split the header after 5 and 10 bytes, pieces of 1 split every match, and 4097
      // is one more than the window size.
      Outcome outcome{};
      EXPECT_TRUE(feedInPieces(compressed, piece, outcome) == c.data) << c.what << " " << piece;
      EXPECT_EQ(outcome, Outcome::Complete) << c.what << " " << piece;
    }
  }
}

TEST(SzddExpand, EveryCutStreamIsTruncatedAndYieldsOnlyWhatIsThere) {
  const std::string data = recordLikeData(10);
  const std::string compressed = szddCompress(data);
  std::size_t previous = 0;
  // Starts with the empty stream, which counts as truncated too. Each longer cut must yield a
  // correct prefix of the data that is no shorter than the one before.
  for (std::size_t cut = 0; cut < compressed.size(); ++cut) {
    const Expansion result = expand(std::string_view(compressed).substr(0, cut));
    ASSERT_EQ(result.outcome, Outcome::Truncated) << cut;
    ASSERT_LE(result.data.size(), data.size()) << cut;
    ASSERT_EQ(result.data, data.substr(0, result.data.size())) << cut;
    ASSERT_GE(result.data.size(), previous) << cut;
    previous = result.data.size();
  }
  EXPECT_GE(previous + 18, data.size()); // one cut byte loses at most one token
}

TEST(SzddExpand, HoldsTheDataToTheHeadersLength) {
  // "Kunden" then a 12-byte match of the start window: 18 bytes.
  const auto tokens = SzddStreamBuilder().literals("Kunden").match(0, 12);
  const std::string full = "Kunden" + std::string(12, ' ');
  // Output stops at the declared length, even within a match: with 10 declared, "Kunden" is
  // followed by only four of the twelve blanks. Anything left over, even one byte after a full
  // result, makes the stream overlong. Too little input is truncated but keeps what was expanded.
  // A set control bit announces a literal and a clear one a match of two bytes, so 0xFF alone
  // lacks its literal and two zero bytes are a control byte with half a match.
  const struct {
    const char* what;
    std::string stream;
    Outcome outcome;
    std::string data;
  } cases[] = {
      {"exact", tokens.stream(18), Outcome::Complete, full},
      {"claims more than there is", tokens.stream(19), Outcome::Truncated, full},
      {"claims 4 GiB", tokens.stream(0xFFFFFFFFu), Outcome::Truncated, full},
      {"ends inside the match", tokens.stream(10), Outcome::Overlong, full.substr(0, 10)},
      {"ends between tokens", tokens.stream(6), Outcome::Overlong, "Kunden"},
      {"claims nothing, has data", tokens.stream(0), Outcome::Overlong, ""},
      {"empty file", szddHeader(0), Outcome::Complete, ""},
      {"data after the end", tokens.stream(18) + "\x01", Outcome::Overlong, full},
      {"header only, claims data", szddHeader(5), Outcome::Truncated, ""},
      {"control byte only", szddHeader(5) + '\xFF', Outcome::Truncated, ""},
      {"half a match", szddHeader(5) + '\0' + '\0', Outcome::Truncated, ""},
  };
  for (const auto& c : cases) {
    const Expansion result = expand(c.stream);
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(result.data, c.data) << c.what;
  }
}

TEST(SzddExpand, RefusesForeignStreamsWithoutOutput) {
  // "\xFF" stands apart from "abc" because a, b and c are hex digits and would be taken into the
  // escape. "SZD" is truncated rather than foreign, since its three bytes still agree with the
  // magic.
  const struct {
    const char* what;
    std::string stream;
    Outcome outcome;
  } cases[] = {
      {"method B", szddHeader(3, 'B') + "\xFF" "abc", Outcome::UnknownMethod},
      {"plain text", "Kunden.ARD is not compressed", Outcome::NotSzdd},
      {"magic with a wrong last byte", std::string("SZDD\x88\xF0\x27\x00", 8) + "rest",
       Outcome::NotSzdd},
      {"a short start of the magic", "SZD", Outcome::Truncated},
  };
  for (const auto& c : cases) {
    const Expansion result = expand(c.stream);
    EXPECT_EQ(result.outcome, c.outcome) << c.what;
    EXPECT_EQ(result.data, "") << c.what;
  }
}

TEST(SzddExpand, ReportsTheHeaderOnceItIsComplete) {
  // Four different bytes in the length reveal a wrong byte order, which would give 0x04030201.
  const std::string stream = szddHeader(0x01020304u, 'A', 'D');
  Expander expander;
  std::string output;
  // One byte short of the 14-byte header, neither value may be reported yet.
  expander.feed(std::string_view(stream).substr(0, 13), output);
  EXPECT_FALSE(expander.declaredLength().has_value());
  EXPECT_FALSE(expander.missingNameCharacter().has_value());
  expander.feed(std::string_view(stream).substr(13), output);
  EXPECT_EQ(expander.declaredLength(), 0x01020304u);
  EXPECT_EQ(expander.missingNameCharacter(), 'D');
  // The header is whole, but none of the data it declares has followed.
  EXPECT_EQ(expander.finish(), Outcome::Truncated);
}

TEST(SzddExpand, GarbageBodiesStayWithinTheDeclaredLength) {
  // Bodies run from 1 to 2588 bytes and declared lengths from 0 to 7363, so both too much and too
  // little input occur. Seed 0 declares nothing but still has one byte.
  for (unsigned seed = 0; seed < 200; ++seed) {
    const std::string body = randomBytes(1 + seed * 13, seed);
    const std::uint32_t declared = seed * 37;
    const Expansion result = expand(szddHeader(declared) + body);
    ASSERT_LE(result.data.size(), declared) << seed;
    // Random tokens may happen to fill the length exactly, so Complete is allowed, but only with
    // the full size.
    if (result.outcome == Outcome::Complete) {
      ASSERT_EQ(result.data.size(), declared) << seed;
    } else {
      ASSERT_TRUE(result.outcome == Outcome::Truncated || result.outcome == Outcome::Overlong)
          << seed;
    }
  }
}

} // namespace
} // namespace bilvano::szdd
