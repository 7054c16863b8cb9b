/*
 * Checks how a form text is filled, page by page, with fakes in place of the records, variables,
 * tables and lists. The fakes and the filler work on one FormPrintState: a block builder advances
 * the position in it, and a reference of -1 ends the print while another value asks for a further
 * pass. The Fill fixture wires the fakes into the environment and returns the text output,
 * FillFile adds forms read from files, and a recording device stands in for the printer. The fakes
 * log what they were asked, which lets the tests count passes and placeholders.
 */
#include "forms/form_fill.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "support/recording_print_device.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using Lines = std::vector<std::string>;

// Variables by upper-cased name; names ending in ".FIX" keep their blanks. {SEITE} gives
// the page number. Anything else comes back unchanged.
class FakeVariables : public VariableResolver {
public:
  std::map<std::string, std::string> values;
  // The tokens as received, braces and spelling included, in the order of the calls.
  Lines asked;

  std::string resolve(std::string_view token, FormPrintState& state, PrintJob&) override {
    asked.emplace_back(token);
    // Drops the braces, so a token must have both of them.
    std::string name = capitals(token.substr(1, token.size() - 2));
    if (name == "SEITE") return formatPlain(state.page);
    if (name.ends_with(".FIX")) {
      // Stays set in the shared state, which is why the placeholders that follow keep their blanks
      // as well.
      state.keepBlanks = true;
      name.resize(name.size() - 4);
    }
    const auto it = values.find(name);
    return it == values.end() ? std::string(token) : it->second;
  }
};

// An order of `items` line items, record numbers 100, 101, ...; every item adds 10 to the
// subtotal.
class FakeRecords : public FormRecords {
public:
  // Empty means that the records do not handle the amount.
  std::optional<double> payable;
  int loads = 0;
  double load(const FormRecordNumbers&, FormPrintState&) override {
    ++loads;
    return 100;
  }
  std::optional<double> amountPayable(FormPrintState&) override { return payable; }
};

// Stands in for the line item table: a build prints up to the requested rows, adds 10 per item and
// leaves in the state where the next page has to go on.
class FakeTable : public PositionTableBuilder {
public:
  int items = 0;
  std::vector<int> rowsAsked;
  std::vector<std::string> templates;
  bool stuck = false; // handles the table but never moves on

  std::optional<std::string> build(const BlockRequest& request, FormPrintState& state, PrintJob&) override {
    rowsAsked.push_back(request.rows);
    templates.emplace_back(request.rowTemplate);
    if (stuck) return std::string("klemmt");
    // 0 rows means 15, a negative number counts by its size, and 100 is the upper limit: -10 gives
    // 10 rows and 1000000 gives 100.
    const int n = std::min(request.rows == 0 ? 15 : std::abs(request.rows), 100);
    std::string text;
    for (int row = 0; row < n; ++row) {
      // The line break comes before the check for remaining items, so rows without an item stay as
      // blank lines and the table keeps its height.
      if (row > 0) text += "\r\n";
      if (state.positionReference <= -1) continue;
      state.positionNumber += 1;
      text += "Pos " + formatPlain(state.positionNumber);
      state.subtotal += 10;
      // After item n the next record is 100 + n, and -1 once the last item is printed. With 20
      // items, item 19 leaves 119 and item 20 leaves -1.
      state.positionReference = state.positionNumber < items ? 100 + state.positionNumber : -1;
    }
    state.subtotalShown = state.subtotal;
    // The sum is shown when the items are done; before that a text refers to the next page.
    if (state.positionReference <= -1) {
      state.grossSum = formatNumber(state.subtotal, 14, 2);
    } else {
      state.grossSum = "s. Fortsetzung";
    }
    return text;
  }
};

// The list counterpart of the table. listEntriesDone carries over between passes, so 5 entries at
// 2 rows come as 2, 2 and 1.
class FakeList : public ListBlockBuilder {
public:
  int entries = 0;
  std::optional<std::string> build(const BlockRequest& request, FormPrintState& state, PrintJob&) override {
    std::string text;
    for (int row = 0; row < request.rows && state.listEntriesDone < entries; ++row) {
      if (row > 0) text += "\r\n";
      state.listEntriesDone += 1;
      text += "E" + formatPlain(state.listEntriesDone);
    }
    // Uses the same signal as the table: -1 ends the print, 0 asks for another pass.
    state.positionReference = state.listEntriesDone < entries ? 0 : -1;
    return text;
  }
};

