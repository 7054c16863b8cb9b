// bilvano-cli fill: the shipped forms into PDF files (read back with pdftotext and
// pdfinfo) and PNG pages, the filled text as it is and in the DOS code page, and what it
// says and returns for bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/cp1252.h"
#include "e2e/cli_runner.h"
#include "forms/form_records.h"
#include "support/record_builders.h"
#include "support/run_program.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::runProgram;
using testing::TempDir;
using testing::writeFile;

using testing::contains;

// A program directory with the files BILVANO ships.
testing::ProgramResult fill(const TempDir& dir, std::vector<std::string> arguments) {
  // The program directory and the verb go in front, so a test lists just what follows "fill".
  // Unlike testing::cli this sets no --today, so the program's date is not fixed here.
  arguments.insert(arguments.begin(), {"--dir", dir.text(), "fill"});
  return runProgram(BILVANO_CLI, arguments);
}

// Runs the command through the shell and collects its stdout. A tool that is missing or fails
// gives an empty or short text rather than an error, because the exit status is dropped; the
// callers notice it by the text or page count they miss.
std::string toolOutput(const std::string& command) {
  std::string output;
  // pclose as the deleter also waits for the tool to end. It is not called for a null pointer, so
  // a failed popen needs no clean-up.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

// -layout keeps the words of a printed line together, and "-" sends the text to stdout. The single
// quotes let the path contain blanks, but not a single quote.
std::string pdfText(const std::filesystem::path& pdf) { return toolOutput("pdftotext -layout '" + pdf.string() + "' -"); }

int pdfPages(const std::filesystem::path& pdf) {
  const std::string info = toolOutput("pdfinfo '" + pdf.string() + "'");
  const auto at = info.find("Pages:");
  // 6 is the length of "Pages:"; atoi skips the blanks before the number. The -1 cannot be
  // mistaken for a page count.
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Width and height from a PNG file's header; nothing when it is not a PNG file.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& png) {
  const std::string bytes = readFile(png);
  // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then width at 16 and height at 20, 4 bytes each.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  auto big = [&](std::size_t at) {
    int value = 0;
    // PNG stores the highest byte first: a height of 1169 is 0, 0, 4, 145, and 4 * 256 + 145 =
    // 1169. Without the cast, 145 would be negative wherever char is signed.
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return std::make_pair(big(16), big(20));
}

// One call that must fail: `arguments` follow "fill", `message` is a part of the expected stderr
// text, and `name` just labels a failure in the test log.
struct BadCall {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* message;
};

// Customer 0 "Müller" in München, customer 1 "Wagner", a deleted customer 2, article 0
// with its stock record, and order 0 of customer 0 with two line items; order 1 deleted.
void writeSmallCompany(const TempDir& dir) {
  testing::ScriptedDesktop desktop;
  // Writes the record files directly, without the CLI, so a test of fill does not depend on the
  // verbs that enter data.
  RecordStore store(dir.text(), desktop);
  // The literals here are UTF-8 while the records hold Windows-1252, so text with umlauts has to
  // be converted; plain ASCII needs no conversion.
  Record mueller = testing::customerNamed(cp1252("Müller"));
  mueller.setText("ORT", cp1252("München"));
  mueller.setText("PLZ", "80331");
  mueller.setText("LAND", "D");
  testing::append(store, RecordFileId::Customers, mueller);
  testing::append(store, RecordFileId::Customers, testing::customerNamed("Wagner"));
  Record gone = testing::customerNamed("Weg");
  // A deleted record keeps its place in the file. It still takes number 2, which is why the file
  // is later reported to have records 0 to 2.
  gone.markDeleted();
  testing::append(store, RecordFileId::Customers, gone);
  testing::append(store, RecordFileId::Articles, testing::articleRecord("A-1", "Kabel", "0", "9.90"));
  testing::append(store, RecordFileId::Stock, gapStock());
  testing::appendOrder(store, 0, "5001", {{0, 2, 9.9}, {0, 1, 5}});
  // An order is marked as deleted by this text in place of its number, not by markDeleted() as the
  // customer above.
  testing::appendOrder(store, 1, cp1252("**gelöscht**"), {});
  // The CLI opens the same files from a process of its own, so the store has to be done with them
  // first.
  store.closeAll();
}

TEST(CliFill, TourOfTheFormLanguageBecomesAThreePagePdf) {
  TempDir dir;
  testing::layOutShippedFiles(dir);
  const auto pdf = dir / "tour.pdf";
  const auto result = fill(dir, {"Formularsprache.FOR", "--pdf", pdf.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, pdf.string() + "\n");
  // A form that is in order gives no warnings either; status 0 alone would not show that.
  EXPECT_TRUE(result.err.empty()) << result.err;
  EXPECT_EQ(pdfPages(pdf), 3);
  const std::string text = pdfText(pdf);
  // The tour shows its commands in ‹ › instead of braces. So the check below can take a brace in
  // the printed text as a command or comment that was not carried out.
  for (const char* part : {"Die Formularsprache", "1 So ist ein Formular aufgebaut", "‹SCHRIFT.DOPPELT›",
                           "doppelt groß", "4 Linien, Rahmen und Kreise", "BEZAHLT", "7 Platzhalter",
                           "10 Wenn etwas nicht stimmt", "Seite 3 von 3"})
    EXPECT_TRUE(contains(text, part)) << part << "\n" << text;
  // Comments and commands are not printed.
  EXPECT_FALSE(contains(text, "{")) << text;
  EXPECT_FALSE(contains(text, "Seitenwechsel: diese Zeile")) << text;
}

TEST(CliFill, SampleLetterAndInvoicePrintTheirText) {
  TempDir dir;
  testing::layOutShippedFiles(dir);
  writeSmallCompany(dir);
  // The letter is filled without a customer or an order; the invoice below needs both to have
  // something to print.
  ASSERT_EQ(fill(dir, {"Muster_Brief.FOR", "--pdf", (dir / "brief.pdf").string()}).status, 0);
  ASSERT_EQ(fill(dir, {"Muster_Rechnung.FOR", "--customer", "0", "--order", "0", "--pdf",
                       (dir / "rechnung.pdf").string()}).status, 0);
  EXPECT_EQ(pdfPages(dir / "brief.pdf"), 1);
  EXPECT_EQ(pdfPages(dir / "rechnung.pdf"), 1);
  const std::string letter = pdfText(dir / "brief.pdf");
  EXPECT_TRUE(contains(letter, "Unser neuer Katalog ist da")) << letter;
  EXPECT_TRUE(contains(letter, "Mit freundlichen Grüßen")) << letter;
  // pdftotext gives back UTF-8, so the umlauts are compared with the plain literals, without
  // cp1252().
  const std::string invoice = pdfText(dir / "rechnung.pdf");
  for (const char* part : {"Rechnungsnummer: 5001", "Pos", "Artikel-Nr", "Einzelpreis", "Summe netto",
                           "Müller", "80331 München", "Rechnungsbetrag", "Bitte überweisen Sie den Rechnungsbetrag"})
    EXPECT_TRUE(contains(invoice, part)) << part << "\n" << invoice;
}

TEST(CliFill, TheSampleCompanysInvoiceRunsOverThreePages) {
  TempDir dir;
  testing::layOutShippedFiles(dir);
  // The master records go in before the order commands, which build on them; the invoice later
  // prints their names and addresses. The first pair spells out its type so that the braces after
  // it can follow it.
  for (const auto& [kind, file] : {std::pair{"customer", "sample-customers.txt"}, {"article", "sample-articles.txt"},
                                   {"employee", "sample-employees.txt"}})
    for (const auto& result : testing::addSampleRecords(dir, kind, file)) ASSERT_EQ(result.status, 0) << result.err;
  for (const auto& result : testing::runSampleCommands(dir, "sample-orders.txt"))
    ASSERT_EQ(result.status, 0) << result.err;
  const auto pdf = dir / "rechnung.pdf";
  const auto result = testing::cli(dir, {"fill", "Muster_Rechnung.FOR", "--order", "0", "--pdf", pdf.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  // Stops here on a wrong page count, since the checks below take page 3 as the last page.
  ASSERT_EQ(pdfPages(pdf), 3);
  const std::string text = pdfText(pdf);
  for (const char* part : {"Schreinerei Wagner GmbH", "Industriestraße 4", "Seite: 1", "Seite: 3", "50010",
                           "Schreibtisch 160 x 80 cm", "Versandart: per Rechnung", "Handbuch Büroorganisation"})
    EXPECT_TRUE(contains(text, part)) << part << "\n" << text;
  // Pages 1 and 2 continue; page 3 carries the sums (the amounts as printed: the payable
  // amount of the order rounds each line, so it may differ in the last digit).
  std::size_t continued = 0;
  for (std::size_t at = text.find("s. Fortsetzung"); at != std::string::npos; at = text.find("s. Fortsetzung", at + 1))
    ++continued;
  EXPECT_EQ(continued, 2u) << text;
  // The last "Seite: 3" marks where page 3 begins, so the rest of the text is that page: the sums
  // must be in it, the note of a continuation must not.
  EXPECT_TRUE(contains(text.substr(text.rfind("Seite: 3")), "Rechnungsbetrag")) << text;
  EXPECT_FALSE(contains(text.substr(text.rfind("Seite: 3")), "s. Fortsetzung")) << text;
}

TEST(CliFill, PngPagesAreThePdfPagesAtTheChosenResolution) {
  TempDir dir;
  testing::layOutShippedFiles(dir);
  // The program adds "-1.png", "-2.png" and so on to this prefix, counting from 1, and prints the
  // names in page order.
  const std::string prefix = (dir / "seite").string();
  const auto result = fill(dir, {"Formularsprache.FOR", "--png", prefix, "--dpi", "100"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, prefix + "-1.png\n" + prefix + "-2.png\n" + prefix + "-3.png\n");
  for (int page = 1; page <= 3; ++page) {
    const auto size = pngSize(prefix + "-" + std::to_string(page) + ".png");
    ASSERT_TRUE(size) << page;
    EXPECT_EQ(*size, std::make_pair(827, 1169)); // A4 at 100 dpi
  }
  EXPECT_FALSE(std::filesystem::exists(prefix + "-4.png"));

  // Without --dpi: 150 dpi.
  ASSERT_EQ(fill(dir, {"Muster_Brief.FOR", "--png", prefix}).status, 0);
  // The same prefix as before, so this also shows that an existing page is replaced: A4 is 210 mm
  // wide, and 210 / 25.4 * 150 = 1240 instead of the earlier 827.
  EXPECT_EQ(pngSize(prefix + "-1.png"), std::make_pair(1240, 1754));
}

TEST(CliFill, TextOutputKeepsUnknownNamesAndFillsTheTotals) {
  TempDir dir;
  writeSmallCompany(dir);
  // In text output a font command such as {SCHRIFT.FETT} stays as it stands, just like the unknown
  // {FOO}. No order is given, so the total comes out as 0.00, filled with blanks on the left.
  writeFile(dir / "Export.FOR", cp1252("Kunde: {KUNDEN.NAME} {KUNDEN.ORT.KOM}|{NETTOSUMME}|{SCHRIFT.FETT}|{FOO}\r\nGrüße\r\n"));
  const auto text = fill(dir, {"Export.FOR", "--customer", "0", "--text", (dir / "out.txt").string()});
  ASSERT_EQ(text.status, 0) << text.err;
  // The text ends with one more line end than the form has; the other text tests expect it too.
  EXPECT_EQ(readFile(dir / "out.txt"),
            cp1252("Kunde: Müller München   |     0.00|{SCHRIFT.FETT}|{FOO}\r\nGrüße\r\n\r\n"));

  const auto oem = fill(dir, {"Export.FOR", "--oem", (dir / "out.oem").string()});
  ASSERT_EQ(oem.status, 0) << oem.err;
  // The literal is split before the e because a hex escape takes in every hex digit that follows,
  // and e is one.
  EXPECT_TRUE(contains(readFile(dir / "out.oem"), "Gr\x81\xE1" "e\r\n")); // ü and ß in code page 850
}

TEST(CliFill, AnOrderIsPrintedForItsOwnCustomer) {
  TempDir dir;
  writeSmallCompany(dir);
  writeFile(dir / "A.FOR", "{AUFTRAG.NUMMER} {KUNDEN.NAME} {KUNDEN.PLZ}\r\n");
  const auto out = (dir / "out.txt").string();
  // No --customer here: the customer is found through the order.
  ASSERT_EQ(fill(dir, {"A.FOR", "--order", "0", "--text", out}).status, 0);
  EXPECT_EQ(readFile(out), cp1252("5001 Müller 80331\r\n\r\n"));
  // Naming the order's own customer as well is allowed; a different one is refused, as the next
  // test shows.
  ASSERT_EQ(fill(dir, {"A.FOR", "--order", "0", "--customer", "0", "--text", out}).status, 0);

  // The country field on: the postal code carries the country.
  ASSERT_EQ(testing::cli(dir, {"settings", "--set", "countryfield=1", "--write"}).status, 0);
  // The setting was stored with --write, so this new process finds it: LAND "D" and PLZ "80331"
  // become "D-80331".
  ASSERT_EQ(fill(dir, {"A.FOR", "--order", "0", "--text", out}).status, 0);
  EXPECT_EQ(readFile(out), cp1252("5001 Müller D-80331\r\n\r\n"));
}

TEST(CliFill, RecordsThatDoNotExistAreRefused) {
  TempDir dir;
  writeSmallCompany(dir);
  writeFile(dir / "A.FOR", "{KUNDEN.NAME}\r\n");
  const std::string out = (dir / "out.txt").string();
  // The numbers fit writeSmallCompany: customers 0 to 2 with 2 deleted, article 0 alone, orders 0
  // and 1 with 1 deleted. Each case is thus either one past the end or a deleted record, apart
  // from the last, where both records exist but do not belong together.
  const std::vector<BadCall> calls = {
      {"customer past the file", {"A.FOR", "--customer", "3", "--text", out}, 2,
       "Es gibt den Kunden mit der Satznummer 3 nicht (die Datei hat die Sätze 0 bis 2)."},
      {"deleted customer", {"A.FOR", "--customer", "2", "--text", out}, 2,
       "Der Kunde mit der Satznummer 2 ist gelöscht."},
      {"order past the file", {"A.FOR", "--order", "2", "--text", out}, 2,
       "Es gibt den Auftrag mit der Satznummer 2 nicht"},
      {"deleted order", {"A.FOR", "--order", "1", "--text", out}, 2, "Der Auftrag mit der Satznummer 1 ist gelöscht."},
      {"article past the file", {"A.FOR", "--article", "1", "--text", out}, 2,
       "Es gibt den Artikel mit der Satznummer 1 nicht (die Datei hat die Sätze 0 bis 0)."},
      {"another customer's order", {"A.FOR", "--order", "0", "--customer", "1", "--text", out}, 2,
       "Der Auftrag 0 gehört zum Kunden 0, nicht zum Kunden 1 (--customer)."},
  };
  for (const BadCall& call : calls) {
    const auto result = fill(dir, call.arguments);
    EXPECT_EQ(result.status, call.status) << call.name << ": " << result.err;
    EXPECT_TRUE(contains(result.err, call.message)) << call.name << ": " << result.err;
  }
  // Every call above named the same output file, so one check shows that none of them created it.
  EXPECT_FALSE(std::filesystem::exists(out));

  // With no customer file at all there is no range to name, and the message says that the file is
  // empty instead.
  TempDir empty;
  writeFile(empty / "A.FOR", "{KUNDEN.NAME}\r\n");
  const auto none = fill(empty, {"A.FOR", "--customer", "0", "--text", out});
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(contains(none.err, "Es gibt den Kunden mit der Satznummer 0 nicht (die Datei ist leer).")) << none.err;
}

TEST(CliFill, FormIsFoundByItsNameInTheProgramDirectory) {
  TempDir dir;
  writeFile(dir / "Brief.FOR", "Hallo\r\n");
  // The directory of the DOS path is dropped, and the name is matched without regard to case:
  // BRIEF.FOR finds Brief.FOR.
  const auto result = fill(dir, {"C:\\ZAV\\BRIEF.FOR", "--text", (dir / "out.txt").string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(dir / "out.txt"), "Hallo\r\n\r\n");
}

TEST(CliFill, NeedsNoDisplay) {
  TempDir dir;
  writeFile(dir / "A.FOR", "{BOX:10,10,50,50}Ohne Bildschirm\r\n");
  // A display that does not exist and a platform that needs one: the CLI uses neither.
  const char* display = std::getenv("DISPLAY");
  // Copied before the setenv calls, because the pointer from getenv may no longer be valid once
  // the variable is changed.
  const std::string saved = display ? display : "";
  ::setenv("DISPLAY", ":97", 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  const auto result = fill(dir, {"A.FOR", "--pdf", (dir / "a.pdf").string()});
  ::unsetenv("QT_QPA_PLATFORM");
  // Put back before the first ASSERT, so that a failure cannot leave the changed display to the
  // tests that follow in this process.
  if (display) ::setenv("DISPLAY", saved.c_str(), 1);
  else ::unsetenv("DISPLAY");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(contains(pdfText(dir / "a.pdf"), "Ohne Bildschirm"));
}

TEST(CliFill, BadInputIsRefusedWithAGermanMessage) {
  TempDir dir;
  writeFile(dir / "A.FOR", "Text\r\n");
  const std::string pdf = (dir / "a.pdf").string();
  // Status 2 stands for a call that is wrong in itself, status 1 for a correct call whose output
  // cannot be written, as in the last three cases. The resolutions 20 and 5000 lie on either side
  // of the allowed 50 to 600.
  const std::vector<BadCall> calls = {
      {"missing form", {"Fehlt.FOR", "--pdf", pdf}, 2, "Die Formulardatei Fehlt.FOR gibt es nicht"},
      {"no form", {"--pdf", pdf}, 2, "fill erwartet eine Formulardatei"},
      {"two forms", {"A.FOR", "B.FOR", "--pdf", pdf}, 2, "genau eine Formulardatei"},
      {"no output", {"A.FOR"}, 2, "fill braucht eine Ausgabe"},
      {"two outputs", {"A.FOR", "--pdf", pdf, "--text", "a.txt"}, 2, "genau eine Ausgabe"},
      {"dpi not a number", {"A.FOR", "--png", "a", "--dpi", "hoch"}, 2, "--dpi erwartet eine Auflösung von 50 bis 600"},
      {"dpi too small", {"A.FOR", "--png", "a", "--dpi", "20"}, 2, "nicht \"20\""},
      {"dpi too large", {"A.FOR", "--png", "a", "--dpi", "5000"}, 2, "nicht \"5000\""},
      {"dpi without png", {"A.FOR", "--pdf", pdf, "--dpi", "100"}, 2, "--dpi gilt nur für --png"},
      {"bad record number", {"A.FOR", "--customer", "erster", "--pdf", pdf}, 2, "--customer erwartet eine Satznummer"},
      {"missing value", {"A.FOR", "--pdf"}, 2, "Zu --pdf fehlt der Wert"},
      {"unknown option", {"A.FOR", "--farbe", "rot"}, 2, "fill kennt die Angabe \"--farbe\" nicht"},
      {"pdf in a missing directory", {"A.FOR", "--pdf", (dir / "fehlt" / "a.pdf").string()}, 1,
       "lässt sich nicht schreiben"},
      {"png in a missing directory", {"A.FOR", "--png", (dir / "fehlt" / "a").string()}, 1,
       "lässt sich nicht schreiben"},
      {"text in a missing directory", {"A.FOR", "--text", (dir / "fehlt" / "a.txt").string()}, 1, "Fehler Nr."},
  };
  for (const BadCall& call : calls) {
    const auto result = fill(dir, call.arguments);
    EXPECT_EQ(result.status, call.status) << call.name << ": " << result.err;
    EXPECT_TRUE(contains(result.err, call.message)) << call.name << ": " << result.err;
    // stdout is for the names of written files, so a refused call must leave it empty.
    EXPECT_TRUE(result.out.empty()) << call.name << ": " << result.out;
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(CliFill, HelpNamesTheVerb) {
  // Called without --dir: the help needs no program directory.
  const auto result = runProgram(BILVANO_CLI, {"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(contains(result.out, "fill FORMULAR [--customer N] [--order N] [--article N] AUSGABE"));
}

} // namespace
} // namespace bilvano
