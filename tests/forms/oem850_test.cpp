/*
 * Checks the byte conversion between Windows-1252 and DOS code page 850 in both directions.
 * Literals with umlauts are UTF-8 in the source and pass through cp1252 first, while the expected
 * DOS bytes are written as hex escapes.
 */
#include "forms/oem850.h"

#include <gtest/gtest.h>

#include <string>

#include "base/cp1252.h"

namespace bilvano {
namespace {

TEST(Oem850, GermanLettersTakeTheirDosPlaces) {
  EXPECT_EQ(oemFromAnsi(cp1252("äöüÄÖÜß")), "\x84\x94\x81\x8E\x99\x9A\xE1");
  // The literal is split after \xE1 and \xF8 because a hex escape swallows following hex digits,
  // here the e and the C.
  EXPECT_EQ(oemFromAnsi(cp1252("Grüße, 5 °C, § 3, ½ µ")), "Gr\x81\xE1" "e, 5 \xF8" "C, \xF5 3, \xAB \xE6");
  EXPECT_EQ(oemFromAnsi("Text\r\n\t{LINIE:1,2}"), "Text\r\n\t{LINIE:1,2}");
}

TEST(Oem850, CharactersDosLacksBecomeLookAlikes) {
  EXPECT_EQ(oemFromAnsi(cp1252("„Preis“ – 5 €")), "\"Preis\" - 5 \xD5");
  EXPECT_EQ(oemFromAnsi(cp1252("‚x‘’ • … — ™ Š Ž š ž Œ œ Ÿ ƒ")), ",x'' \xFA . - T S Z s z O o Y \x9F");
  // Windows-1252 assigns no character to these five bytes.
  EXPECT_EQ(oemFromAnsi(std::string("\x81\x8D\x8F\x90\x9D")), "?????");
}

TEST(Oem850, EveryLatin1CharacterRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    if (b >= 0x80 && b < 0xA0 && b != 0x83) continue; // only ƒ of that row exists in 850
    const char c = static_cast<char>(b);
    EXPECT_EQ(ansiFromOem(oemFromAnsi(c)), c) << "byte " << b;
  }
  EXPECT_EQ(ansiFromOem(oemFromAnsi(cp1252("€"))), cp1252("€"));
}

TEST(Oem850, DosBoxDrawingBecomesPlainLines) {
  EXPECT_EQ(ansiFromOem("\xDA\xC4\xBF\r\n\xB3 \xB3\r\n\xC0\xCD\xD9 \xDB\xB0"), "+-+\r\n| |\r\n+-+ ##");
  EXPECT_EQ(ansiFromOem("\x84\x94\x81\xE1"), cp1252("äöüß"));
}

} // namespace
} // namespace bilvano
