/*
 * Prints forms as text for orders in a temporary record store and compares the position table and
 * the sums around it. The constructor fills customers, articles, stock and one direct article; a
 * test appends an order with its line items and hands a form and the order number to pages() or
 * onePage(). Printing repeats the form until the chain of line items is used up, and pages() cuts
 * the output back into its passes. Settings are read anew for each print, so a test may switch the
 * price mode between two calls. Expected amounts follow from VAT rates of 15 % for class 0 and 7 %
 * for class 1.
 */
#include "forms/position_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "forms/document_form_hooks.h"
#include "support/record_builders.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::append;
using testing::appendOrder;
using testing::Line;
using Pages = std::vector<std::string>;

constexpr CalendarDate kToday{5, 3, 2024};
// Customers and articles are named by record position, counted from 0 in the order in which the
// constructor appends them. Changing that order makes these constants point to other records.
constexpr std::int32_t kCustomer = 0;
constexpr std::int32_t kExemptCustomer = 1;
constexpr double kCable = 0;     // "Kabel [3m]", class 0, unit "Stück", order number B-77
constexpr double kDesk = 1;      // "Schreibtisch" with three more description lines
constexpr double kBook = 2;      // "Buch", class 1
constexpr double kOddClass = 3;  // class "12"
constexpr double kDirect = -10;  // direct article 0: "Montage"

class PositionTableTest : public ::testing::Test {
protected:
  PositionTableTest() {
    applyDefaults(settings, dir.text(), kToday);
    settings.vatRates[0] = "15";
    settings.vatRates[1] = "7";
    settings.forms[slot::Currency] = "EUR";
    settings.bytes[settingsbyte::VatPriceMode] = 1; // prices exclude VAT

    append(store, RecordFileId::Customers, testing::customerNamed("Normal"));
    Record exempt = testing::customerNamed("Befreit");
    // This flag exempts the customer from VAT; the tests with gross prices depend on it.
    exempt.setInteger("FLAGS", 1);
    append(store, RecordFileId::Customers, exempt);

    Record cable = testing::articleRecord("A-1", "Kabel [3m]", "0", "9.90");
    cable.setText("EINHEIT", cp1252("Stück"));
    addArticle(cable, "B-77");
    Record desk = testing::articleRecord("A-2", "Schreibtisch", "0", "300");
    desk.setText("BEZEICHNUNG2", "Buche massiv");
    // Blanks only: the table skips such a description instead of printing an empty row for it.
    desk.setText("BEZEICHNUNG3", "   ");
    desk.setText("BEZEICHNUNG4", "160 x 80 cm");
    addArticle(desk, "B-78");
    addArticle(testing::articleRecord("A-3", "Buch", "1", "20"), "");
    addArticle(testing::articleRecord("A-4", "Seltsam", "12", "1"), "");
    append(store, RecordFileId::DirectArticles, testing::articleRecord("DIREKT", "Montage", "0", "0"));
  }

  // Appends a stock record for every article, even without an order number, so that article and
  // stock keep the same record position.
  void addArticle(const Record& article, const std::string& orderNumber) {
    append(store, RecordFileId::Articles, article);
    Record stock = gapStock();
    stock.setText("BESTELLNUMMER", orderNumber);
    append(store, RecordFileId::Stock, stock);
  }

