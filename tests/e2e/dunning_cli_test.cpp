// bilvano-cli dunning and dunning-settings: the letters due, printed once with their
// effects, the customer's terms, the missing form, and the settings as the window takes
// them.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/cli_runner.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::contains;
using testing::TempDir;

// Starts the program on a day of the test's choosing, because how old an invoice is depends on
// that day. The general options go in front of the verb.
testing::ProgramResult at(const TempDir& dir, const char* today, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"--dir", dir.text(), "--today", today});
  return testing::runProgram(BILVANO_CLI, arguments);
}

// For calls that must succeed; it returns their normal output. A failure is recorded, but the test
// carries on.
std::string ok(const TempDir& dir, const char* today, const std::vector<std::string>& arguments) {
  const auto result = at(dir, today, arguments);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

// Huber (configured days) and Schmidt (first term "14"); orders 0 (Huber, 30.00) and
// 1 (Schmidt, 50.00), both invoiced on 01.02.2026; the shipped letters.
void company(const TempDir& dir) {
  // Printing needs its forms in the program directory, so they are copied before the first print.
  for (const char* file : {"Rechnung.FOR", "Mahnung1.FOR", "Mahnung2.FOR", "Mahnung6.FOR", "LOGO.BMP"})
    std::filesystem::copy_file(std::filesystem::path(BILVANO_DATA "/shipped") / file, dir / file);
  ok(dir, "01.02.2026", {"add", "customer", "NAME=Huber"});
  ok(dir, "01.02.2026", {"add", "customer", "NAME=Schmidt", "MAHN1=14"});
  ok(dir, "01.02.2026", {"add", "article", "BEZEICHNUNG1=Schraube", "VK=10"});
  ok(dir, "01.02.2026", {"add", "order", "--customer", "0", "--item", "0:3"});
  ok(dir, "01.02.2026", {"add", "order", "--customer", "1", "--item", "0:5"});
  // Printing the invoices is what gives the orders the day from which their age is counted. The
  // range "0-" has no end and takes in both orders.
  ok(dir, "01.02.2026", {"print", "invoice", "--orders", "0-", "--copies", "1", "--pdf", (dir / "r.pdf").string()});
}

TEST(DunningCli, TheListShowsTheLetterDueByAgeAndTheCustomersTerms) {
  TempDir dir;
  company(dir);
  // 15 days: only Schmidt, whose "14" replaces the 30 days.
  EXPECT_EQ(ok(dir, "16.02.2026", {"dunning"}),
            R"({"record":1,"NUMMER":"2","level":1,"kind":2,"slot":6,"age":15,"OFFEN":50,"fee":0})" "\n");
  // 30 days is not yet due for Huber, 31 is (February counts 28 days).
  EXPECT_FALSE(contains(ok(dir, "03.03.2026", {"dunning"}), R"("record":0)"));
  EXPECT_TRUE(contains(ok(dir, "04.03.2026", {"dunning"}), R"({"record":0,"NUMMER":"1","level":1)"));
  // Nothing checked, or nothing due: message 52.
  const auto none = at(dir, "04.03.2026", {"dunning", "--levels", "none"});
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(contains(none.err, "Keine Daten für die Liste")) << none.err;
  EXPECT_TRUE(none.out.empty());
  // No order has had a first letter yet, so none can be due for the second or third.
  EXPECT_EQ(at(dir, "04.03.2026", {"dunning", "--levels", "2,3"}).status, 1);
}

// Printing changes the orders: each gets the new status and the day of the letter, and the next
// level counts from that day. That is why a repeated run has nothing left to print. Unlike the
// list, it then ends with status 0, and it creates no empty PDF.
TEST(DunningCli, PrintingRecordsEachLetterAndASecondRunThatDayPrintsNothing) {
  TempDir dir;
  company(dir);
  const std::string pdf = (dir / "m.pdf").string();
  EXPECT_EQ(ok(dir, "04.03.2026", {"dunning", "--copies", "1", "--pdf", pdf}),
            pdf + "\n"
            R"({"record":0,"NUMMER":"1","level":1,"STATUS":197,"name":"1. Mahnung gedruckt","BEARDATUM":"04.03.2026"})" "\n"
            R"({"record":1,"NUMMER":"2","level":1,"STATUS":197,"name":"1. Mahnung gedruckt","BEARDATUM":"04.03.2026"})" "\n");
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(ok(dir, "04.03.2026", {"dunning", "--copies", "1", "--pdf", (dir / "again.pdf").string()}), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "again.pdf"));
  // The second level counts from the first letter: 31 days later.
  EXPECT_TRUE(contains(ok(dir, "04.04.2026", {"dunning", "--levels", "2"}), R"("level":2,"kind":3,"slot":7)"));
}

