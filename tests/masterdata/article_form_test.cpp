/*
 * Drives the article form as a user would, against record files in a temporary directory, and
 * checks what reaches the screen, the settings and the files. Dialogs are scripted: a test queues
 * button numbers in desktop.answers, where 1 is "Ja" and 2 is "Nein", then reads desktop.shown for
 * what was asked. Forms made in one test share the fixture's store and settings, so an article
 * saved by one form is found by the next and the number counters run on. Articles are addressed by
 * their zero-based record index, which also selects their stock record; NUMMER is a separate
 * value.
 */
#include "masterdata/article_form.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "masterdata/article_records.h"
#include "store/list_file.h"
#include "store/position_chain.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

class ArticleFormTest : public ::testing::Test {
protected:
  // The counters start at known values so that tests can expect exact numbers: the first article
  // gets 1000 and the first stock record 50. VAT rate 1 is 15 %, which the margin test relies on.
  ArticleFormTest() {
    applyDefaults(settings, dir.text(), kToday);
    settings.nextArticle = 1000;
    settings.nextStock = 50;
    settings.vatRates[1] = "15";
  }

  // With start at -1 the form opens on a new blank article, otherwise on the stored record with
  // that index. The picker reads picked only when it is called, so a test may set it after the
  // form exists. It captures this, so a form must not outlive the fixture.
  ArticleForm form(ArticleFormMode mode = ArticleFormMode::Edit, std::int64_t start = -1) {
    ArticleForm f({store, settings, desktop, clock, dir.text(), [this] { return picked; }}, mode);
    f.start(start);
    return f;
  }

  // Writes straight into the article record instead of going through setInput, so no input rule or
  // margin question gets in the way. The returned value is the record index that form and stored
  // expect, not the NUMMER.
  std::int64_t addArticle(const std::string& description, const std::string& ek = "", const std::string& vk = "") {
    ArticleForm f = form();
    f.article().setText("BEZEICHNUNG1", cp1252(description));
    f.article().setText("EK", ek);
    f.article().setText("VK", vk);
    const std::int64_t n = f.current();
    EXPECT_TRUE(f.save());
    return n;
  }

  // Reads from the store, so it shows what was saved and not what a form still holds in memory.
  Record stored(RecordFileId id, std::int64_t n) {
    Record record(*recordFileInfo(id).layout);
    store.open(id).read(n, record.bytes());
    return record;
  }

  // A parts list of `article` naming `parts` (one of each).
  void givePartsList(std::int64_t article, std::initializer_list<std::int32_t> parts) {
    ArticleForm f = form(ArticleFormMode::Edit, article);
    // -1 stands for an empty chain. The first append puts its item's index into head, later ones
    // leave it alone, and that index becomes the article's STUECKLISTE.
    double head = -1;
    for (std::int32_t part : parts) {
      Record item = freePosition();
      item.setInteger("ARTIKEL", part);
      appendToChain(store.open(RecordFileId::PartsLists), head, item, true, settings.lastPartsListItem);
    }
    f.article().setNumber("STUECKLISTE", head);
    // ASSERT_TRUE needs a void function, and a failure here leaves only this helper, not the
    // calling test.
    ASSERT_TRUE(f.save());
  }

  static constexpr CalendarDate kToday{16, 12, 2026};
  // The order of these members matters: store is built from dir and desktop, and it must be
  // destroyed before the directory is.
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{kToday};
  Settings settings;
  RecordStore store{dir.text(), desktop};
  std::optional<std::int64_t> picked;
};