  // The pages of a form print of order `order`; each page pass starts with "=" and SEITE.
  Pages pages(const std::string& utf8Form, double order) {
    // New hooks for each print, so sums and article buffers do not carry over from an earlier one.
    DocumentFormHooks hooks(store, settings, clock, desktop);
    FormEnvironment environment{desktop, formSettings(settings), dir.text(), hooks.hooks()};
    std::ostringstream out;
    FormOutput output;
    output.mode = FillMode::Text;
    output.text = &out;
    PrintJob job;
    // The added first line marks where each pass over the form begins. A test form must therefore
    // not start a line of its own with "=".
    state = fillFormText(cp1252("={SEITE}\r\n" + utf8Form), output, {-1, order, -1}, environment, job);
    lastArticle = hooks.buffers().article.text("NUMMER");
    // References obtained from store.open() before this call must not be used afterwards; tests
    // open the file again.
    store.closeAll();
    Pages result;
    std::string text = utf8FromCp1252(out.str());
    // at stands on the "=" of a pass. The search starts one character later to find the next mark,
    // and the line break before that mark is still counted to the current page.
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t next = text.find("\r\n=", at + 1);
      const std::size_t end = next == std::string::npos ? text.size() : next + 2;
      result.push_back(text.substr(at + 1, end - at - 1)); // without the "="
      at = end;
    }
    return result;
  }

  // Reports a wrong page count with EXPECT because ASSERT cannot be used in a function that
  // returns a value, and then goes on with the first page or an empty string.
  std::string onePage(const std::string& utf8Form, double order) {
    const Pages p = pages(utf8Form, order);
    EXPECT_EQ(p.size(), 1u);
    return p.empty() ? std::string() : p.front();
  }

  testing::TempDir dir;
  testing::ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  // Declared after dir and desktop, which its initializer uses; it is also destroyed before the
  // directory.
  RecordStore store{dir.text(), desktop};
  FormPrintState state;
  std::string lastArticle;
};

TEST_F(PositionTableTest, ColumnsWithTheirLeastWidths) {
  // A line item gives article, quantity, price and, optionally, discount in percent: 2.5 x 9.90
  // less 10 % = 22.275, printed as 22.28.
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 2.5, 9.9, 10}});
  EXPECT_EQ(onePage("{RECHNUNG.1 |[POS]|[ARTIKELNUMMER]|[BESTELLNUMMER]|[ANZAHL]|[EINHEIT]|[RABATT]|}\r\n", order),
            "1\r\n |1  |A-1         |B-77        |2.5    |Stück  | 10|\r\n\r\n"); // the template starts with its blank
  EXPECT_EQ(onePage("{RECHNUNG.1 [BEZEICHNUNG]|[WAEHRUNG]|[EPREIS]|[EPREISNETTO]|[GESAMTPREIS]|[GESAMTPREISNETTO]|}\r\n",
                    order),
            "1\r\n"
            " Kabel [3m]                    |EUR|        9.90|        9.90|         22.28|         22.28|\r\n\r\n");
}

TEST_F(PositionTableTest, ColumnWidthsAndOtherNames) {
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 2.5, 9.9}});
  // A positive width aligns left, a negative one right, and text that is too long is cut: 9.90 at
  // width 2 becomes "9.". Width 0 means the column's own width. An unknown name prints itself, and
  // a width that is no number is dropped, leaving X.
  EXPECT_EQ(onePage("{RECHNUNG.1[ANZAHL.-5]|[BEZEICHNUNG.5]|[POS.-3]|[TEXT]|[text.6]|[EPREIS.2]|[ANZAHL.0]|[X.abc]}", order),
            "1\r\n  2.5|Kabel|  1|TEXT|TEXT  |9.|2.5    |X\r\n");
  // Widths are limited to 150 characters either way.
  EXPECT_EQ(onePage("{RECHNUNG.1[BEZEICHNUNG.999]|[POS.-99999]|}", order),
            "1\r\nKabel [3m]" + std::string(140, ' ') + "|" + std::string(149, ' ') + "1|\r\n");
}

TEST_F(PositionTableTest, AColumnValueIsNotScannedAgain) {
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 1, 9.9}});
  // The article's name contains "[3m]", which has to appear as it is. POS is three wide, but
  // blanks at the very end of a table are cut, so the row ends with the digit.
  EXPECT_EQ(onePage("{RECHNUNG.1[BEZEICHNUNG.12] [POS]}", order), "1\r\nKabel [3m]   1\r\n");
}