class Fill : public ::testing::Test {
protected:
  testing::ScriptedDesktop desktop;
  testing::TempDir programDirectory;
  FakeVariables variables;
  FakeRecords records;
  FakeTable table;
  FakeList list;
  // Holds pointers to the fakes, which are members declared before it and so outlive it. Tests
  // replace single hooks here.
  FormEnvironment environment{desktop, FormSettings{0, 0, 2}, programDirectory.text(),
                              FormHooks{&records, &variables, &table, &list}};
  // Kept across the calls within a test, so a refused page or a cancel stays in it until it is
  // reset.
  PrintJob job;
  FormRecordNumbers order{1, 5, -1};
  // The state in which the last text() call ended.
  FormPrintState state;

  // The numbers are customer, order and article, with -1 for none; by default there is a customer
  // and an order.
  std::string text(std::string_view form, FillMode mode = FillMode::Text, FormRecordNumbers numbers = {1, 5, -1}) {
    std::ostringstream out;
    FormOutput output;
    output.mode = mode;
    output.text = &out;
    state = fillFormText(form, output, numbers, environment, job);
    return out.str();
  }
};

TEST_F(Fill, TotalsStartAsFormattedZeros) {
  // The setting reaches the net sum, grand total, subtotal and discount, but the VAT amounts keep
  // two decimals.
  environment.settings.decimals = 3;
  EXPECT_EQ(text("[{NETTOSUMME}][{MWST}][{GESAMTSUMME}][{MWST0}][{mwst1}][{Mwst2}][{ZWISCHENSUMME}][{GESAMTRABATT}]"),
            "[    0.000][     0.00][    0.000][     0.00][     0.00][     0.00][         0.000][         0.000]\r\n");
  EXPECT_TRUE(variables.asked.empty());
}

TEST_F(Fill, TotalsShowTheRunningSums) {
  // Sets the totals directly. The table block stands first in the form because placeholders are
  // filled from left to right and show what the state holds by then.
  class Sums : public PositionTableBuilder {
    std::optional<std::string> build(const BlockRequest&, FormPrintState& state, PrintJob&) override {
      // The VAT and discount figures are numbers that get formatted, with halves rounded away from
      // zero (2.255 to 2.26, -4.005 to -4.01), while the three sums below are finished texts and
      // printed unchanged.
      state.vatTotals = {1.5, 2.255, 19};
      state.discountTotal = -4.005;
      state.subtotalShown = 1234.5;
      state.netSum = "        100.00";
      state.vatSum = "         19.00";
      state.grossSum = "        119.00";
      state.positionReference = -1;
      return std::string("T");
    }
  } sums;
  environment.hooks.positionTable = &sums;
  EXPECT_EQ(text("{RECHNUNG.1 [POS]}|{MWST0}|{MWST1}|{MWST2}|{GESAMTRABATT}|{ZWISCHENSUMME}|{NETTOSUMME}|{MWST}|{GESAMTSUMME}"),
            "T|     1.50|     2.26|    19.00|         -4.01|       1234.50|        100.00|         19.00|        119.00\r\n");
}

TEST_F(Fill, GrandTotalWithItsOwnArithmetic) {
  records.payable = 100;
  struct Case {
    const char* placeholder;
    const char* value;
  };
  // One operator and a number may follow the name. A missing number counts as 0, so "*" alone
  // gives 100 * 0, and other text after the name is ignored.
  const Case cases[] = {{"{GESAMTPREIS}", "100.00"},     {"{GESAMTPREIS+5}", "105.00"},
                        {"{gesamtpreis -10.5}", "89.50"}, {"{GESAMTPREIS *1.19}", "119.00"},
                        {"{GESAMTPREIS*}", "0.00"},       {"{GESAMTPREISE abc}", "100.00"}};
  for (const auto& c : cases) EXPECT_EQ(text(c.placeholder), std::string(c.value) + "\r\n") << c.placeholder;

  records.payable.reset(); // not handled: the placeholder stays
  EXPECT_EQ(text("{GESAMTPREIS}"), "{GESAMTPREIS}\r\n");
}

