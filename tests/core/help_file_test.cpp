/*
 * Follows help texts from the raw file to the viewer: parsing into topics, finding a topic by
 * keyword, building HTML pages, and opening them through Help. Most tests use one small sample
 * whose topics have the indices 0 to 2, and these indices are also the page numbers and the
 * targets in the links. The shipped file is checked separately for the keywords and the encoding
 * it must have. A recording viewer and a scripted desktop show what the user would get to see.
 */
#include "core/help_file.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "core/help.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::TempDir;

// The literals are split after \xDF because a hex escape takes in every hex digit that follows,
// and the "e" of "en" is one. The sample also holds text before the first topic, a remark inside a
// topic, a link without a target and a lower-case "@thema", which must work like "@Thema".
const char* const kSample =
    "; BILVANO.HLP zum Testen\r\n"
    "Kopftext, der nicht gezeigt wird\r\n"
    "@Thema Inhalt\r\n"
    "@Titel Hilfe zu BILVANO\r\n"
    "Willkommen. Die Themen:\r\n"
    "- [[Firma]]\r\n"
    "- [[Abschlie\xDF" "en|Auftr\xE4ge abschlie\xDF" "en]]\r\n"
    "  mit Fortsetzung\r\n"
    "\r\n"
    "== Weiteres\r\n"
    "Siehe [[Fehlt]] & <mehr>.\r\n"
    "@Thema Firma\r\n"
    "; eine Anmerkung im Thema\r\n"
    "Die **Firmendaten** erscheinen\r\n"
    "auf jedem Formular.\r\n"
    "@thema Abschlie\xDF" "en\r\n"
    "@Stichwort Abschlu\xDF" " aufheben\r\n"
    "Text.\r\n";

TEST(HelpFile, TopicsKeywordsTitlesAndBodies) {
  const HelpFile file = HelpFile::parse(kSample);
  ASSERT_EQ(file.topics().size(), 3u);
  EXPECT_EQ(file.topics()[0].keyword, "Inhalt");
  EXPECT_EQ(file.topics()[0].title, "Hilfe zu BILVANO");
  EXPECT_EQ(file.topics()[1].title, "Firma"); // no title: the keyword
  // The remark line starting with ";" is dropped, and the lines come without their line ends.
  EXPECT_EQ(file.topics()[1].lines,
            (std::vector<std::string>{"Die **Firmendaten** erscheinen", "auf jedem Formular."}));
  EXPECT_EQ(file.topics()[2].aliases, std::vector<std::string>{"Abschlu\xDF aufheben"});
}

