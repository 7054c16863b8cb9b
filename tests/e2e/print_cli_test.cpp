// bilvano-cli print: documents of one order or a range of orders in one job, into PDF
// files (read back with pdftotext and pdfinfo), PNG pages and printers, with the default
// forms BILVANO ships; what it says and returns for bad input and failed prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::cli;
using testing::contains;
using testing::TempDir;

// Returns what the command writes to its standard output. The exit status is dropped, so a tool
// that cannot run gives empty text, and the checks on that text then fail.
std::string toolOutput(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return output;
  // The loop appends by the count read, not up to a zero byte, and ends when a read returns
  // nothing.
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

// The option -layout keeps words that share a printed line together, so label and value can be
// searched as one text. The path stands in single quotes and must not contain one itself.
std::string pdfText(const std::filesystem::path& pdf) { return toolOutput("pdftotext -layout '" + pdf.string() + "' -"); }

// The order number of a status line {"record":n,"NUMMER":"...",...}.
std::string numberOf(const std::string& line) {
  // The searched text is 10 characters long, hence the step of 10 to the first character of the
  // number. With several status lines this finds the first one's number; a caller who wants
  // another has to cut the text first.
  const auto at = line.find(R"("NUMMER":")");
  if (at == std::string::npos) return "?";
  const auto start = at + 10;
  return line.substr(start, line.find('"', start) - start);
}

// Reads the number after "Pages:", which is 6 characters long; atoi skips the blanks between.
// Without such a line the result is -1, which no expected page count equals.
int pdfPages(const std::filesystem::path& pdf) {
  const std::string info = toolOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The sample company's settings and customers, five articles and four orders: 0 to 3,
// of which order 2 is deleted.
class PrintCli : public ::testing::Test {
protected:
  // Runs once for all tests of the fixture, because building the company takes many commands. The
  // tests change only their copies, so what is built here must stay as it is.
  static void SetUpTestSuite() {
    company_ = new TempDir;
    const TempDir& dir = *company_;
    for (const auto& entry : std::filesystem::directory_iterator(BILVANO_DATA "/shipped"))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
    // All settings go into one command: a line a=b becomes the two arguments --set and a=b, and
    // --write follows at the end. Empty lines and lines starting with # are left out.
    std::vector<std::string> settings = {"settings"};
    std::ifstream lines(std::string(BILVANO_DATA) + "/sample-settings.txt");
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] != '#') settings.insert(settings.end(), {"--set", line});
    settings.push_back("--write");
    ASSERT_EQ(cli(dir, settings).status, 0);
    for (const auto& result : testing::addSampleRecords(dir, "customer", "sample-customers.txt"))
      ASSERT_EQ(result.status, 0) << result.err;
    for (const auto& result : testing::addSampleRecords(dir, "article", "sample-articles.txt", 5))
      ASSERT_EQ(result.status, 0) << result.err;
    // Customers and articles have to exist by now, since the orders refer to them by record
    // number. The two items together give an invoice with both VAT rates, 19 % and 7 %, which the
    // invoice test looks for.
    for (const char* customer : {"0", "1", "2", "3"})
      ASSERT_EQ(cli(dir, {"add", "order", "--customer", customer, "--item", "0:2", "--item", "3:1"}).status, 0);
    // Deleting does not renumber: the last order stays record 3, and the tests use record 2 as the
    // gap in a range.
    ASSERT_EQ(cli(dir, {"delete", "order", "2"}).status, 0);
  }
  static void TearDownTestSuite() {
    delete company_;
    company_ = nullptr;
  }

  // Each test works on its own copy of the company.
  PrintCli() {
    // The target directory already exists when this runs, because the member is constructed before
    // the constructor body.
    std::filesystem::copy(company_->path(), dir.path(), std::filesystem::copy_options::recursive |
                                                            std::filesystem::copy_options::overwrite_existing);
  }

  testing::ProgramResult print(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "print");
    return cli(dir, arguments);
  }
  // The line break before the key keeps it from matching the tail of a longer key; a key on the
  // very first line would therefore not be found. The value starts after line break, key and
  // equals sign, so for forms.37 it is 8 + 2 = 10 characters on.
  std::string setting(const std::string& key) {
    const std::string out = cli(dir, {"settings"}).out;
    const auto at = out.find("\n" + key + "=");
    if (at == std::string::npos) return "?";
    const auto start = at + key.size() + 2;
    return out.substr(start, out.find('\n', start) - start);
  }

  // Shared by all tests of the fixture; it is set before the first one and deleted after the last.
  static TempDir* company_;
  TempDir dir;
};
TempDir* PrintCli::company_ = nullptr;

