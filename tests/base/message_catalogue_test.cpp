/*
 * Checks the numbered message texts, from the stored wording through the inserted values to the
 * box that showMessage puts on the desktop. Expected texts are written here in UTF-8 and compared
 * through utf8Text, while the catalogue itself returns Windows-1252 bytes. The bars and blanks in
 * a text belong to what messageText returns and are compared exactly. A scripted desktop stands in
 * for the screen, records each box and supplies the answers.
 */
#include "base/message_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "support/scripted_desktop.h"

namespace bilvano {
namespace {

// Converts the result so that umlauts in the expected literals can be typed as they are; comparing
// the raw bytes with them would fail.
std::string utf8Text(int number, const MessageValues& values = {}) {
  return utf8FromCp1252(messageText(number, values));
}

// Message 0 takes the failure number and its description, message 2 the description only, and
// message 3 the article number on a line of its own. Messages 1, 7 and 8 need no values.
TEST(MessageCatalogue, TextsWithValuesInsertThemInPlace) {
  MessageValues failure;
  failure.failureNumber = 53;
  // Values go in as Windows-1252 like the rest of the text, since the whole message is converted
  // to UTF-8 only once, after they have been inserted.
  failure.failureDescription = cp1252("Datei nicht gefunden: Kunden.ARD");
  EXPECT_EQ(utf8Text(0, failure),
            "ACHTUNG: Es ist ein schwerer|System- oder Bedienungsfehler|aufgetreten!!|"
            "Nr.: 53 ->Datei nicht gefunden: Kunden.ARD");
  EXPECT_EQ(utf8Text(2, failure),
            "ACHTUNG: Sehr wichtig!|Ich konnte die letzten|Daten nicht speichern!|"
            "Datei nicht gefunden: Kunden.ARD");

  EXPECT_EQ(utf8Text(1),
            "          Wollen Sie wirklich|    ZAV - Vizirov V2.0 für Windows|"
            "                   verlassen ?");

  MessageValues direct;
  direct.directArticleNumber = "4711";
  EXPECT_EQ(utf8Text(3, direct),
            "  Ich konnte den eingegebenen Artikel nicht finden!|"
            "Um diesen Artikel für die Direktfaktuierung zu über-|"
            "  nehmen, geben Sie bitte folgende Artikelnummer ein|4711|"
            "(siehe Menüleiste Einstellungen, Direktfakurierung!)");

  EXPECT_EQ(utf8Text(7),
            "            Wollen Sie wirklich| |         ZAV - Formular Editor V1.01| |"
            "                   verlassen ?");
  EXPECT_EQ(utf8Text(8),
            "               Wollen Sie wirklich|               ZAV - Formular Editor V1.01|"
            "                     verlassen ?|              Text noch speichern ?");
}

// Only the drive part of the directory is shown: "B:\SICHER" gives "B:". A directory of one letter
// is shown as it is, and an empty one leaves nothing between the blanks, without an error.
TEST(MessageCatalogue, DiskMessageNamesTheDriveOfTheBackupDirectory) {
  const struct {
    const char* backupDirectory;
    const char* shown;
  } cases[] = {
      {"A:\\", "A:"},
      {"B:\\SICHER", "B:"},
      {"A", "A"},
      {"", ""},
  };
  for (const auto& c : cases) {
    MessageValues values;
    values.backupDirectory = c.backupDirectory;
    EXPECT_EQ(utf8Text(49, values), std::string("Bitte die Diskette in das Laufwerk|"
                                                "                      ") +
                                        c.shown + "   legen!")
        << c.backupDirectory;
  }
}

// Leading blanks, a closing bar and a line holding one blank ("| |") must all survive, so nothing
// on the way may trim the text or join its lines.
TEST(MessageCatalogue, PlainTextsKeepTheirBlanksAndEmptyLines) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {4, "Ich konnte den Posten|  nicht kopieren, da er|nocht nicht übernommen|"
          "                  wurde!"},
      {12, "           Ich kann den Artikel nicht|          löschen, da er in Aufträgen|"
           "                        existiert!|"},
      {15, "            Fehler im Serienbrieftext| |  Ich kann den Brief nicht drucken!| |"},
      {25, "     Möchten Sie den Auftrag vom|    Lager abbuchen  (ja oder nein)?"},
      {39, " Aktueller Datensatz ist noch nicht|Übernommen worden und die ange-|"
           "wählte Funktion wird deshalb nicht|ausgeführt! Bitte erst übernehmen!"},
      {59, "Soll die Kundendatei angepaßt werden|                          (ja oder nein) ?"},
      {62, "Netzwerkkontrolle: ZAV-Vizirov wird von einem|"
           "   Benutzer genutzt. Warten Sie bitte bis dieser|"
           "                die Kontrolle wieder abgibt!"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8Text(c.number), c.text) << "message " << c.number;
}

TEST(MessageCatalogue, TextsAreWindows1252Bytes) {
  // "für" in the window title of message 1: one byte 0xFC, as the logic keeps text.
  const std::string text = messageText(1);
  // The hex escape ends before the "r" because that is no hex digit; a letter from a to f in its
  // place would be read as part of the number.
  EXPECT_NE(text.find("f\xFCr Windows"), std::string::npos);
  EXPECT_EQ(windowTitle(), "ZAV - Vizirov V2.0 f\xFCr Windows");
  EXPECT_EQ(editorTitle(), "ZAV - Formular Editor V1.01");
}

// An icon belongs to the message number and not to the call, so these pairs hold for whatever
// buttons are asked for.
TEST(MessageCatalogue, IconsAndKnownNumbers) {
  const struct {
    int number;
    MessageIcon icon;
  } cases[] = {
      {0, MessageIcon::Stop},         {1, MessageIcon::Question},
      {2, MessageIcon::Stop},         {7, MessageIcon::Question},
      {17, MessageIcon::Question},    {35, MessageIcon::Exclamation},
      {43, MessageIcon::Exclamation}, {62, MessageIcon::Stop},
  };
  for (const auto& c : cases) EXPECT_EQ(messageIcon(c.number), c.icon) << c.number;

  // The numbers have gaps, such as 5 and 13. A message that is added or dropped has to be changed
  // in this list too, or the loop below fails.
  const std::vector<int> known = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 15,
                                  17, 19, 22, 23, 24, 25, 28, 29, 31, 32, 34, 35, 36,
                                  37, 38, 39, 41, 42, 43, 45, 46, 47, 48, 49, 51, 52,
                                  53, 54, 55, 56, 57, 58, 59, 60, 61, 62};
  // Runs past both ends of the list. hasMessage and messageText must agree: an unknown number,
  // including a negative one, gives an empty text and no failure.
  for (int n = -1; n <= 70; ++n) {
    const bool expected = std::find(known.begin(), known.end(), n) != known.end();
    EXPECT_EQ(hasMessage(n), expected) << n;
    EXPECT_EQ(messageText(n).empty(), !expected) << n;
  }
}