TEST_F(PositionTableTest, TextLinesShowOnlyTheirDescription) {
  // A direct article at price 0 is a text line. It shows no number but uses one up, which is why
  // the next row is numbered 2. The item with article -1 prints an empty row.
  const double order =
      appendOrder(store, kCustomer, "1", {{kDirect, 1, 0}, {kDirect, 2, 50}, {kCable, 1, 0}, {-1, 1, 0}});
  EXPECT_EQ(onePage("{RECHNUNG.4|[POS]|[ARTIKELNUMMER.6]|[BEZEICHNUNG.8]|[ANZAHL.-3]|[GESAMTPREIS.-7]|}", order),
            "1\r\n"
            "|   |      |Montage |   |       |\r\n"
            "|2  |DIREKT|Montage |  2| 100.00|\r\n"
            "|3  |A-1   |Kabel [3|  1|   0.00|\r\n" // an article of the file at price 0 is no text line
            "|   |      |        |   |       |\r\n");
}

TEST_F(PositionTableTest, ExtraDescriptionLinesStandUnderTheDescription) {
  const double order = appendOrder(store, kCustomer, "1", {{kDesk, 1, 300}, {kCable, 1, 9.9}});
  // The desk takes three rows, indented to the column of its description. With the cable that
  // makes four, and the fifth row of the table stays empty.
  EXPECT_EQ(onePage("{RECHNUNG.5 [POS] [BEZEICHNUNG.14] [GESAMTPREIS.-8]}", order),
            "1\r\n"
            " 1   Schreibtisch     300.00\r\n"
            "     Buche massiv\r\n"
            "     160 x 80 cm\r\n"
            " 2   Kabel [3m]         9.90\r\n"
            "\r\n");
}

TEST_F(PositionTableTest, RowsPerPage) {
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 1, 1}});
  for (const auto& [table, lineBreaks] :
       std::initializer_list<std::pair<const char*, std::size_t>>{{"{RECHNUNG.0[POS]}", 14},
                                                                  {"{RECHNUNG.-10[POS]}", 9},
                                                                  {"{RECHNUNG.[POS]}", 14},
                                                                  {"{RECHNUNG.3.9[POS]}", 2}}) {
    // The table is filled up to its row count, and the last row has no break of its own: 15 rows
    // give 14 breaks. Zero or a missing number means 15 rows, -10 counts as 10, and 3.9 is cut to
    // 3.
    const std::string page = onePage(std::string(table) + "|", order);
    EXPECT_EQ(page, "1\r\n1  " + [&] {
      std::string breaks;
      for (std::size_t i = 0; i < lineBreaks; ++i) breaks += "\r\n";
      return breaks;
    }() + "|\r\n") << table;
  }
}

TEST_F(PositionTableTest, AnOrderWithoutLineItemsGivesEmptyRowsAndZeroSums) {
  const double order = appendOrder(store, kCustomer, "1", {});
  EXPECT_EQ(onePage("{RECHNUNG.3 [POS]}|{NETTOSUMME}|{MWST}|{GESAMTSUMME}", order),
            "1\r\n\r\n\r\n\r\n|          0.00|          0.00|          0.00\r\n");
}