TEST_F(ArticleFormTest, ANewArticleIsNumberedAndTheNearEmptyRuleAsksOnlyForNewOnes) {
  ArticleForm f = form();
  EXPECT_TRUE(f.isNew());
  EXPECT_EQ(f.article().text("NUMMER"), "1000");
  EXPECT_EQ(f.article().text("UMSATZSTEUERSATZ"), "0");
  EXPECT_EQ(f.article().number("STUECKLISTE"), -1);
  EXPECT_EQ(f.title(cp1252("Artikelbearbeitung")), cp1252("Artikelbearbeitung [0. Datensatz]"));

  // "Nein" must leave the file empty and the form usable, because the same form saves on "Ja"
  // right after.
  desktop.answers = {2};
  EXPECT_FALSE(f.save());
  EXPECT_EQ(desktop.shown.back().text, messageText(29));
  EXPECT_EQ(f.count(), 0);
  desktop.answers = {1};
  EXPECT_TRUE(f.save());
  EXPECT_EQ(settings.nextArticle, 1001);

  // An existing article is written without asking, even when its descriptions are empty.
  const std::size_t asked = desktop.shown.size();
  // A saved number above the counter pulls it along: 5000 makes the next one 5001, which the blank
  // article shown after mainButton then carries.
  f.article().setText("NUMMER", "5000");
  EXPECT_TRUE(f.save());
  EXPECT_EQ(desktop.shown.size(), asked);
  EXPECT_EQ(settings.nextArticle, 5001);
  f.mainButton();
  EXPECT_EQ(f.current(), 1);
  EXPECT_EQ(f.article().text("NUMMER"), "5001");
}

TEST_F(ArticleFormTest, SavingKeepsTheStockFileInStepWithBlankStockRecords) {
  // Three articles written without their stock records (an older or damaged file set).
  RecordFile& articles = store.open(RecordFileId::Articles);
  Record raw = newBlankArticle(settings);
  raw.setText("BEZEICHNUNG1", "alt");
  for (int i = 0; i < 3; ++i) articles.write(i, raw.bytes());
  ASSERT_EQ(store.open(RecordFileId::Stock).count(), 0);

  // An article and its stock record share one index, so saving article 3 first has to fill the gap
  // at 0 to 2. That makes four stock records, numbered 50 to 53, and leaves the counter at 54.
  EXPECT_EQ(addArticle("neu"), 3);
  ASSERT_EQ(store.open(RecordFileId::Stock).count(), 4);
  for (int i = 0; i < 4; ++i) {
    const Record stock = stored(RecordFileId::Stock, i);
    EXPECT_EQ(stock.integer("LIEFERANT"), -1) << i; // no supplier, never customer 0
    EXPECT_EQ(stock.number("BESTAND"), 0);
    EXPECT_EQ(stock.text("LIEFERDATUM"), "16.12.2026");
    EXPECT_EQ(stock.text("NUMMER"), std::to_string(50 + i));
  }
  EXPECT_EQ(settings.nextStock, 54);

  // An existing stock record is left as it is.
  Record stock = stored(RecordFileId::Stock, 1);
  stock.setNumber("BESTAND", 7);
  store.open(RecordFileId::Stock).write(1, stock.bytes());
  ArticleForm f = form(ArticleFormMode::Edit, 1);
  f.article().setText("BEZEICHNUNG2", "geändert");
  EXPECT_TRUE(f.save());
  EXPECT_EQ(stored(RecordFileId::Stock, 1).number("BESTAND"), 7);
}