TEST(DunningCli, AMissingLetterFormPrintsTheOthersAndLeavesItsOrderAlone) {
  TempDir dir;
  company(dir);
  // Order 1 (Schmidt, term 14) has its first letter, order 0 is due for its first.
  ok(dir, "16.02.2026", {"dunning", "--copies", "1", "--text", (dir / "erste.txt").string()});
  std::filesystem::remove(dir / "Mahnung2.FOR");
  // By 20 March Huber's invoice is 47 days old and due for the first letter, and Schmidt's first
  // letter is 32 days old, so the second is due. The form for the second is gone: the run names
  // the file and ends with status 1, but still prints and records Huber's letter.
  const auto result = at(dir, "20.03.2026", {"dunning", "--copies", "1", "--text", (dir / "m.txt").string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(contains(result.err, "Mahnung2.FOR")) << result.err;
  EXPECT_TRUE(contains(result.out, R"({"record":0,"NUMMER":"1","level":1,"STATUS":197)")) << result.out;
  EXPECT_FALSE(contains(result.out, R"("record":1)"));
  // Schmidt's order keeps the date of its first letter. Had the unprinted letter been recorded,
  // the date would be 20.03.2026.
  EXPECT_TRUE(contains(ok(dir, "20.03.2026", {"records", "orders"}), R"("BEARDATUM":"16.02.2026")"));
}

TEST(DunningCli, BadInputIsRefused) {
  TempDir dir;
  // In turn: a level that does not exist, a level that is no number, no copies, copies with no
  // output named, two outputs at once, an unknown option, an unknown setting and a setting without
  // a value. The failure text reads arguments[1], so a new case needs at least two words.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"dunning", "--levels", "6"},
                                             {"dunning", "--levels", "1,x"},
                                             {"dunning", "--copies", "0", "--pdf", "a.pdf"},
                                             {"dunning", "--copies", "2"},
                                             {"dunning", "--pdf", "a.pdf", "--text", "b.txt"},
                                             {"dunning", "--bald"},
                                             {"dunning-settings", "days6=3"},
                                             {"dunning-settings", "days1"}})
    EXPECT_EQ(at(dir, "16.12.2026", arguments).status, 2) << arguments[0] << " " << arguments[1];
}

TEST(DunningCli, SettingsAreTakenOverAsTheWindowTakesThem) {
  TempDir dir;
  EXPECT_EQ(ok(dir, "16.12.2026", {"dunning-settings"}),
            R"({"days1":30,"days2":30,"days3":30,"days4":30,"days5":30,"lawyer":30,"fee1":0,"fee2":5,"fee3":10,"fee4":15,"fee5":20})" "\n");
  // Entries are adjusted rather than refused: "2,5" becomes the whole number 2, and -60 loses its
  // sign.
  EXPECT_EQ(ok(dir, "16.12.2026", {"dunning-settings", "days1=14", "fee2=2,5", "lawyer=-60"}),
            R"({"days1":14,"days2":30,"days3":30,"days4":30,"days5":30,"lawyer":60,"fee1":0,"fee2":2,"fee3":10,"fee4":15,"fee5":20})" "\n");
  // 40000 lies above 32767, the largest signed 16-bit number. The refusal covers the whole line:
  // the acceptable fee1=9 is not stored either, as the last check shows.
  const auto refused = at(dir, "16.12.2026", {"dunning-settings", "days3=40000", "fee1=9"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_TRUE(contains(refused.err + refused.out, "32767"));
  EXPECT_TRUE(contains(ok(dir, "16.12.2026", {"dunning-settings"}), R"("days3":30,)"));
  EXPECT_TRUE(contains(ok(dir, "16.12.2026", {"dunning-settings"}), R"("fee1":0,)"));
}

TEST(DunningCli, ASingleLetterPrintsThroughThePrintVerb) {
  TempDir dir;
  company(dir);
  // Naming the letter and the order takes the place of the search for what is due. The order gets
  // the same status 197 as in a dunning run, but the line printed has no level and no BEARDATUM.
  EXPECT_EQ(ok(dir, "04.03.2026", {"print", "dunning1", "--order", "0", "--copies", "1", "--pdf", (dir / "a.pdf").string()}),
            (dir / "a.pdf").string() + "\n" R"({"record":0,"NUMMER":"1","STATUS":197,"name":"1. Mahnung gedruckt"})" "\n");
}

} // namespace
} // namespace bilvano