TEST(HelpFile, KeywordsFollowTheCapitalRule) {
  const HelpFile file = HelpFile::parse(kSample);
  struct Case {
    std::string keyword;
    std::optional<std::size_t> topic;
  };
  // Surrounding spaces and capitals do not matter, but the whole keyword must match: "Firm" does
  // not find "Firma", and an empty keyword finds nothing.
  const Case cases[] = {
      {"Firma", 1},
      {"FIRMA", 1},
      {"  firma ", 1},
      {"ABSCHLIE\xDF" "EN", 2},        // "ß" stays as it is
      {"abschlu\xDF" " AUFHEBEN", 2},  // a further keyword
      {"Inhalt", 0},
      {"Firm", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(file.find(c.keyword), c.topic) << utf8FromCp1252(c.keyword);
}

TEST(HelpFile, PagesAreHtmlWithLinksListsAndHeadings) {
  const HelpBook book = HelpFile::parse(kSample).book();
  ASSERT_EQ(book.pages.size(), 3u);
  EXPECT_EQ(book.pages[0].title, "Hilfe zu BILVANO");
  // A link target becomes the index of its topic, so [[Firma]] gives "hilfe:1", and the text after
  // "|" is what the reader sees. The indented line continues the list item before it, and "=="
  // gives a second-level heading.
  EXPECT_EQ(book.pages[0].html,
            "<html><body><h1>Hilfe zu BILVANO</h1>"
            "<p>Willkommen. Die Themen:</p>"
            "<ul><li><a href=\"hilfe:1\">Firma</a></li>"
            "<li><a href=\"hilfe:2\">Auftr\xE4ge abschlie\xDF" "en</a> mit Fortsetzung</li></ul>"
            "<h2>Weiteres</h2>"
            "<p>Siehe Fehlt &amp; &lt;mehr&gt;.</p>" // a link to nowhere is plain text
            "</body></html>");
  EXPECT_EQ(book.pages[1].html,
            "<html><body><h1>Firma</h1><p>Die <b>Firmendaten</b> erscheinen auf jedem "
            "Formular.</p></body></html>");
}

TEST(HelpFile, MissingKeywordShowsTheContentsWithANote) {
  const HelpFile file = HelpFile::parse(kSample);
  const HelpPage page = file.contentsWithMissingKeyword("Bestellwesen");
  EXPECT_EQ(page.title, "Hilfe zu BILVANO");
  // Position 0 in rfind makes this a test of the beginning: the note must stand before everything
  // else in the body, even the heading.
  EXPECT_EQ(utf8FromCp1252(page.html).rfind(
                "<html><body><p class=\"hinweis\">Zum Stichwort „Bestellwesen“ gibt es keinen "
                "eigenen Hilfetext.",
                0),
            0u);
  EXPECT_NE(page.html.find("<a href=\"hilfe:1\">Firma</a>"), std::string::npos);
  // An entry names the topic that holds the link and then the target that was not found.
  EXPECT_EQ(file.unresolvedLinks(), std::vector<std::string>{"Inhalt -> Fehlt"});
}

TEST(HelpFile, UnreadableOrEmptyFilesGiveNothing) {
  TempDir dir;
  EXPECT_FALSE(readHelpFile(dir / "BILVANO.HLP"));
  // A readable file without a single topic counts the same as a missing one.
  testing::writeFile(dir / "BILVANO.HLP", "; nur Anmerkungen\r\nund Text ohne Thema\r\n");
  EXPECT_FALSE(readHelpFile(dir / "BILVANO.HLP"));
  EXPECT_FALSE(readHelpFile(dir.path())); // a directory
  testing::writeFile(dir / "BILVANO.HLP", kSample);
  ASSERT_TRUE(readHelpFile(dir / "BILVANO.HLP"));
  EXPECT_EQ(readHelpFile(dir / "BILVANO.HLP")->topics().size(), 3u);
}

// Every keyword a dialog of the program asks for has its own topic in the shipped file.
TEST(ShippedHelpFile, HasATopicForEveryKeywordTheDialogsUse) {
  // The path is joined by the compiler, so BILVANO_DATA must be defined as a string literal.
  const auto file = readHelpFile(BILVANO_DATA "/shipped/BILVANO.HLP");
  ASSERT_TRUE(file);
  const char* const keywords[] = {
      "Inhalt", "Hilfe zu Hilfe",
      // settings
      "Firma", "Direktfakturierung", "W\xE4hrung", "Umsatzsteuer", "Allgemein", "Bemerkungen",
      "Eingabeformulare",
      // lists, search and sorting
      "Kundenliste", "Artikelliste", "Lagerliste", "Liste", "Auftragsliste", "Kunden sortieren",
      "Artikel sortieren", "Auftragsortierung", "Bestellungen sortieren",
      // record forms
      "Kunden-Formular", "Kunden-Spezial Formular", "Kunden-Zusatz Formular", "Artikel-Formular",
      "Kalkulationsformular", "Lager-Formular", "Mitarbeiter", "Mitarbeiterformular",
      "Auftrags-Formular", "Posteneingabe", "St\xFC" "ckliste", "Lagerhaltung", "Bestellwesen",
      // orders and dunning
      "Abschlie\xDF" "en", "Abschlu\xDF" " aufheben", "Status bearbeiten", "Abo Dialog",
      "Auftragsdatenpflege", "Bestelldatenpflege", "Abodatenpflege", "Mahnwesen",
      "Mahnweseneinstellungen",
      // printing and the form editor
      "Druckerdialog", "Drucker einrichten", "Formulare", "Druckauswahlfenster", "Formularsprache",
      "Formulareditor", "Dia_Suchen", "Dia_Ersetzen",
      // statistics, exchange, backup
      "Zeitraum", "Liniengrafik", "Tortengrafik", "Exportieren", "Importieren",
      "Importzuordnungsfenster", "Sicherungseinstellungen", "Neu",
  };
  // find() gives an optional index, so a keyword found in topic 0 is true here as well.
  for (const char* keyword : keywords)
    EXPECT_TRUE(file->find(keyword)) << utf8FromCp1252(keyword);
  EXPECT_EQ(file->find("Inhalt"), 0u); // the contents come first
  EXPECT_EQ(file->unresolvedLinks(), std::vector<std::string>{});
}

TEST(ShippedHelpFile, IsWindows1252Text) {
  // Read as raw bytes, since a conversion would hide which encoding the file has.
  const std::string bytes = testing::readFile(BILVANO_DATA "/shipped/BILVANO.HLP");
  EXPECT_NE(bytes.find("W\xE4hrung"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC3\xA4"), std::string::npos); // no UTF-8 "ä"
  EXPECT_EQ(bytes.find('\t'), std::string::npos);
}

// The help operations, with a viewer that records what it was asked to show.
class RecordingViewer : public HelpViewer {
public:
  bool show(HelpBook shownBook, std::size_t shownPage) override {
    book = std::move(shownBook);
    page = shownPage;
    ++shows;
    // With opens set to false the call is still recorded, but the caller is told that the viewer
    // could not open.
    return opens;
  }
  void quit() override { ++quits; }

  HelpBook book;
  // No book in these tests has a page 99, so the value shows that show() was not called.
  std::size_t page = 99;
  int shows = 0;
  int quits = 0;
  bool opens = true;
};

struct HelpSetUp {
  TempDir dir;
  testing::ScriptedDesktop desktop;
  RecordingViewer viewer;
  Help help{dir.text(), desktop, viewer};
  // The file is written after help has been constructed, so Help must read it when a text is asked
  // for and not in its constructor.
  HelpSetUp() { testing::writeFile(dir / "BILVANO.HLP", kSample); }
};

TEST(Help, OpensAtContentsTopicAndHelpOnHelp) {
  HelpSetUp h;
  h.help.contents();
  EXPECT_EQ(h.viewer.page, 0u);
  EXPECT_EQ(h.viewer.book.pages.size(), 3u);

  h.help.topic("firma");
  EXPECT_EQ(h.viewer.page, 1u);

  h.help.topic("Bestellwesen"); // no topic: the contents with a note, as an extra page
  // The three topics keep the pages 0 to 2, and the contents with the note is appended as page 3.
  // Links such as "hilfe:1" therefore stay valid.
  ASSERT_EQ(h.viewer.book.pages.size(), 4u);
  EXPECT_EQ(h.viewer.page, 3u);
  EXPECT_NE(h.viewer.book.pages[3].html.find("Bestellwesen"), std::string::npos);

  h.help.helpOnHelp(); // the sample has no such topic either
  EXPECT_NE(h.viewer.book.pages.at(h.viewer.page).html.find("Hilfe zu Hilfe"), std::string::npos);
  // A missing topic is answered inside the help and is no reason for a message box.
  EXPECT_TRUE(h.desktop.shown.empty());

  h.help.quit();
  EXPECT_EQ(h.viewer.quits, 1);
}

TEST(Help, FindsAnUpperCaseFileFromAnOldInstallation) {
  HelpSetUp h;
  // Afterwards just the lower-case name exists, so on a file system that distinguishes capitals
  // the search must ignore them.
  std::filesystem::rename(h.dir / "BILVANO.HLP", h.dir / "bilvano.hlp");
  h.help.contents();
  EXPECT_EQ(h.viewer.shows, 1);
  EXPECT_TRUE(h.desktop.shown.empty());
}

TEST(Help, CannotStartShowsItsOwnBox) {
  struct Case {
    const char* name;
    bool fileThere;
    bool viewerOpens;
  };
  for (const Case c : {Case{"no help file", false, true}, Case{"viewer cannot open", true, false}}) {
    HelpSetUp h;
    if (!c.fileThere) std::filesystem::remove(h.dir / "BILVANO.HLP");
    h.viewer.opens = c.viewerOpens;
    // Both causes end in the same box, so the user is not told whether the file or the viewer was
    // at fault.
    h.help.topic("Firma");
    ASSERT_EQ(h.desktop.shown.size(), 1u) << c.name;
    EXPECT_EQ(h.desktop.shownUtf8()[0], "Ich kann die Hilfe nicht starten!| Zu wenig Systemressourcen!!");
    EXPECT_EQ(h.desktop.shown[0].icon, MessageIcon::Stop);
    EXPECT_EQ(h.desktop.shown[0].noticeButton, "&Weiter");
  }
}

} // namespace
} // namespace bilvano