TEST_F(Fill, VariablesAreAskedWithTheTokenAsWritten) {
  // The key with the umlaut is matched only if "ä" is capitalised in the Windows code page as
  // well. The blanks after "Meier" are cut from the value.
  variables.values = {{"KUNDEN.NAME", "Meier   "}, {cp1252("ARTIKEL.RABATTFÄHIG"), "Ja"}};
  EXPECT_EQ(text(cp1252("{kunden.name}|{KUNDEN.NAME}|{ARTIKEL.RABATTFähig}|{FOO}|{SCHRIFT.FETT}")),
            cp1252("Meier|Meier|Ja|{FOO}|{SCHRIFT.FETT}\r\n"));
  EXPECT_EQ(variables.asked, (Lines{"{kunden.name}", "{KUNDEN.NAME}", cp1252("{ARTIKEL.RABATTFähig}"), "{FOO}",
                                    "{SCHRIFT.FETT}"}));
}

TEST_F(Fill, KeptBlanksHoldForTheRestOfThePass) {
  variables.values = {{"A", "a  "}, {"B", "b  "}};
  // The first {A} loses its blanks, the second, after {B.FIX}, keeps them.
  EXPECT_EQ(text("{A}|{B.FIX}|{A}|{B}"), "a|b  |a  |b  \r\n");
  EXPECT_TRUE(state.keepBlanks);
}

TEST_F(Fill, ValuesAreFilledTooExceptTheirFirstCharacter) {
  variables.values = {{"A", "Herr {B}"}, {"B", "Meier"}, {"C", "{B}"}, {"E", ""}};
  // Filling goes on one character into a value. In "Herr {B}" the brace is still found, "{B}" is
  // entered behind its brace and stays, and an empty value must not make the following {B} lose
  // its first character.
  EXPECT_EQ(text("{A}/{C}/{E}{B}"), "Herr Meier/{B}/Meier\r\n");
}

TEST_F(Fill, AValueThatHoldsItselfEndsLikeABraceWithoutEnd) {
  variables.values = {{"A", "x{A}"}};
  const std::string out = text("{A}");
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, messageText(15));
  // The value grows by one "x" per round, so a size limit has to stop it; the output must stay
  // below 2 MiB.
  EXPECT_LT(out.size(), std::size_t{2} << 20);
  EXPECT_EQ(out.substr(0, 4), "xxxx");

  // The form print ends with that pass even when line items remain.
  table.items = 100;
  // 100 items at 15 rows would take seven pages.
  text("{RECHNUNG.15 x}{A}");
  EXPECT_EQ(table.rowsAsked.size(), 1u);
}

TEST_F(Fill, ABraceWithoutEndShowsMessage15OnceAndKeepsTheRest) {
  variables.values = {{"A", "1"}, {"B", "2"}};
  EXPECT_EQ(text("Hallo {A}\r\nnoch {B}\r\nund {A und {B"), "Hallo 1\r\nnoch 2\r\nund {A und {B\r\n");
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].buttons, ButtonSet::Abort);

  // Over several page passes the message still comes once.
  desktop.shown.clear();
  // 5 items at 2 rows make three passes, and each of them meets the open brace.
  table.items = 5;
  text("{RECHNUNG.2 x} {B");
  EXPECT_EQ(table.rowsAsked.size(), 3u);
  EXPECT_EQ(desktop.shown.size(), 1u);
}

TEST_F(Fill, BlockHeadersGiveRowsAndTemplate) {
  table.items = 100;
  // A missing number gives 0, "2.9" is cut to 2 and a huge one is limited to 1000000. The template
  // is the rest up to and including the closing brace. The four blocks use up the 100 items (10 +
  // 15 + 2 + 73), so there is no second pass.
  text("{RECHNUNG.-10 [POS]}{RECHNUNG. [X]}{Rechnung.2.9x}{RECHNUNG.99999999 y}");
  EXPECT_EQ(table.rowsAsked, (std::vector<int>{-10, 0, 2, 1000000}));
  EXPECT_EQ(table.templates, (Lines{" [POS]}", " [X]}", "x}", " y}"}));
}

