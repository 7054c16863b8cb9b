/*
 * Checks a price grid that derives margin, net and gross from one another for three price levels.
 * Cell 0 is the purchase price, followed by margin, net and gross for each level: cells 1 to 3, 4
 * to 6 and 7 to 9. A grid is filled from the article, edit() recomputes the other two cells of the
 * level, and takeOver() writes the prices back. The VAT mode in the settings decides whether the
 * stored price is the net or the gross one.
 */
#include "masterdata/price_calculation.h"

#include <gtest/gtest.h>

#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "masterdata/article_records.h"
#include "support/scripted_desktop.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using Result = PriceCalculation::EditResult;

class PriceCalculationTest : public ::testing::Test {
protected:
  PriceCalculationTest() {
    applyDefaults(settings, "/tmp", {16, 12, 2026});
    // The article's rate "1" picks this entry, so gross is net x 1.15 throughout. With EK at 10, a
    // margin of 50 gives 10 x 1.5 = 15.00 net and 17.25 gross.
    settings.vatRates[1] = "15";
    article = newBlankArticle(settings);
    article.setText("UMSATZSTEUERSATZ", "1");
    article.setText("EK", "10");
  }
  // Prices excluding VAT (settings byte 3 = 1) or including it (0).
  PriceCalculation grid(bool excludingVat) {
    // The mode is written to the fixture's settings and stays set for whatever reads them next in
    // the same test.
    settings.bytes[settingsbyte::VatPriceMode] = excludingVat ? 1 : 0;
    return PriceCalculation(article, settings, desktop);
  }
  // Copies the texts, so a snapshot taken before an edit can be compared with the grid afterwards.
  static std::vector<std::string> cells(const PriceCalculation& g) {
    std::vector<std::string> all;
    for (int i = 0; i < PriceCalculation::kCells; ++i) all.push_back(g.cell(i));
    return all;
  }

  Settings settings;
  ScriptedDesktop desktop;
  Record article{layout::article};
};

TEST_F(PriceCalculationTest, AMarginTypedGivesNetAndGrossAndTheNetPriceIsStored) {
  PriceCalculation g = grid(true);
  EXPECT_EQ(g.edit(1, "50"), Result::Recomputed);
  EXPECT_EQ(g.cell(1), "50");
  EXPECT_EQ(g.cell(2), "15.00");
  EXPECT_EQ(g.cell(3), "17.25");
  g.takeOver(article);
  EXPECT_EQ(article.text("VK"), "15.00");

  // Including VAT the gross cell is what is stored.
  PriceCalculation including = grid(false);
  including.edit(1, "50");
  including.takeOver(article);
  EXPECT_EQ(article.text("VK"), "17.25");
}

TEST_F(PriceCalculationTest, FillDerivesTheOtherPriceAndThePlainMarginInBothModes) {
  article.setText("VK", "15");
  // Read as gross, 11.5 / 1.15 = 10 equals EK, so the margin is 0. Read as net, the margin is 15
  // and the gross 13.225 shows as 13.23. The third level has no price, which counts as 0 and gives
  // (0 / 10 - 1) x 100 = -100.
  article.setText("VK2", "11.5");
  // Including VAT: 15 is gross; net 13.04; margin (15 / 1.15 / 10 - 1) x 100 plainly, cut.
  EXPECT_EQ(cells(grid(false)), (std::vector<std::string>{"10", "30.4347826", "13.04", "15.00", "0", "10.00",
                                                          "11.50", "-100", "0.00", "0.00"}));
  // Excluding VAT: 15 is net.
  EXPECT_EQ(cells(grid(true)), (std::vector<std::string>{"10", "50", "15.00", "17.25", "15", "11.50", "13.23",
                                                         "-100", "0.00", "0.00"}));
  settings.decimals = 3;
  EXPECT_EQ(grid(true).cell(3), "17.250");
}

TEST_F(PriceCalculationTest, ATypedCellKeepsItsTextAndOnlyRecomputedPricesGetTwoDecimals) {
  article.setText("VK", "15");
  PriceCalculation g = grid(true);
  const auto before = cells(g);
  EXPECT_EQ(g.edit(2, "15.00"), Result::Unchanged); // the same text: nothing recomputed
  EXPECT_EQ(cells(g), before);

  EXPECT_EQ(g.edit(6, "17,25"), Result::Recomputed); // gross of level 2, decimal comma
  EXPECT_EQ(g.cell(6), "17.25");
  EXPECT_EQ(g.cell(5), "15.00");
  EXPECT_EQ(g.cell(4), "50"); // from the unrounded net price
  EXPECT_EQ(g.edit(5, "12"), Result::Recomputed);
  EXPECT_EQ(g.cell(5), "12");
  EXPECT_EQ(g.cell(6), "13.80");
  EXPECT_EQ(g.cell(4), "20");
  // The point groups thousands and the comma marks the decimals, giving 1234.5. Gross is 1419.675,
  // shown as 1419.68, and the margin is (1234.5 / 10 - 1) x 100 = 12245.
  EXPECT_EQ(g.edit(8, "1.234,5"), Result::Recomputed);
  EXPECT_EQ(g.cell(8), "1234.5");
  EXPECT_EQ(g.cell(9), "1419.68");
  EXPECT_EQ(g.cell(7), "12245");
}

TEST_F(PriceCalculationTest, WhatIsNotANumberIsRefusedAndHugeNumbersStayTrue) {
  PriceCalculation g = grid(true);
  const auto before = cells(g);
  EXPECT_EQ(g.edit(2, "abc"), Result::Refused);
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_NE(desktop.shownUtf8()[0].find("\"abc\""), std::string::npos);
  EXPECT_NE(desktop.shownUtf8()[0].find("1.Verkaufspreis Netto"), std::string::npos);
  EXPECT_EQ(g.edit(2, ""), Result::Refused); // emptied: back quietly
  EXPECT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(g.edit(0, "5"), Result::Refused); // EK is shown, not edited
  // Cells run from 0 to 9, so 10 is the first index outside the grid.
  EXPECT_EQ(g.edit(10, "5"), Result::Refused);
  EXPECT_EQ(cells(g), before);

  // 10^20 as a net price: every cell still holds at most 10 characters and its true value.
  EXPECT_EQ(g.edit(2, "1E20"), Result::Recomputed);
  // 1.15 x 10^20 does not fit as plain digits, so it changes to exponent form, here exactly 10
  // characters long.
  EXPECT_EQ(g.cell(3), "1.1500E+20");
  EXPECT_EQ(g.cell(1), "1E+21");
  EXPECT_EQ(g.edit(3, "123456789012"), Result::Recomputed); // typed text is cut
  EXPECT_EQ(g.cell(3), "1234567890");
}

TEST_F(PriceCalculationTest, ClearAsksAndRefillsFromTheArticle) {
  PriceCalculation g = grid(true);
  const auto before = cells(g);
  g.edit(1, "50");
  desktop.answers = {2};
  g.clear();
  EXPECT_EQ(g.cell(1), "50");
  EXPECT_EQ(desktop.shown.back().text, messageText(17));
  desktop.answers = {1};
  // The edit was not taken over, so the article still holds its old prices and refilling from it
  // brings back the first snapshot.
  g.clear();
  EXPECT_EQ(cells(g), before);
}

} // namespace
} // namespace bilvano
