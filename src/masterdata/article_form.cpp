/*
 * Holds one article record in memory and carries it between the user's input and the article,
 * stock and parts list files. Moving and loading set the record number and decide whether the form
 * shows a stored article or a new one; input changes only the record in memory until a save writes
 * it. Article and stock records are paired by number, so saving, copying and deleting touch both
 * files. start() has to come first, as it picks the first record to show.
 */
#include "masterdata/article_form.h"

#include <algorithm>
#include <cmath>

#include "base/captions.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/failure_report.h"
#include "base/message_catalogue.h"
#include "base/numbers.h"
#include "masterdata/article_prices.h"
#include "masterdata/article_records.h"
#include "masterdata/stock_records.h"
#include "store/list_file.h"
#include "store/position_chain.h"
#include "store/query_by_example.h"

namespace bilvano {
namespace {

constexpr ArticleInput kInputs[] = {
    {"NUMMER", "Artikelnummer", 12},
    {"UMSATZSTEUERSATZ", "Umsatzsteuersatz", 1},
    {"BEZEICHNUNG1", "1.Bezeichnung", 30},
    {"BEZEICHNUNG2", "2.Bezeichnung", 30},
    {"BEZEICHNUNG3", "3.Bezeichnung", 30},
    {"BEZEICHNUNG4", "4.Bezeichnung", 30},
    {"EINHEIT", "Einheit", 7},
    {"RABATTF", "Rabattfähig", 1},
    {"LAGERARTIKEL", "Lagerartikel", 1},
    {"PROVISIONSF", "Provisionsfähig", 1},
    {"WARENGRUPPE", "Warengruppe", 12},
    {"EK", "EK  in ", 10},
    {"VK", "VK1 in ", 10},
    {"VK2", "VK2 in ", 10},
    {"VK3", "VK3 in ", 10},
    {"BEMERKUNG", "Bemerkung", 42},
};

// The bit of `ARTIKELFLAGS` that a J/N input sets with "N"; 0 for other inputs.
std::int32_t flagOf(std::string_view field) {
  if (field == "RABATTF") return articleflag::NotDiscountable;
  if (field == "LAGERARTIKEL") return articleflag::NotStocked;
  if (field == "PROVISIONSF") return articleflag::NoCommission;
  return 0;
}

bool isPrice(std::string_view field) { return field == "EK" || field == "VK" || field == "VK2" || field == "VK3"; }

} // namespace

std::span<const ArticleInput> articleInputs() { return kInputs; }

const ArticleInput* findArticleInput(std::string_view field) {
  for (const ArticleInput& input : kInputs)
    if (field == input.field) return &input;
  return nullptr;
}

ArticleForm::ArticleForm(ArticleFormServices services, ArticleFormMode mode)
    : services_(std::move(services)), mode_(mode), article_(layout::article) {}

// The store is asked on each call, so the form keeps no file reference of its own.
RecordFile& ArticleForm::file() const { return services_.store.open(RecordFileId::Articles); }
RecordFile& ArticleForm::stockFile() const { return services_.store.open(RecordFileId::Stock); }
RecordFile& ArticleForm::partsLists() const { return services_.store.open(RecordFileId::PartsLists); }

std::int64_t ArticleForm::count() const { return file().count(); }

void ArticleForm::start(std::int64_t startRecord) {
  // The form works on the article, its stock record and its parts list.
  stockFile();
  partsLists();
  const bool mayStartOn = mode_ == ArticleFormMode::Edit || mode_ == ArticleFormMode::Show;
  // Loading at count() is the way to get a new record: no stored record has that number, so load()
  // falls through to a blank one.
  load(mayStartOn && startRecord >= 0 ? startRecord : count());
}

std::string ArticleForm::title(const std::string& base) const {
  // Record numbers count from 0 and are shown that way: the first article reads "[0. Datensatz]".
  return base + " [" + std::to_string(n_) + ". Datensatz]";
}

std::string ArticleForm::mainButtonCaption() const {
  switch (mode_) {
  case ArticleFormMode::Edit: return "Ü&bernehmen";
  case ArticleFormMode::Print: return "&Drucken";
  case ArticleFormMode::Show: return "&Zurück";
  case ArticleFormMode::Export: return "E&xportieren";
  }
  return {};
}

std::string ArticleForm::label(const ArticleInput& input) const {
  // Only the label is converted; the currency from the settings is appended as it stands.
  std::string text = cp1252(input.label);
  if (isPrice(input.field)) text += services_.settings.forms[slot::Currency];
  return text;
}

// Shows record n. A number outside the file, a deleted record and an unreadable one all end as a
// blank new article, but n_ keeps the number asked for, so saving over a deleted record fills its
// place again.
void ArticleForm::load(std::int64_t n) {
  n_ = n;
  if (n >= 0 && n < count()) {
    try {
      file().read(n, article_.bytes());
      if (!article_.isDeleted()) {
        isNew_ = false;
        return;
      }
    } catch (const Failure& failure) {
      // An unreadable record shows as a new one; the file itself is left alone.
      reportFailure(services_.desktop, failure);
    }
  }
  becomeNewRecord();
}

// Leaves n_ alone; the caller decides which number the blank article will be saved under.
void ArticleForm::becomeNewRecord() {
  article_ = newBlankArticle(services_.settings);
  isNew_ = true;
}

std::string ArticleForm::shownText(std::string_view field) const {
  // The bits are negative: a set bit means "N", so an article with no flags shows "J" for all
  // three questions.
  if (const std::int32_t bit = flagOf(field)) return (article_.integer("ARTIKELFLAGS") & bit) ? "N" : "J";
  if (isPrice(field)) return priceForEditing(article_.text(field), services_.settings.decimals);
  return std::string(trimRight(article_.text(field)));
}

bool ArticleForm::setInput(std::string_view field, std::string_view typed) {
  const ArticleInput* input = findArticleInput(field);
  if (!input) return false;
  // The J/N names have to be caught before setText, because they are bits of ARTIKELFLAGS and not
  // fields of their own.
  if (const std::int32_t bit = flagOf(field)) return setFlag(bit, typed);
  if (field == "UMSATZSTEUERSATZ") return setVatClass(typed);
  if (isPrice(field)) return setPrice(field, *input, typed);
  article_.setText(field, typed); // kept as typed
  return true;
}

bool ArticleForm::setFlag(std::int32_t bit, std::string_view typed) {
  const std::string answer = capitals(trim(typed));
  // The bit is cleared first, so every answer except "N" ends as "J"; other answers, an empty one
  // included, also beep.
  std::int32_t flags = article_.integer("ARTIKELFLAGS") & ~bit;
  if (answer == "N") flags |= bit;
  else if (answer != "J") services_.desktop.beep();
  article_.setInteger("ARTIKELFLAGS", flags);
  return true;
}

bool ArticleForm::setVatClass(std::string_view typed) {
  // The VAT table defines the classes 0 to 2; another class would price with no rate.
  const std::string_view vatClass = trim(typed);
  // The length test refuses an empty input as well as something like "12", whose first digit alone
  // would pass.
  if (vatClass.size() != 1 || vatClass[0] < '0' || vatClass[0] > '2') {
    showMessage(services_.desktop, 56, ButtonSet::Abort);
    return false;
  }
  article_.setText("UMSATZSTEUERSATZ", vatClass);
  return true;
}

bool ArticleForm::setPrice(std::string_view field, const ArticleInput& input, std::string_view typed) {
  const std::string text = withDecimalPoint(trim(typed));
  const auto value = wholeNumber(text);
  // An empty price is accepted and stored empty; only text that is there but isn't a number is
  // refused.
  if (!text.empty() && !value) {
    services_.desktop.showNotice(notANumberMessage(label(input), std::string(trim(typed))), MessageIcon::Exclamation,
                                 " &OK ");
    return false;
  }
  if (field == "EK") {
    const std::string old(trim(article_.text("EK")));
    const double oldValue = numericValue(old);
    // The old price must be above zero because it is the divisor below, and the new one because a
    // zero would wipe out the sales prices. The texts are compared, not the values. The question
    // comes last, so it appears only when all the other conditions hold.
    if (text != old && oldValue > 0 && value.value_or(0) > 0 &&
        showMessage(services_.desktop, 55, ButtonSet::YesNo) == 1) {
      // The margins stay: every sales price follows the purchase price.
      for (int level = 1; level <= 3; ++level) {
        const char* price = salesPriceField(level);
        // An empty sales price stays empty instead of becoming a zero. The others scale with the
        // purchase price: EK from 10 to 12 turns a VK of 15 into 15 * 12 / 10 = 18.
        if (trim(article_.text(price)).empty()) continue;
        article_.setText(price, priceText(numericValue(article_.text(price)) * *value / oldValue, 2));
      }
    }
  }
  article_.setText(field, text);
  return true;
}

void ArticleForm::setUnit(std::string_view caption) { article_.setText("EINHEIT", withoutAccessKey(caption)); }

std::string ArticleForm::margin(int level) const { return marginText(services_.settings, article_, level); }

bool ArticleForm::writeArticle() {
  try {
    // A number past the end is pulled back to count(), so the file grows by one record without a
    // gap: with 10 records, 12 is written as 10. n_ is corrected before the stock file is brought
    // into step with it.
    const std::int64_t at = std::min(n_, count());
    file().write(at, article_.bytes());
    n_ = at;
    isNew_ = false;
    raiseNextArticleNumber(services_.settings, article_);
    // Stock record n belongs to article n: the stock file grows with the article file.
    keepStockInStep(stockFile(), n_, services_.settings, services_.clock.today());
  } catch (const Failure& failure) {
    // The user is told why, and the article stays in the form as typed: the commands
    // that needed the save go no further.
    reportFailure(services_.desktop, failure);
    return false;
  }
  return true;
}

bool ArticleForm::save() {
  // Only a new article is questioned; a stored one is written even when it has been nearly
  // emptied. Any answer but 1 counts as no.
  if (isNearlyEmptyArticle(article_) && isNew_ && showMessage(services_.desktop, 29, ButtonSet::YesNo) != 1)
    return false;
  return writeArticle();
}

void ArticleForm::moveTo(std::int64_t n) {
  // A stored article is written back before the form leaves it, while a new one that was never
  // saved is dropped.
  if (!isNew_) save();
  load(n);
}

void ArticleForm::move(Move move) { moveTo(moveTarget(move, n_, count())); }

void ArticleForm::scrollTo(int thumb) { moveTo(scrollTarget(thumb, count())); }

int ArticleForm::scrollThumb() const { return scrollThumbOf(n_, count()); }

void ArticleForm::showMessage39() { showMessage(services_.desktop, 39, ButtonSet::Abort); }

ArticleForm::Outcome ArticleForm::mainButton() {
  switch (mode_) {
  case ArticleFormMode::Edit:
    save();
    // count() is read after the save, so the next blank article comes after one that was just
    // appended.
    load(count());
    return {};
  case ArticleFormMode::Show:
    if (!isNew_) save();
    return {true};
  case ArticleFormMode::Export:
    appendToListFile(listFilePath(services_.temporaryDirectory, listfile::Export),
                     selectForExport(file(), example::articles, article_, n_, services_.clock.today()));
    return {true};
  case ArticleFormMode::Print:
    break; // printing the shown article belongs to document printing
  }
  return {};
}

void ArticleForm::copy() {
  if (showMessage(services_.desktop, 34, ButtonSet::YesNo) != 1) return;
  // The original is saved first: that gives it a valid n_ and a stock record, which is read next.
  if (!save()) {
    showMessage39();
    return;
  }
  Record stock(layout::stock);
  stockFile().read(n_, stock.bytes());
  // The copy is a new article: it has none of the goods on hand and none on order.
  stock.setNumber("BESTAND", 0);
  stock.setInteger("LAGERFLAGS", stock.integer("LAGERFLAGS") & ~stockflag::Ordered);

  Record copied = article_;
  copied.setText("NUMMER", newBlankArticle(services_.settings).text("NUMMER"));
  // The copy gets its own chain of parts. If both articles named the same items, deleting one
  // would free the parts of the other.
  const double parts = copyChainToEnd(partsLists(), article_.number("STUECKLISTE"));
  copied.setNumber("STUECKLISTE", parts);
  article_ = copied;
  n_ = count();
  isNew_ = true;
  // This save appends the copy, as n_ is now count(). Answering no to the near-empty question ends
  // here too, just like a failed write.
  if (!save()) {
    // Nothing names the copied items: they become free again.
    freeChain(partsLists(), parts, services_.settings.lastPartsListItem);
    article_.setNumber("STUECKLISTE", -1);
    return;
  }
  // The save has already made sure of a stock record for the new number; this puts the original's
  // stock data, adjusted above, in its place.
  writeStock(stockFile(), n_, stock, numberedBlankStocks(services_.settings, services_.clock.today()));
}

void ArticleForm::clear() {
  if (showMessage(services_.desktop, 17, ButtonSet::YesNo) != 1) return;
  // Only the form is blanked. The stored record stays until a save, which then writes over it
  // since n_ is unchanged; moving away instead leaves it as it was.
  becomeNewRecord();
}

void ArticleForm::remove() {
  RecordStore& store = services_.store;
  // Positions refer to an article by its record number, so one still named in a parts list or a
  // line item must stay.
  if (anyPositionNames(partsLists(), n_) || anyPositionNames(store.open(RecordFileId::LineItems), n_)) {
    showMessage(services_.desktop, 12, ButtonSet::Abort);
    return;
  }
  // A number at or past count() was never stored, so there is nothing to delete.
  if (n_ >= count() || showMessage(services_.desktop, 11, ButtonSet::YesNo) != 1) return;
  Record stock = newBlankStock(services_.settings, services_.clock.today());
  stock.markDeleted();
  writeStock(stockFile(), n_, stock, numberedBlankStocks(services_.settings, services_.clock.today()));
  freeChain(partsLists(), article_.number("STUECKLISTE"), services_.settings.lastPartsListItem);
  // The record is overwritten with a blank one marked as deleted, not taken out. The articles
  // behind it keep their numbers, and with them their stock records and the positions naming them.
  Record deleted = newBlankArticle(services_.settings);
  deleted.markDeleted();
  file().write(n_, deleted.bytes());
  load(count());
}

void ArticleForm::search() {
  const auto hits = findAllByExample(file(), example::articles, article_, services_.clock.today());
  if (hits.empty()) {
    services_.desktop.beep();
    return;
  }
  // A single hit is shown directly; several go through the list file for the user to pick from.
  // Without a picker the list is still written, but the form stays where it is.
  if (hits.size() == 1) {
    moveTo(hits.front());
    return;
  }
  writeListFile(listFilePath(services_.temporaryDirectory, listfile::Articles), hits);
  if (!services_.pickFromList) return;
  if (const auto picked = services_.pickFromList()) moveTo(*picked);
}

bool ArticleForm::saveForPartsList() { return save(); }

// Reads the record without saving first, so changes made in the form since the last save are lost.
void ArticleForm::reload() { load(n_); }

std::optional<PriceCalculation> ArticleForm::openCalculation() {
  if (numericValue(article_.text("EK")) == 0) {
    showMessage(services_.desktop, 35, ButtonSet::Abort);
    return std::nullopt;
  }
  return PriceCalculation(article_, services_.settings, services_.desktop);
}

// The form writes no file here; what the calculation puts into the article is stored with the next
// save.
void ArticleForm::takeCalculation(const PriceCalculation& calculation) { calculation.takeOver(article_); }

} // namespace bilvano