TEST_F(ArticleFormTest, InputsFollowTheirRules) {
  ArticleForm f = form();
  // Lower case counts as upper case. A wrong letter is not refused but replaced, so setInput still
  // returns true for it.
  EXPECT_TRUE(f.setInput("RABATTF", "n"));
  EXPECT_TRUE(f.setInput("PROVISIONSF", "N"));
  EXPECT_TRUE(f.setInput("LAGERARTIKEL", "x")); // beeps and means "J"
  EXPECT_EQ(desktop.beeps, 1);
  EXPECT_EQ(f.article().integer("ARTIKELFLAGS"), 5);
  EXPECT_EQ(f.shownText("RABATTF"), "N");
  EXPECT_EQ(f.shownText("LAGERARTIKEL"), "J");

  EXPECT_TRUE(f.setInput("UMSATZSTEUERSATZ", "2"));
  EXPECT_FALSE(f.setInput("UMSATZSTEUERSATZ", "3"));
  EXPECT_EQ(desktop.shown.back().text, messageText(56));
  EXPECT_EQ(f.article().text("UMSATZSTEUERSATZ"), "2");

  // The stored text is compared only for input that is taken; a refused row just demands exactly
  // one message.
  struct Case {
    const char* typed;
    bool taken;
    const char* stored;
  };
  // The decimal comma becomes a point and thousands points are dropped, so 1.234,50 is stored as
  // 1234.50. An exponent is kept as typed, and empty input is valid because it means no price.
  // Digits followed by letters are refused as a whole.
  for (const Case& c : {Case{"11,42", true, "11.42"}, Case{"1.234,50", true, "1234.50"}, Case{" 7 ", true, "7"},
                        Case{"1E20", true, "1E20"}, Case{"", true, ""}, Case{"abc", false, ""},
                        Case{"12abc", false, ""}}) {
    const std::size_t before = desktop.shown.size();
    EXPECT_EQ(f.setInput("VK2", c.typed), c.taken) << c.typed;
    if (c.taken) {
      EXPECT_EQ(f.article().text("VK2"), c.stored) << c.typed;
    }
    EXPECT_EQ(desktop.shown.size(), before + (c.taken ? 0 : 1)) << c.typed;
  }
  EXPECT_NE(desktop.shownUtf8().back().find("VK2 in EUR"), std::string::npos);

  // The & marks the access key in a caption and must not reach the record.
  f.setUnit(cp1252("Stü&ck"));
  EXPECT_EQ(f.article().text("EINHEIT"), cp1252("Stück"));
  EXPECT_EQ(f.label(*findArticleInput("EK")), "EK  in EUR");
}

TEST_F(ArticleFormTest, PricesAreOfferedWithTheDecimalsAndMarginsBesideThem) {
  settings.bytes[settingsbyte::VatPriceMode] = 0; // prices include VAT
  ArticleForm f = form();
  f.article().setText("UMSATZSTEUERSATZ", "1");
  EXPECT_EQ(f.margin(1), ""); // no EK yet
  f.setInput("EK", "10");
  f.setInput("VK", "15");
  f.setInput("VK3", "1E20");
  EXPECT_EQ(f.shownText("VK"), "15.00");
  EXPECT_EQ(f.shownText("VK2"), "");
  EXPECT_EQ(f.shownText("VK3"), "1E20"); // too long for the field with decimals
  // With VAT included, 15.00 is first reduced to 15 / 1.15 = 13.043. The surplus of 3.043 over an
  // EK of 10 is 30.43 %.
  EXPECT_EQ(f.margin(1), "30.43 %");
  EXPECT_EQ(f.margin(2), ""); // no price, no margin
  // A typed 0 is a price, unlike an empty field: (0 - 10) / 10 is -100 %.
  f.setInput("VK2", "0");
  EXPECT_EQ(f.margin(2), "-100.00 %");
  // The open form sees the changed setting at once. Prices now count as net, so 15 against 10 is
  // 50 %.
  settings.bytes[settingsbyte::VatPriceMode] = 1;
  EXPECT_EQ(f.margin(1), "50.00 %");
}

TEST_F(ArticleFormTest, ChangingEkOffersToKeepTheMargins) {
  ArticleForm f = form();
  f.setInput("EK", "10");
  f.setInput("VK", "15");
  f.setInput("VK2", "20");
  EXPECT_TRUE(desktop.shown.empty()); // EK had no value before
  // Keeping the margins scales each price by new over old EK: 12 / 10 turns 15 into 18.00 and 20
  // into 24.00.
  desktop.answers = {1};
  f.setInput("EK", "12");
  EXPECT_EQ(desktop.shown.back().text, messageText(55));
  EXPECT_EQ(f.article().text("VK"), "18.00");
  EXPECT_EQ(f.article().text("VK2"), "24.00");
  EXPECT_EQ(f.article().text("VK3"), ""); // no price stays no price
  // "Nein" keeps the prices but still takes the new EK. That is why typing 24 once more counts as
  // unchanged.
  desktop.answers = {2};
  f.setInput("EK", "24");
  EXPECT_EQ(f.article().text("VK"), "18.00");
  const std::size_t asked = desktop.shown.size();
  f.setInput("EK", "24");
  EXPECT_EQ(desktop.shown.size(), asked); // unchanged: no question
}