// The head of message 2 has 69 characters, so with 1500 more the text would be 1569 long. The cut
// takes the last 569 and the head stays whole.
TEST(MessageCatalogue, LongTextIsCutToOneThousandCharacters) {
  MessageValues values;
  values.failureDescription = std::string(1500, 'x');
  const std::string text = messageText(2, values);
  ASSERT_EQ(text.size(), 1000u);
  EXPECT_EQ(text.substr(0, 22), "ACHTUNG: Sehr wichtig!");
  EXPECT_EQ(text.back(), 'x');

  // 69 and 931 make exactly 1000, the longest text that passes uncut.
  values.failureDescription = std::string(1000 - 69, 'y'); // exactly 1000 with the head
  EXPECT_EQ(messageText(2, values).size(), 1000u);
  EXPECT_EQ(messageText(2, values).back(), 'y');
}

TEST(MessageService, ShowsTextIconAndButtonsAndReturnsTheAnswer) {
  testing::ScriptedDesktop desktop;
  // Answers are handed out in the order of the calls: 2 for the question, then 1 for the failure
  // box.
  desktop.answers = {2, 1};
  EXPECT_EQ(showMessage(desktop, 1, ButtonSet::YesNo), 2);

  MessageValues values;
  values.failureNumber = 61;
  // Long enough to show that the limit of 1000 also holds for the text that reaches the desktop.
  values.failureDescription = std::string(2000, 'z');
  EXPECT_EQ(showMessage(desktop, 0, ButtonSet::Abort, values), 1);

  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(desktop.shown[0].text, messageText(1));
  EXPECT_EQ(desktop.shown[0].icon, MessageIcon::Question);
  EXPECT_EQ(desktop.shown[0].buttons, ButtonSet::YesNo);
  EXPECT_EQ(desktop.shown[1].text.size(), 1000u);
  EXPECT_EQ(desktop.shown[1].text.substr(0, 8), "ACHTUNG:");
  EXPECT_EQ(desktop.shown[1].icon, MessageIcon::Stop);
  EXPECT_EQ(desktop.shown[1].buttons, ButtonSet::Abort);
}

} // namespace
} // namespace bilvano