TEST_F(PositionTableTest, ContinuationPagesCarryTheSubtotal) {
  // Eight lines at four rows a page: the desk's two extra lines push a third page.
  const double order = appendOrder(store, kCustomer, "7", {{kCable, 1, 10}, {kDesk, 1, 300}, {kCable, 1, 10},
                                                           {kCable, 1, 10}, {kCable, 1, 10}, {kDesk, 1, 300},
                                                           {kCable, 1, 10}, {kCable, 1, 10}});
  // ZWISCHENSUMME stands twice because its value depends on its place: above the table it holds
  // the sum of the earlier pages, below it also includes the current page.
  const Pages p = pages("Übertrag {ZWISCHENSUMME}\r\n{RECHNUNG.4[POS] [BEZEICHNUNG.12] [GESAMTPREIS.-8]}\r\n"
                        "Zwischensumme {ZWISCHENSUMME}|{NETTOSUMME}|{MWST}|{GESAMTSUMME}\r\n",
                        order);
  // Until the last line item is printed, the totals show dashes and a reference to the next page;
  // only the subtotal has a value.
  ASSERT_EQ(p.size(), 3u) << p[0] << "#" << p[1];
  // (Text output: SEITE counts only pages that a printer ejects.)
  EXPECT_EQ(p[0], "1\r\nÜbertrag           0.00\r\n"
                  "1   Kabel [3m]      10.00\r\n"
                  "2   Schreibtisch   300.00\r\n"
                  "    Buche massiv\r\n"
                  "    160 x 80 cm\r\n"
                  "Zwischensumme         310.00|-----------.--|-----------.--|s. Fortsetzung\r\n\r\n");
  // The desk starts in the fourth row and its two further lines still follow, so this page has six
  // rows. Subtotal: 310 + 3 x 10 + 300 = 640.
  EXPECT_EQ(p[1], "1\r\nÜbertrag         310.00\r\n"
                  "3   Kabel [3m]      10.00\r\n"
                  "4   Kabel [3m]      10.00\r\n"
                  "5   Kabel [3m]      10.00\r\n"
                  "6   Schreibtisch   300.00\r\n"
                  "    Buche massiv\r\n"
                  "    160 x 80 cm\r\n"
                  "Zwischensumme         640.00|-----------.--|-----------.--|s. Fortsetzung\r\n\r\n");
  // Final sums cover the whole order, not just this page: 15 % of 660.00 is 99.00, together
  // 759.00.
  EXPECT_EQ(p[2], "1\r\nÜbertrag         640.00\r\n"
                  "7   Kabel [3m]      10.00\r\n"
                  "8   Kabel [3m]      10.00\r\n"
                  "\r\n\r\n"
                  "Zwischensumme         660.00|        660.00|         99.00|        759.00\r\n\r\n");
}

TEST_F(PositionTableTest, TwentyLinesAtFifteenAPage) {
  std::vector<Line> lines(20, Line{kCable, 1, 2});
  const double order = appendOrder(store, kCustomer, "1", lines);
  const Pages p = pages("{RECHNUNG.15[POS]}|{ZWISCHENSUMME}|{NETTOSUMME}|{MWST}|{GESAMTSUMME}", order);
  ASSERT_EQ(p.size(), 2u);
  // 15 x 2 = 30.00 on the first page. The second has five line items and ten empty rows and ends
  // at 40.00, with 6.00 VAT.
  EXPECT_TRUE(p[0].ends_with("14 \r\n15|         30.00|-----------.--|-----------.--|s. Fortsetzung\r\n")) << p[0];
  EXPECT_TRUE(p[1].starts_with("1\r\n16 \r\n17 \r\n")) << p[1];
  EXPECT_TRUE(p[1].ends_with("20 \r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n|         40.00|         40.00|"
                             "          6.00|         46.00\r\n"))
      << p[1];
}

TEST_F(PositionTableTest, ALineStartedOnTheLastRowKeepsItsDescriptionLines) {
  std::vector<Line> lines(14, Line{kCable, 1, 1});
  lines.push_back({kDesk, 1, 1});
  lines.push_back({kCable, 1, 1});
  const double order = appendOrder(store, kCustomer, "1", lines);
  const Pages p = pages("{RECHNUNG.15[POS] [BEZEICHNUNG.12]}|", order);
  ASSERT_EQ(p.size(), 2u);
  // The row limit is checked between line items, not within one. The desk begins in row 15 and
  // runs on to row 17; item 16 then opens the next page.
  EXPECT_TRUE(p[0].ends_with("15  Schreibtisch\r\n    Buche massiv\r\n    160 x 80 cm|\r\n")) << p[0];
  EXPECT_TRUE(p[1].starts_with("1\r\n16  Kabel [3m]  \r\n")) << p[1];
}

TEST_F(PositionTableTest, GrossPricesForACustomerLiableToVat) {
  settings.bytes[settingsbyte::VatPriceMode] = 0;
  // With gross prices the net columns take the VAT out: 11.50 / 1.15 = 10.00, and for two pieces
  // 23.00 becomes 20.00. The difference of 3.00 is the VAT.
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 2, 11.5}});
  EXPECT_EQ(onePage("{RECHNUNG.1[EPREIS.-6][EPREISNETTO.-7][GESAMTPREIS.-7][GESAMTPREISNETTO.-7]}"
                    "|{NETTOSUMME}|{MWST}|{GESAMTSUMME}|{MWST0}",
                    order),
            "1\r\n 11.50  10.00  23.00  20.00|         20.00|          3.00|         23.00|     3.00\r\n");
}