TEST_F(ArticleFormTest, CopyDuplicatesThePartsListAndStartsWithNoGoodsOnHand) {
  const std::int64_t screw = addArticle("Schraube");
  const std::int64_t nut = addArticle("Mutter");
  const std::int64_t set = addArticle("Set");
  // These become items 0 to 2. The screw is named twice, and the copy must keep both entries.
  givePartsList(set, {static_cast<std::int32_t>(screw), static_cast<std::int32_t>(nut),
                      static_cast<std::int32_t>(screw)});
  Record stock = stored(RecordFileId::Stock, set);
  stock.setNumber("BESTAND", 12);
  stock.setNumber("MINDESTBESTAND", 4);
  stock.setText("ORT1", "Regal 3");
  // Both flags are set to show that the copy inherits automatic ordering but not the mark of an
  // order placed for the original.
  stock.setInteger("LAGERFLAGS", stockflag::AutomaticOrdering | stockflag::Ordered);
  store.open(RecordFileId::Stock).write(set, stock.bytes());

  ArticleForm f = form(ArticleFormMode::Edit, set);
  desktop.answers = {1};
  f.copy();
  EXPECT_EQ(f.current(), 3);
  EXPECT_EQ(f.count(), 4);
  const Record copy = stored(RecordFileId::Articles, 3);
  EXPECT_EQ(copy.text("BEZEICHNUNG1"), "Set");
  EXPECT_EQ(copy.text("NUMMER"), "1003");
  EXPECT_EQ(copy.number("STUECKLISTE"), 3); // the first of three items appended
  EXPECT_EQ(store.open(RecordFileId::PartsLists).count(), 6);
  // The copy needs a chain of its own: deleting an article frees its parts list, so shared items
  // would vanish from the other article too.
  EXPECT_EQ(chainPositions(store.open(RecordFileId::PartsLists), 3), (std::vector<std::int64_t>{3, 4, 5}));

  const Record copiedStock = stored(RecordFileId::Stock, 3);
  EXPECT_EQ(copiedStock.number("BESTAND"), 0);
  EXPECT_EQ(copiedStock.integer("LAGERFLAGS"), stockflag::AutomaticOrdering);
  EXPECT_EQ(copiedStock.number("MINDESTBESTAND"), 4);
  EXPECT_EQ(copiedStock.text("ORT1"), "Regal 3");
  EXPECT_EQ(stored(RecordFileId::Stock, set).number("BESTAND"), 12); // the original keeps its goods
}

TEST_F(ArticleFormTest, ACopyThatIsNotSavedLeavesNoPartsListBehind) {
  const std::int64_t part = addArticle("Teil");
  desktop.answers = {1};
  ArticleForm adding = form();
  ASSERT_TRUE(adding.save()); // a nearly empty article, saved on "Ja"
  givePartsList(1, {static_cast<std::int32_t>(part)});
  ArticleForm f = form(ArticleFormMode::Edit, 1);
  // Item 0 belongs to the original and item 1 was made for the copy, so refusing the save has to
  // free item 1 only.
  desktop.answers = {1, 2}; // copy "Ja", the copy nearly empty: "Nein"
  f.copy();
  EXPECT_EQ(f.count(), 2);
  EXPECT_EQ(f.article().number("STUECKLISTE"), -1);
  EXPECT_EQ(stored(RecordFileId::PartsLists, 1).integer("ARTIKEL"), -1); // freed again
}