TEST_F(Fill, ATablePrintsPagesUntilTheLineItemsAreDone) {
  table.items = 20;
  variables.values = {};
  const std::string out = text("Seite {SEITE}\r\n{RECHNUNG.15 [POS]}\r\nSumme {GESAMTSUMME} Übertrag {ZWISCHENSUMME}");
  EXPECT_EQ(table.rowsAsked.size(), 2u);
  EXPECT_NE(out.find("Pos 15\r\nSumme s. Fortsetzung Übertrag         150.00\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Pos 20\r\n\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Summe         200.00 Übertrag         200.00\r\n"), std::string::npos) << out;
  EXPECT_EQ(state.positionNumber, 20);
  // The records are loaded once for the print, not once per page.
  EXPECT_EQ(records.loads, 1);
}

TEST_F(Fill, WithoutAnOrderThereAreNoLineItems) {
  table.items = 20;
  // The table is still asked, but it finds no line item to print.
  text("{RECHNUNG.15 [POS]}", FillMode::Text, FormRecordNumbers{1, -1, 7});
  EXPECT_EQ(table.rowsAsked.size(), 1u);
  EXPECT_EQ(state.positionNumber, 0);
}

TEST_F(Fill, UnhandledOrStuckTablesMakeOnePass) {
  environment.hooks = FormHooks{&records, nullptr, nullptr, nullptr};
  EXPECT_EQ(text("{RECHNUNG.15 [POS]}{LISTE.3 [X]}{A}"), "{RECHNUNG.15 [POS]}{LISTE.3 [X]}{A}\r\n");

  environment.hooks.positionTable = &table;
  // The position does not change, so without a check for progress the same page would repeat
  // forever.
  table.stuck = true;
  EXPECT_EQ(text("{RECHNUNG.15 [POS]}"), "klemmt\r\n");
  EXPECT_EQ(table.rowsAsked.size(), 1u);
}

TEST_F(Fill, TextOutputContinuesAListAtItsPlaceholder) {
  list.entries = 5;
  // The value is longer than its placeholder: the list starts at offset 5 in the form but at 17 in
  // the filled text, so a mix-up of the two offsets would show.
  variables.values = {{"A", "langer Kopfwert"}};
  // The first pass prints the whole form, the later ones start at the list placeholder and leave
  // out the head.
  EXPECT_EQ(text("{A}\r\n{LISTE.2 [X]}\r\nFuss\r\n"),
            "langer Kopfwert\r\nE1\r\nE2\r\nFuss\r\n\r\n"
            "E3\r\nE4\r\nFuss\r\n"
            "E5\r\nFuss\r\n");
  EXPECT_FALSE(state.listRestartOffset);
  EXPECT_EQ(state.listEntriesDone, 5);
}

TEST_F(Fill, OemOutputIsInCodePage850) {
  variables.values = {{"NAME", cp1252("Müller")}};
  // The dash has no counterpart in code page 850 and becomes "-"; the euro sign becomes D5. The
  // literal is split because the "e" would otherwise be read as part of the hex escape.
  EXPECT_EQ(text(cp1252("Grüße {NAME} – 5 €"), FillMode::Oem), "Gr\x81\xE1" "e M\x81ller - 5 \xD5\r\n");
}

TEST_F(Fill, RenderedPagesCountSeite) {
  table.items = 20;
  RecordingPrintDevice device;
  FormOutput output;
  output.device = &device;
  fillFormText("Seite {SEITE} {FOO}\r\n{RECHNUNG.15 [POS]}", output, order, environment, job);
  EXPECT_EQ(device.pagesEjected(), 2);
  // {FOO} is dropped on a rendered page, whereas text output keeps unknown placeholders.
  EXPECT_EQ(device.logLines("text 0,0 "), (Lines{"text 0,0 Seite 1 ", "text 0,0 Seite 2 "}));
  // The counter already stands at the page after the two ejected ones.
  EXPECT_EQ(job.pageCounter, 3);
}