TEST_F(PositionTableTest, NetPricesSumTheAmountsAsPrinted) {
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 1, 10.004}, {kCable, 1, 10.004}});
  // The amounts are added before rounding: 2 x 10.004 = 20.008 shows as 20.01, while two amounts
  // rounded to 10.00 would give 20.00. The table needs no columns for the sums to run.
  EXPECT_EQ(onePage("{RECHNUNG.2}|{NETTOSUMME}|{MWST}|{GESAMTSUMME}", order),
            "1\r\n\r\n|         20.01|          3.00|         23.01\r\n");
}

TEST_F(PositionTableTest, GrossPricesForAnExemptCustomerAreShownNet) {
  settings.bytes[settingsbyte::VatPriceMode] = 0;
  const double order = appendOrder(store, kExemptCustomer, "1", {{kCable, 2, 11.5}});
  // For this customer the gross columns show the net price too, and no VAT is added to the sum.
  EXPECT_EQ(onePage("{RECHNUNG.1[EPREIS.-6][EPREISNETTO.-7][GESAMTPREIS.-7][GESAMTPREISNETTO.-7]}"
                    "|{NETTOSUMME}|{MWST}|{GESAMTSUMME}",
                    order),
            "1\r\n 10.00  10.00  20.00  20.00|         20.00|          0.00|         20.00\r\n");
}

TEST_F(PositionTableTest, VatTotalsPerClass) {
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 1, 100}, {kBook, 1, 100}, {kOddClass, 1, 100}});
  // Class "12" goes to the total of class 1 (its first character) with the rate of class 1;
  // as a price rate it counts as class 0.
  EXPECT_EQ(onePage("{RECHNUNG.3[EPREIS.-7][ARTIKELNUMMER.1]}{MWST0}|{MWST1}|{MWST2}|{MWST}", order),
            "1\r\n 100.00A\r\n 100.00A\r\n 100.00A    15.00|    14.00|     0.00|         29.00\r\n");
  settings.bytes[settingsbyte::VatPriceMode] = 0;
  // Class "12" gets its net price at 15 %, 100 / 1.15 = 86.96, but its VAT at 7 %. The total is
  // 13.04 + 6.54 + 6.54, added unrounded to 26.13.
  EXPECT_EQ(onePage("{RECHNUNG.3[EPREISNETTO.-7]}{MWST}", order),
            "1\r\n  86.96\r\n  93.46\r\n  86.96         26.13\r\n");
}

TEST_F(PositionTableTest, TheAmountPayableOfTheOrder) {
  // Net prices: 2 x 11.90 at 15 % = 27.37; 1 x 20 at 7 % = 21.40.
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 2, 11.9}, {kBook, 1, 20}});
  // Text after the name may hold a calculation, 48.77 * 2 = 97.54; anything else, such as "abc",
  // is ignored. Outside a table {POS.-2} is no variable and stays as written.
  EXPECT_EQ(onePage("{RECHNUNG.2}{GESAMTPREIS}|{GESAMTPREIS*2}|{GESAMTPREIS+5}|{GESAMTPREIS -1.5}|{GESAMTPREISabc}|"
                    "{POS.-2}{ARTIKEL.NUMMER}",
                    order),
            "1\r\n\r\n48.77|97.54|53.77|47.27|48.77|{POS.-2}A-3\r\n");
  // Gross prices for an exempt customer: the VAT comes off, 2 x 11.90 / 1.15 = 20.70.
  settings.bytes[settingsbyte::VatPriceMode] = 0;
  const double exempt = appendOrder(store, kExemptCustomer, "2", {{kCable, 2, 11.9}});
  // The form has no table at all, so this amount is worked out from the order's line items and not
  // from printed rows.
  EXPECT_EQ(onePage("{GESAMTPREIS}", exempt), "1\r\n20.70\r\n");
}