TEST_F(ArticleFormTest, DeleteIsRefusedWhileAPartsListOrAnOrderLineNamesTheArticle) {
  const std::int64_t part = addArticle("Teil");
  const std::int64_t set = addArticle("Set");
  const std::int64_t sold = addArticle("Verkauft");
  givePartsList(set, {static_cast<std::int32_t>(part)});
  Record line = freePosition();
  line.setInteger("ARTIKEL", static_cast<std::int32_t>(sold));
  store.open(RecordFileId::LineItems).write(0, line.bytes());

  // One is held by item 0 of the set's parts list, the other by the line item written above.
  for (std::int64_t used : {part, sold}) {
    ArticleForm f = form(ArticleFormMode::Edit, used);
    f.remove();
    EXPECT_EQ(desktop.shown.back().text, messageText(12));
    EXPECT_FALSE(stored(RecordFileId::Articles, used).isDeleted());
  }

  ArticleForm f = form(ArticleFormMode::Edit, set);
  desktop.answers = {2};
  f.remove();
  EXPECT_EQ(desktop.shown.back().text, messageText(11));
  EXPECT_FALSE(stored(RecordFileId::Articles, set).isDeleted());
  desktop.answers = {1};
  f.remove();
  EXPECT_TRUE(stored(RecordFileId::Articles, set).isDeleted());
  EXPECT_TRUE(stored(RecordFileId::Stock, set).isDeleted());
  EXPECT_EQ(stored(RecordFileId::Stock, set).integer("LIEFERANT"), -1);
  EXPECT_EQ(stored(RecordFileId::PartsLists, 0).integer("ARTIKEL"), -1); // its parts list is freed
  EXPECT_EQ(f.current(), 3); // on to a new blank article
  // The part is free to go now.
  ArticleForm g = form(ArticleFormMode::Edit, part);
  // Freeing the set's item replaced its ARTIKEL with -1, so nothing names this article any longer.
  desktop.answers = {1};
  g.remove();
  EXPECT_TRUE(stored(RecordFileId::Articles, part).isDeleted());
  EXPECT_EQ(store.open(RecordFileId::Articles).count(), 3); // slots are kept
}

TEST_F(ArticleFormTest, SearchMovesToASingleHitAndListsSeveral) {
  addArticle("Ordner blau");
  addArticle("Locher");
  addArticle("Ordner rot");
  ArticleForm f = form();
  // A blank article already carries a number. It is emptied so that the search goes by the
  // description alone.
  f.article().setText("NUMMER", "");
  f.article().setText("BEZEICHNUNG1", "ordner");
  picked = 2;
  f.search();
  EXPECT_EQ(f.current(), 2);
  EXPECT_EQ(readListFile(listFilePath(dir.text(), listfile::Articles)).records, (std::vector<std::int64_t>{0, 2}));
  f.clear();
  f.article().setText("NUMMER", "");
  f.article().setText("BEZEICHNUNG1", "locher");
  // A single hit is shown directly: picked still holds 2, yet the form ends on 1.
  f.search();
  EXPECT_EQ(f.current(), 1);
  f.article().setText("NUMMER", "");
  f.article().setText("BEZEICHNUNG1", "Tacker");
  f.search();
  EXPECT_EQ(desktop.beeps, 1);
}

TEST_F(ArticleFormTest, TheCalculationNeedsAPurchasePriceAndHandsItsPricesBack) {
  ArticleForm f = form();
  f.setInput("BEZEICHNUNG1", "Stuhl");
  EXPECT_FALSE(f.openCalculation());
  EXPECT_EQ(desktop.shown.back().text, messageText(35));
  f.setInput("EK", "abc"); // refused: EK stays empty
  EXPECT_FALSE(f.openCalculation());

  settings.bytes[settingsbyte::VatPriceMode] = 1;
  f.setInput("UMSATZSTEUERSATZ", "1");
  f.setInput("EK", "10");
  auto grid = f.openCalculation();
  ASSERT_TRUE(grid);
  // A margin of 50 % on an EK of 10 gives 15.00. The form gets the prices through takeCalculation,
  // where VK2, without a margin typed here, arrives as 0.00 and not as an empty field.
  grid->edit(1, "50");
  f.takeCalculation(*grid);
  EXPECT_EQ(f.article().text("VK"), "15.00");
  EXPECT_EQ(f.article().text("VK2"), "0.00");
}

TEST_F(ArticleFormTest, ShowModeStartsOnItsRecordAndTheMainButtonCloses) {
  addArticle("Tisch");
  ArticleForm f = form(ArticleFormMode::Show, 0);
  EXPECT_EQ(f.mainButtonCaption(), "&Zurück");
  EXPECT_EQ(f.article().text("BEZEICHNUNG1"), "Tisch");
  // In Show mode the button asks the caller to close the form through the returned flag, instead
  // of moving on to a blank article.
  EXPECT_TRUE(f.mainButton().close);
  EXPECT_EQ(form(ArticleFormMode::Print).mainButtonCaption(), "&Drucken");
}

} // namespace
} // namespace bilvano