TEST_F(Fill, ARefusedPageOrACancelEndsTheFormPrint) {
  table.items = 100;
  RecordingDeviceOptions options;
  options.acceptPage = [](int) { return false; };
  RecordingPrintDevice refusing(options);
  FormOutput output;
  output.device = &refusing;
  fillFormText("{RECHNUNG.15 [POS]}", output, order, environment, job);
  EXPECT_EQ(table.rowsAsked.size(), 1u);
  EXPECT_FALSE(job.pageAccepted);

  // The refused page is still noted in the job, so the cancel starts with a fresh one.
  job = PrintJob{};
  int polls = 0;
  // Asks for the cancel at the first poll and not again, so the job has to remember it.
  job.cancelRequested = [&] { return ++polls == 1; };
  text("{RECHNUNG.15 [POS]} {A} {B}");
  EXPECT_EQ(polls, 3); // once per placeholder
  EXPECT_TRUE(job.cancelled);
  // One request from the refused print and one from this one: the cancelled pass is finished, but
  // no further page follows.
  EXPECT_EQ(table.rowsAsked.size(), 2u);
}

class FillFile : public Fill {
protected:
  std::string fill(std::string_view path) {
    std::ostringstream out;
    FormOutput output;
    output.mode = FillMode::Text;
    output.text = &out;
    fillForm(path, output, order, environment, job);
    return out.str();
  }
};

TEST_F(FillFile, FindsTheFormAtItsPathOrByNameInTheProgramDirectory) {
  // The file's own line end and the one added after a pass make the two line ends expected below.
  testing::writeFile(programDirectory / "Rechnung.FOR", "Rechnung {SEITE}\r\n");
  EXPECT_EQ(fill((programDirectory / "Rechnung.FOR").string()), "Rechnung 1\r\n\r\n");
  // The directory does not exist here, so the name alone is looked up in the program directory,
  // without regard to case.
  EXPECT_EQ(fill("C:\\ZAV\\RECHNUNG.FOR"), "Rechnung 1\r\n\r\n");
  EXPECT_EQ(desktop.beeps, 0);

  EXPECT_EQ(fill("C:\\ZAV\\FEHLT.FOR"), "");
  EXPECT_EQ(fill(""), "");
  // One beep for the missing file and one for the empty path, without a message.
  EXPECT_EQ(desktop.beeps, 2);
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(FillFile, ALargeFormIsReportedAndCut) {
  std::string big(40000, 'x');
  // Makes lines of 78 characters plus a line end, 80 bytes each, so the cut at 32000 falls after
  // 400 whole lines.
  for (std::size_t i = 78; i < big.size(); i += 80) big.replace(i, 2, "\r\n");
  testing::writeFile(programDirectory / "gross.FOR", big);
  EXPECT_EQ(fill("gross.FOR"), big.substr(0, 32000) + "\r\n");
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text.substr(0, 20), "Der Text ist zu gro\xDF");

  desktop.shown.clear();
  // The message and the cut have different limits: 30000 bytes pass silently, 30001 bring the
  // message but are still printed whole. The output is 2 bytes longer because of the added line
  // end.
  testing::writeFile(programDirectory / "grenze.FOR", big.substr(0, 30000));
  EXPECT_EQ(fill("grenze.FOR").size(), 30002u);
  EXPECT_TRUE(desktop.shown.empty());
  testing::writeFile(programDirectory / "grenze.FOR", big.substr(0, 30001));
  EXPECT_EQ(fill("grenze.FOR").size(), 30003u);
  EXPECT_EQ(desktop.shown.size(), 1u);
}