TEST_F(PrintCli, TheInvoiceOfOneOrderCarriesWhatVatLawAsksCopiesTimes) {
  const auto pdf = dir / "rechnung.pdf";
  const auto result = print({"invoice", "--order", "0", "--pdf", pdf.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string number = numberOf(result.out);
  // The output is compared as a whole: the file first, then one status line for the order. The
  // number is taken from the output itself, so it is the text of the PDF below that confirms it.
  EXPECT_EQ(result.out, pdf.string() + "\n" + R"({"record":0,"NUMMER":")" + number +
                            R"(","STATUS":193,"name":"Rechnung gedruckt"})" + "\n");
  EXPECT_EQ(pdfPages(pdf), 2); // the standard printer's two copies
  const std::string text = pdfText(pdf);
  EXPECT_TRUE(contains(text, "Rechnung Nr. " + number)) << text;
  EXPECT_TRUE(contains(text, "Rechnungsnummer: " + number)) << text;
  for (const char* part : {"Berger Büroausstattung GmbH", "Lindenstraße 12", "USt-IdNr.: DE 123 456 789",
                           "Rechnungsdatum: 16.12.2026", "Lieferdatum:",
                           "Müller", "53111 Bonn", "Menge", "Einzelpreis", "Nettobetrag", "Umsatzsteuer 19 % auf",
                           "Umsatzsteuer 7 % auf", "Rechnungsbetrag", "Zahlbar innerhalb von 14 Tagen",
                           "Konto 1234567890 (BLZ 370 501 98)"})
    EXPECT_TRUE(contains(text, part)) << part << "\n" << text;
  EXPECT_EQ(setting("byte.4"), "2"); // the job's copies, written with the configuration
}

TEST_F(PrintCli, ARangeIsOneJobThatSkipsDeletedOrders) {
  const auto pdf = dir / "lieferscheine.pdf";
  // A bounded range with a status filter; unprocessed orders only.
  const auto some = print({"confirmation", "--orders", "1-2", "--filter", "UN", "--copies", "3", "--pdf", pdf.string()});
  ASSERT_EQ(some.status, 0) << some.err;
  EXPECT_EQ(some.out, pdf.string() + "\n" + R"({"record":1,"NUMMER":")" + numberOf(some.out) +
                          R"(","STATUS":0,"name":"unbearbeitet"})" + "\n");
  // The range holds orders 1 and 2, but 2 is deleted: one order in 3 copies makes 3 pages.
  EXPECT_EQ(pdfPages(pdf), 3);

  const auto result = print({"delivery-note", "--orders", "0-", "--copies", "1", "--pdf", pdf.string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(contains(result.out, R"({"record":0,)")) << result.out;
  EXPECT_TRUE(contains(result.out, R"({"record":1,)")) << result.out;
  EXPECT_FALSE(contains(result.out, R"({"record":2,)")) << result.out;
  EXPECT_TRUE(contains(result.out, R"({"record":3,)")) << result.out;
  EXPECT_TRUE(contains(result.out, R"("name":"Lieferschein gedruckt"})")) << result.out;
  // Orders 0, 1 and 3 in one copy make 3 pages. The file of the first job is replaced; appended to
  // it, there would be 6.
  EXPECT_EQ(pdfPages(pdf), 3);
  // The last opening brace starts the last status line, so this looks for the number of order 3 in
  // the text.
  EXPECT_TRUE(contains(pdfText(pdf), "Lieferschein Nr. " + numberOf(result.out.substr(result.out.rfind("{")))));

  // No quotation printed yet: nothing to print, no file, no order.
  const auto none = print({"quotation", "--orders", "0-", "--filter", "AN", "--pdf", (dir / "leer.pdf").string()});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_TRUE(contains(none.err, "nichts gedruckt")) << none.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "leer.pdf"));
}