TEST_F(PositionTableTest, DiscountTotalCountsEachPriceColumn) {
  settings.bytes[settingsbyte::VatPriceMode] = 0;
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 2, 11.5, 10}});
  // Without a price column no discount is collected. The gross column adds 10 % of 23.00 = 2.30,
  // the net column 10 % of 20.00 = 2.00. Width 1 leaves only the first digit of the amounts 20.70
  // and 18.00.
  EXPECT_EQ(onePage("{RECHNUNG.1}{GESAMTRABATT}", order), "1\r\n          0.00\r\n");
  EXPECT_EQ(onePage("{RECHNUNG.1[GESAMTPREIS.1]}{GESAMTRABATT}", order), "1\r\n2          2.30\r\n");
  EXPECT_EQ(onePage("{RECHNUNG.1[GESAMTPREISNETTO.1]}{GESAMTRABATT}", order), "1\r\n1          2.00\r\n");
  // Both columns in one row: the discount counts twice.
  EXPECT_EQ(onePage("{RECHNUNG.1[GESAMTPREIS.1][GESAMTPREISNETTO.1]}{GESAMTRABATT}", order),
            "1\r\n21          4.30\r\n");
}

TEST_F(PositionTableTest, ALoopingChainEndsAtTheFirstLineItemPrintedBefore) {
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 1, 1}, {kCable, 2, 1}, {kCable, 3, 1}});
  Record last(layout::lineItem);
  RecordFile& positions = store.open(RecordFileId::LineItems);
  positions.read(2, last.bytes());
  // Leads from the third line item back to the second. Each item is taken once, so the sum is 1 +
  // 2 + 3 = 6 and with 15 % VAT 6.90.
  last.setNumber("NAECHSTE", 1); // 0 -> 1 -> 2 -> 1 -> ...
  positions.write(2, last.bytes());
  const Pages p = pages("{RECHNUNG.2[ANZAHL.1]}|{GESAMTSUMME}", order);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1], "1\r\n3\r\n|          6.90\r\n");

  // A line item naming itself.
  last.setNumber("NAECHSTE", 2);
  // pages() has closed the store's files, so the file is opened again rather than written through
  // the earlier reference.
  store.open(RecordFileId::LineItems).write(2, last.bytes());
  EXPECT_EQ(onePage("{RECHNUNG.5[ANZAHL.1]}|", order), "1\r\n1\r\n2\r\n3\r\n\r\n|\r\n");
}

TEST_F(PositionTableTest, ALinkOutsideTheFileEndsTheChainWithAnEmptyLine) {
  const double order = appendOrder(store, kCustomer, "1", {{kCable, 1, 1}});
  Record item(layout::lineItem);
  RecordFile& positions = store.open(RecordFileId::LineItems);
  positions.read(0, item.bytes());
  // The link is far beyond the single record of the file. It produces one row with empty columns
  // and adds nothing to the sum, which stays at 1.00 plus 15 % = 1.15.
  item.setNumber("NAECHSTE", 1e18);
  positions.write(0, item.bytes());
  EXPECT_EQ(onePage("{RECHNUNG.3[POS][BEZEICHNUNG.5]|}{GESAMTSUMME}", order),
            "1\r\n1  Kabel|\r\n        |\r\n          1.15\r\n");
}

TEST_F(PositionTableTest, AMissingArticlePrintsBlanksAndArticleVariablesFollowTheLastLine) {
  const double order = appendOrder(store, kCustomer, "1", {{kBook, 1, 5}, {99, 1, 5}, {kCable, 1, 5}});
  // One row per page shows the article variable after each line item. The missing article empties
  // it, so A-3 from the page before does not remain.
  const Pages p = pages("{RECHNUNG.1[ARTIKELNUMMER.3]|[BEZEICHNUNG.2]}|{ARTIKEL.NUMMER}", order);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], "1\r\nA-3|Bu|A-3\r\n");
  EXPECT_EQ(p[1], "1\r\n   ||\r\n"); // article 99 does not exist
  EXPECT_EQ(p[2], "1\r\nA-1|Ka|A-1\r\n");
  // The hooks' article buffer still holds the article of the last line item when printing has
  // ended.
  EXPECT_EQ(lastArticle, "A-1");
}

} // namespace
} // namespace bilvano