TEST_F(FillFile, AMegabyteOfBytesThatAreNoTextIsHarmless) {
  std::string noise(1 << 20, '\0');
  // The fixed seed makes the noise the same in each run, and the unsigned arithmetic may wrap
  // around.
  std::uint32_t seed = 12345;
  for (char& c : noise) {
    seed = seed * 1103515245 + 12345;
    c = static_cast<char>(seed >> 16);
  }
  // The inserted text is 16 bytes long, like the part it replaces, so the size stays the same. It
  // mixes a complete command with an open brace.
  for (std::size_t i = 0; i < noise.size(); i += 997) noise.replace(i, 16, "{LINIE:1,2,3,4}{");
  testing::writeFile(programDirectory / "laerm.FOR", noise);
  RecordingPrintDevice device;
  FormOutput output;
  output.device = &device;
  fillForm("laerm.FOR", output, order, environment, job);
  // Message 6, and message 15 for the "{" that the cut at 32000 bytes leaves open.
  ASSERT_EQ(desktop.shown.size(), 2u);
  EXPECT_EQ(desktop.shown[0].text, messageText(6));
  EXPECT_EQ(desktop.shown[1].text, messageText(15));
  EXPECT_GE(device.pagesEjected(), 1);
  // The fonts created for the print must all be released again.
  EXPECT_EQ(device.fontsAlive(), 0);
  EXPECT_FALSE(job.cancelled);
}

TEST_F(FillFile, PrintFormRunsAWholeJob) {
  testing::writeFile(programDirectory / "brief.FOR", cp1252("Sehr geehrte Damen und Herren,\r\n{SCHRIFT.FETT}Grüße"));
  RecordingPrintDevice device;
  EXPECT_TRUE(printForm(device, "ZAV-VIZIROV -- Brief", "brief.FOR", order, environment, job));
  EXPECT_EQ(device.log().front(), "startJob ZAV-VIZIROV -- Brief");
  EXPECT_EQ(device.log().back(), "endJob");
  // The font command is carried out and not printed, and the second line stands 50 units below the
  // first.
  EXPECT_EQ(device.logLines("text "), (Lines{"text 0,0 Sehr geehrte Damen und Herren,", "text 0,50 Gr\xFC\xDF" "e"}));

  RecordingDeviceOptions refusing;
  refusing.acceptPage = [](int) { return false; };
  RecordingPrintDevice refused(refusing);
  EXPECT_FALSE(printForm(refused, "Brief", "brief.FOR", order, environment, job));
  // A refused page makes printForm return false and abort the job instead of ending it.
  EXPECT_EQ(refused.log().back(), "abortJob");
}

TEST_F(FillFile, AnInvoiceOverTwoPagesRepeatsItsFrame) {
  variables.values = {{"FIRMA.NAME1", "Muster GmbH"}, {"AUFTRAG.NUMMER", "4711"}};
  // Three rows fit on a page, so items 4 and 5 go to a second one.
  table.items = 5;
  RecordingPrintDevice device;
  FormOutput output;
  output.device = &device;
  fillForm(std::string(BILVANO_FIXTURES) + "/forms/rechnung.FOR", output, order, environment, job);

  EXPECT_EQ(device.pagesEjected(), 2);
  EXPECT_EQ(device.fontsAlive(), 0);
  EXPECT_EQ(device.logLines("createFont 1 ").front(),
            "createFont 1 ARIAL h=50 w=25 esc=0 weight=400 italic=0 underline=0 pitch=fixed");
  // One line per page: the frame is part of the form and is drawn again in each pass.
  EXPECT_EQ(device.logLines("line ").size(), 2u);
  EXPECT_EQ(device.logLines("line ").back(), "line 236,354 2244,354");
  EXPECT_EQ(device.logLines("rect ").back(), "rect 236,2952 2244,3188");
  const std::string log = device.logText();
  // After the big title the tab counts from the start of its own segment.
  EXPECT_NE(log.find("text 0,350 Rechnung 4711\n"), std::string::npos);
  EXPECT_NE(log.find("text 650,350         Seite 1"), std::string::npos);
  EXPECT_NE(log.find("text 650,350         Seite 2"), std::string::npos);
  EXPECT_NE(log.find("Gesamt s. Fortsetzung"), std::string::npos);
  // Five items of 10 each; the sum appears when the last item is printed.
  EXPECT_NE(log.find("Gesamt " + formatNumber(50, 14, 2)), std::string::npos);
  EXPECT_NE(log.find("text 0,500 Pos 4"), std::string::npos); // the second page's table
  EXPECT_LT(log.find("Seite 1"), log.find("endPage"));
  EXPECT_EQ(variables.asked.size(), 2u * 15u); // commands pass through the resolver too
}

} // namespace
} // namespace bilvano