TEST_F(PrintCli, PngPagesAndAnOwnFormThatLeavesTheOwnFormSlotAlone) {
  // The slot is read before and after, because a form named on the command line must count for
  // this job only and not end up in the settings.
  const std::string before = setting("forms.37");
  const std::string prefix = (dir / "brief").string();
  // The resolution goes with PNG pages; together with --pdf it is refused, as the test of bad
  // input shows.
  const auto result = print({"form:Muster_Brief.FOR", "--order", "1", "--copies", "2", "--png", prefix, "--dpi", "50"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(contains(result.out, prefix + "-1.png\n" + prefix + "-2.png\n")) << result.out;
  // One page in 2 copies gives exactly two files.
  EXPECT_FALSE(std::filesystem::exists(prefix + "-3.png"));
  EXPECT_EQ(setting("forms.37"), before);
}

// The customer records of {"customer":n,"NUMMER":"..."} lines, in order.
std::vector<int> customersOf(const std::string& out) {
  std::vector<int> records;
  // The searched text is 12 characters long, so the record number starts 12 further on, and atoi
  // stops at the comma after it.
  for (std::size_t at = out.find(R"({"customer":)"); at != std::string::npos; at = out.find(R"({"customer":)", at + 1))
    records.push_back(std::atoi(out.c_str() + at + 12));
  return records;
}

TEST_F(PrintCli, LettersAndSerialLettersPrintCustomersAsTheCustomerFormDoes) {
  const auto pdf = dir / "brief.pdf";
  // One customer (the range "nur diese Adresse"), the A4 letter of slot 38.
  const auto one = print({"letter-a4", "--customer", "0", "--copies", "2", "--pdf", pdf.string()});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(customersOf(one.out), std::vector<int>{0});
  EXPECT_TRUE(contains(one.out, pdf.string() + "\n")) << one.out;
  EXPECT_EQ(pdfPages(pdf), 2);
  EXPECT_TRUE(contains(pdfText(pdf), "Müller")) << pdfText(pdf);

  // A serial letter to the customers found by the search: those in Bonn.
  const auto text = dir / "Katalog.TXT";
  // The copy has another name and extension, so the letter has to be read from the path after the
  // colon and not from a fixed form name.
  std::filesystem::copy_file(dir / "Serienbrief.FOR", text);
  const auto bonn = print({"serial-letter:" + text.string(), "--range", "suchen", "--search", "ORT=Bonn", "--copies",
                           "1", "--pdf", pdf.string()});
  ASSERT_EQ(bonn.status, 0) << bonn.err;
  // No customer is given, so the search covers the whole file; the hits come in record order.
  // Twelve customers in one copy make the 12 pages below.
  EXPECT_EQ(customersOf(bonn.out), (std::vector<int>{0, 2, 7, 9, 14, 16, 17, 22, 23, 24, 26, 32}));
  EXPECT_EQ(pdfPages(pdf), 12);
  EXPECT_TRUE(contains(pdfText(pdf), "Guten Tag Frau Schneider")) << pdfText(pdf);

  // "ab dieser Adressen alle durchsuchen" and "alle Adressen ab dieser" start at the customer.
  const auto von = print({"serial-letter:" + text.string(), "--customer", "20", "--range", "von", "--search",
                          "ORT=Bonn", "--copies", "1", "--pdf", pdf.string()});
  ASSERT_EQ(von.status, 0) << von.err;
  // The same search from record 20 on: the hits 0 to 17 fall away and the first one left is 22.
  EXPECT_EQ(customersOf(von.out), (std::vector<int>{22, 23, 24, 26, 32}));
  // Record 34 is a deleted customer, 35 a new one.
  ASSERT_EQ(cli(dir, {"add", "customer", "NUMMER=**gelöscht**"}).status, 0);
  ASSERT_EQ(cli(dir, {"add", "customer", "NAME=Neumann", "ORT=Bonn"}).status, 0);
  const auto ab = print({"letter-a5", "--customer", "31", "--range", "ab", "--copies", "1", "--pdf", pdf.string()});
  ASSERT_EQ(ab.status, 0) << ab.err;
  EXPECT_EQ(customersOf(ab.out), (std::vector<int>{31, 32, 33, 35})); // the deleted customer is left out
  const auto all = print({"parcel-label", "--range", "alle", "--copies", "1", "--pdf", pdf.string()});
  ASSERT_EQ(all.status, 0) << all.err;
  // The file now has records 0 to 35, which is 36, less the deleted record 34. One label for each
  // makes the 35 pages.
  EXPECT_EQ(customersOf(all.out).size(), 35u);
  EXPECT_EQ(pdfPages(pdf), 35);

  // An own form for one customer.
  const auto own = print({"form:Muster_Brief.FOR", "--customer", "1", "--copies", "1", "--pdf", pdf.string()});
  ASSERT_EQ(own.status, 0) << own.err;
  // The same form printed an order in the PNG test; here --customer makes it print a customer.
  EXPECT_EQ(customersOf(own.out), std::vector<int>{1});
}

TEST_F(PrintCli, CustomerPrintsRefuseBadInputAndMissingFiles) {
  const std::string pdf = (dir / "x.pdf").string();
  ASSERT_EQ(cli(dir, {"add", "customer", "NUMMER=**gelöscht**"}).status, 0); // record 34
  // Only the first list spells out its type: the element type is deduced from it, as the bare
  // braces after it have none of their own.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"letter-a4", "--customer", "99", "--pdf", pdf}, // past the end
        {"letter-a4", "--customer", "34", "--pdf", pdf},                         // deleted
        {"letter-a4", "--pdf", pdf},                                             // whom?
        {"letter-a4", "--customer", "0", "--range", "irgendwo", "--pdf", pdf},
        {"letter-a4", "--range", "suchen", "--pdf", pdf},                        // a search needs fields
        {"letter-a4", "--customer", "0", "--search", "ORT=Bonn", "--pdf", pdf},  // a search needs its range
        {"letter-a4", "--customer", "0", "--range", "suchen", "--search", "GIBTESNICHT=1", "--pdf", pdf},
        {"letter-a4", "--customer", "0", "--copies", "0", "--pdf", pdf},
        {"letter-a4", "--customer", "0"},                                        // no target
        {"serial-letter:", "--customer", "0", "--pdf", pdf}}) {
    const auto result = print(arguments);
    // The message reads three arguments, so a case added to the list needs at least three.
    EXPECT_EQ(result.status, 2) << arguments[0] << " " << arguments[1] << " " << arguments[2];
    EXPECT_FALSE(result.err.empty());
  }
  // All cases share one path, so a single check after the loop covers them all.
  EXPECT_FALSE(std::filesystem::exists(pdf));

  const auto missing = print({"serial-letter:" + (dir / "Fehlt.TXT").string(), "--customer", "0", "--pdf", pdf});
  // From here on the arguments are well formed and the print itself has nothing to work with,
  // which is status 1 instead of 2.
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(contains(missing.err, "Fehlt.TXT")) << missing.err;
  EXPECT_EQ(missing.out, "");
  const auto nobody = print({"letter-a4", "--range", "suchen", "--search", "ORT=Atlantis", "--pdf", pdf});
  EXPECT_EQ(nobody.status, 1);
  EXPECT_TRUE(contains(nobody.err, "Kein Kunde")) << nobody.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCli, BadInputIsRefusedWithStatusTwo) {
  const std::string pdf = (dir / "x.pdf").string();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"invoice", "--order", "2", "--pdf", pdf},  // deleted
        {"invoice", "--order", "9", "--pdf", pdf},                          // past the end
        {"invoice", "--orders", "7-", "--pdf", pdf},                        // past the end
        {"invoice", "--orders", "3-1", "--pdf", pdf},                       // backwards
        {"invoice", "--order", "0", "--copies", "0", "--pdf", pdf},         // copies 1 ... 99
        {"invoice", "--order", "0", "--copies", "100", "--pdf", pdf},
        {"invoice", "--order", "0", "--filter", "UN", "--pdf", pdf},        // a filter needs a range
        {"invoice", "--order", "0"},                                       // no target
        {"invoice", "--order", "0", "--pdf", pdf, "--dpi", "100"},
        {"letter", "--order", "0", "--pdf", pdf},
        {"form:", "--order", "0", "--pdf", pdf}}) {
    // The orders are those of the fixture, 0 to 3, so 9 and the range from 7 lie past the end, and
    // 2 is the deleted one.
    const auto result = print(arguments);
    EXPECT_EQ(result.status, 2) << arguments[1] << " " << arguments[2];
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintCli, AMissingFormOrPrinterPrintsNothingAndSaysWhy) {
  // The parcel card takes its form from this slot of the settings, so a path to a file that does
  // not exist makes the form missing without touching the shipped files.
  ASSERT_EQ(cli(dir, {"settings", "--set", "forms.10=" + (dir / "Fehlt.FOR").string(), "--write"}).status, 0);
  const auto pdf = dir / "karte.pdf";
  const auto missing = print({"parcel-card", "--order", "0", "--pdf", pdf.string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(contains(missing.err, "Fehlt.FOR")) << missing.err;
  EXPECT_TRUE(contains(missing.err, "gibt es nicht")) << missing.err;
  EXPECT_EQ(missing.out, "");
  EXPECT_FALSE(std::filesystem::exists(pdf));

  const auto printer = print({"invoice", "--order", "0", "--printer", "Kein_Drucker_Dieses_Namens"});
  EXPECT_EQ(printer.status, 1);
  EXPECT_TRUE(contains(printer.err, "Kein_Drucker_Dieses_Namens")) << printer.err;
  // Empty output means that no order was reported as printed; the reason goes to the error output
  // only.
  EXPECT_EQ(printer.out, "");

  // A PDF that cannot be written: no order is reported as printed.
  const auto unwritable = print({"invoice", "--order", "0", "--pdf", (dir / "fehlt" / "r.pdf").string()});
  EXPECT_EQ(unwritable.status, 1);
  // The directory fehlt does not exist, so the file cannot be created. Status lines contain the
  // word record, so its absence shows that none was written.
  EXPECT_FALSE(contains(unwritable.out, "record")) << unwritable.out;
}

TEST_F(PrintCli, TheStockQuestionWithoutYesGetsNoAndStatusOne) {
  // With this setting an invoice asks whether to book the stock. A run without --yes counts as a
  // no.
  ASSERT_EQ(cli(dir, {"settings", "--set", "byte.7=1", "--write"}).status, 0);
  const auto pdf = dir / "r.pdf";
  const auto asked = print({"invoice", "--order", "0", "--pdf", pdf.string()});
  // The status tells that a question was answered with no, not that the print failed: the order's
  // status line is there all the same.
  EXPECT_EQ(asked.status, 1);
  EXPECT_TRUE(contains(asked.err, "Lager abbuchen")) << asked.err;
  EXPECT_TRUE(contains(asked.out, R"({"record":0,)")); // printed all the same
  // The invoice of the same order is printed again, this time with the question answered, and the
  // status is 0.
  const auto yes = print({"invoice", "--order", "0", "--pdf", pdf.string(), "--yes"});
  EXPECT_EQ(yes.status, 0) << yes.err;
  // A document that books no stock asks nothing.
  EXPECT_EQ(print({"confirmation", "--order", "0", "--pdf", pdf.string()}).status, 0);
}

} // namespace
} // namespace bilvano
