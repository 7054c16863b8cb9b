/*
 * Keeps one edit row over a chain of position records that hangs on an owner: an order, or the
 * article whose parts list is entered. forOrder and forPartsList read the owner, list the chain
 * and load its first line, or start a new line when the chain is empty. Typed values stay in the
 * row until take() finds the article, writes the position, puts the chain head into the owner and
 * moves on. Whenever the chain has changed, refreshLines() rebuilds the shown lines and the
 * running total from the head held in memory. An order's entry has to end with leave(), which
 * settles the open amount and applies again the bookings that forOrder took back.
 */
#include "orders/line_item_entry.h"

#include <algorithm>
#include <cmath>

#include "base/captions.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "masterdata/article_prices.h"
#include "masterdata/article_records.h"
#include "orders/order_bookings.h"
#include "store/list_file.h"
#include "store/list_view.h"
#include "store/position_chain.h"
#include "store/query_by_example.h"

namespace bilvano {
namespace {

// Quantities, prices and discounts beyond this are typing errors, not amounts: their
// products would no longer be counted to the cent.
constexpr double kLargestAmount = 1e12;

// The index here is the index in descriptions_, so both must keep the same length and order.
const char* kDescriptionFields[] = {"BEZEICHNUNG1", "BEZEICHNUNG2", "BEZEICHNUNG3", "BEZEICHNUNG4"};

// A stored unit price for editing: with the decimals setting when that is exact, else
// plainly, so taking the line over again never changes its price.
std::string priceShown(double price, int decimals) {
  // With two decimals 12.5 becomes "12.50", which reads back as 12.5 and is shown; 0.1234 becomes
  // "0.12", which does not, so the plain form is shown instead.
  const std::string formatted = formatAmount(price, decimals);
  return numericValue(formatted) == price ? formatted : formatPlain(price);
}

// Blanks are dropped and letters capitalized, so "di rekt" and "DIREKT" compare as equal in
// isDirectNumber().
std::string withoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += capital(c);
  return out;
}

// Tells a price field without a number from one that holds 0: a stored 0 is a price and stops the
// fallback in salesPriceOf().
bool holdsNumber(std::string_view text) { return leadingNumber(text).has_value(); }

} // namespace

// `value` is written only together with Ok; after a refusal the caller still has what it passed
// in.
TypedAmount readTypedAmount(std::string_view typed, double& value) {
  const std::string text = withDecimalPoint(trim(typed));
  if (text.empty()) {
    value = 0;
    return TypedAmount::Ok;
  }
  const auto number = wholeNumber(text);
  if (!number) return TypedAmount::NotANumber;
  // The comparison is negated so that NaN, for which every comparison is false, is refused too.
  // The limit itself is already too large, and fabs applies it to negative amounts alike.
  if (!(std::fabs(*number) < kLargestAmount)) return TypedAmount::TooLarge;
  value = *number;
  return TypedAmount::Ok;
}

// services_ is declared first in the class and so is initialized first. orderFile_ and amounts_
// have to use the member, because the parameter has been moved from by then.
LineItemEntry::LineItemEntry(LineItemEntryServices services, bool partsList, std::int64_t owner)
    : services_(std::move(services)), partsList_(partsList), owner_(owner),
      orderFile_(services_.store, services_.settings, services_.desktop, services_.clock.today()),
      amounts_(services_.store, services_.settings, partsList ? RecordFileId::PartsLists : RecordFileId::LineItems) {}

// The steps depend on each other: the bookings and the customer come from the order just read, and
// the lines need the customer's terms for the running total, for a new line's discount and for
// loading the first one.
LineItemEntry LineItemEntry::forOrder(LineItemEntryServices services, std::int64_t order) {
  LineItemEntry entry(std::move(services), false, order);
  RecordStore& store = entry.services_.store;
  entry.readOwner();
  takeBackBookings(store, entry.services_.settings, entry.order_.main);
  for (RecordFileId id : {RecordFileId::Articles, RecordFileId::Stock, RecordFileId::LineItems,
                          RecordFileId::DirectArticles, RecordFileId::Supplements})
    store.open(id);
  entry.customer_ = customerTerms(store, entry.order_.main.integer("KUNDE"));
  entry.refreshLines();
  if (entry.lines_.empty()) entry.startNewLine();
  else entry.load(entry.lines_.front().position);
  return entry;
}

// No customer is read here, so price level, discount and VAT status stay at the defaults of
// CustomerTerms.
LineItemEntry LineItemEntry::forPartsList(LineItemEntryServices services, std::int64_t article) {
  LineItemEntry entry(std::move(services), true, article);
  entry.services_.store.open(RecordFileId::PartsLists);
  entry.readOwner();
  entry.refreshLines();
  if (entry.lines_.empty()) entry.startNewLine();
  else entry.load(entry.lines_.front().position);
  return entry;
}

std::string LineItemEntry::title() const {
  return cp1252(partsList_ ? "Stücklisteneingabe [" : "Posteneingabe [") + std::to_string(current_) + ". Datensatz]";
}

std::string LineItemEntry::articleColumnCaption() const {
  return !partsList_ && services_.store.orderFamily() == OrderFamily::Purchases ? "Bestellnummer" : "Artikelnummer";
}

// Both files are read and written through the same line-item record item_, so their records must
// share one layout.
RecordFile& LineItemEntry::positions() const {
  return services_.store.open(partsList_ ? RecordFileId::PartsLists : RecordFileId::LineItems);
}

// Gives a reference into the settings, one for each of the two files, so a search start changed
// through it outlives this entry.
double& LineItemEntry::searchStart() const {
  return partsList_ ? services_.settings.lastPartsListItem : services_.settings.lastLineItem;
}

bool LineItemEntry::reuseFree() const { return services_.settings.bytes[settingsbyte::ReuseFreeLineItems] == 0; }

// Record numbers in the chain are kept as doubles: the head in the owner, the following link in
// NAECHSTE of each position.
double LineItemEntry::head() const {
  return partsList_ ? article_.number("STUECKLISTE") : order_.main.number("POSITION");
}

// Changes the owner in memory only; writeOwner() has to follow for the file to know the new head.
void LineItemEntry::setHead(double first) {
  if (partsList_) article_.setNumber("STUECKLISTE", first);
  else order_.main.setNumber("POSITION", first);
}

void LineItemEntry::readOwner() {
  if (!partsList_) {
    orderFile_.read(owner_, order_, -1);
    return;
  }
  const RecordFile& articles = services_.store.open(RecordFileId::Articles);
  // A record number outside the file is no error: the entry then starts from a new blank article.
  if (owner_ >= 0 && owner_ < articles.count()) articles.read(owner_, article_.bytes());
  else article_ = newBlankArticle(services_.settings);
}

// A Failure while writing the article ends here as message 2 and false, so the commands need no
// handler of their own around this call.
bool LineItemEntry::writeOwner() {
  if (!partsList_) return orderFile_.write(owner_, order_);
  try {
    RecordFile& articles = services_.store.open(RecordFileId::Articles);
    articles.write(std::min(owner_, articles.count()), article_.bytes());
  } catch (const Failure& failure) {
    MessageValues values;
    values.failureDescription = failure.description();
    showMessage(services_.desktop, 2, ButtonSet::Abort, values);
    return false;
  }
  return true;
}

// One number names two files: 0 and up is an article, -10 and below a direct article. -10 is
// direct record 0 and -13 is direct record 3; -1 to -9 name nothing. A deleted record gives
// nullopt just like a missing one.
std::optional<Record> LineItemEntry::readArticle(std::int64_t article) const {
  RecordFileId id = RecordFileId::Articles;
  std::int64_t n = article;
  if (article <= -10) {
    id = RecordFileId::DirectArticles;
    n = -article - 10;
  }
  const RecordFile& file = services_.store.open(id);
  if (n < 0 || n >= file.count()) return std::nullopt;
  Record record(layout::article);
  file.read(n, record.bytes());
  if (record.isDeleted()) return std::nullopt;
  return record;
}

// `priced` refers to the buffer inside amounts_, which the next call of lines() overwrites, so
// nothing in this loop may call it again.
void LineItemEntry::refreshLines() {
  const std::vector<PricedLine>& priced = amounts_.lines(head());
  lines_.clear();
  for (std::size_t i = 0; i < priced.size(); ++i) {
    const PricedLine& line = priced[i];
    EntryLine shown;
    shown.position = line.position;
    shown.number = std::to_string(i + 1);
    // A line whose article is missing or deleted stays in the list with empty number and
    // description; its amounts come from the position itself.
    if (const auto article = readArticle(line.article)) {
      shown.article = trimRight(article->text("NUMMER"));
      shown.description = trimRight(article->text("BEZEICHNUNG1"));
    }
    shown.quantity = formatPlain(line.quantity);
    shown.price = priceShown(line.price, services_.settings.decimals);
    shown.discount = formatPlain(line.discount);
    shown.total = formatAmount(lineTotal(line), 2);
    lines_.push_back(std::move(shown));
  }
  // The running total is not the sum of the shown totals, which leave VAT as the prices have it. A
  // line of 100 net at 19 % shows 100.00 but adds 119 here, unless the customer is free of VAT.
  runningTotal_ = amountPayable(priced, amounts_.rulesFor(customer_.vatFree));
}

// The row is found again by its record number, not by a remembered index, so the answer stays
// right after refreshLines() has rebuilt the list.
std::optional<std::size_t> LineItemEntry::currentLine() const {
  if (isNew_) return std::nullopt;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].position == current_) return i;
  return std::nullopt;
}

void LineItemEntry::load(std::int64_t position) {
  current_ = position;
  isNew_ = false;
  item_ = readPosition(positions(), static_cast<double>(position), customer_.discount);
  articleNumber_.clear();
  for (auto& line : descriptions_) line.clear();
  // The price shown is the one stored with the line, not the article's present one.
  priceText_ = priceShown(item_.number("PREIS"), services_.settings.decimals);
  // When the article cannot be read, the texts stay empty although item_ still holds the
  // reference.
  if (const auto article = readArticle(item_.integer("ARTIKEL"))) {
    articleNumber_ = trimRight(article->text("NUMMER"));
    for (std::size_t i = 0; i < descriptions_.size(); ++i) descriptions_[i] = trimRight(article->text(kDescriptionFields[i]));
  }
}

// Nothing is written yet: the record found is only remembered in current_, and take() links it
// into the chain.
void LineItemEntry::startNewLine() {
  current_ = findFreePosition(positions(), reuseFree(), searchStart());
  isNew_ = true;
  item_ = freshPosition(customer_.discount);
  articleNumber_.clear();
  for (auto& line : descriptions_) line.clear();
  // Empty is not the same as "0" here: take() fills an empty price from the article but keeps a
  // typed zero.
  priceText_.clear();
}

std::string LineItemEntry::quantityText() const { return formatPlain(item_.number("ANZAHL")); }
std::string LineItemEntry::discountText() const { return formatPlain(item_.number("RABATT")); }

std::string LineItemEntry::lineAmountText() const {
  PricedLine line;
  line.quantity = item_.number("ANZAHL");
  // The typed price is used because PREIS in item_ may lag behind it: setPriceText() changes the
  // text alone, and take() or takeArticle() carries it over.
  line.price = numericValue(priceText_);
  line.discount = item_.number("RABATT");
  return formatAmount(lineTotal(line), 2);
}

void LineItemEntry::setArticleNumber(std::string_view typed) { articleNumber_ = typed; }

void LineItemEntry::setDescription(int line, std::string_view typed) {
  // at() throws for a line outside 0 to 3 instead of writing beyond the array.
  descriptions_.at(static_cast<std::size_t>(line)) = typed;
}

// Turns both kinds of refusal into a notice that quotes the text as typed. `field` is the German
// caption in UTF-8, converted here for display, not a record field name.
bool LineItemEntry::readTyped(std::string_view typed, const char* field, double& value) {
  double read = 0;
  switch (readTypedAmount(typed, read)) {
  case TypedAmount::Ok: value = read; return true;
  case TypedAmount::NotANumber:
    services_.desktop.showNotice(notANumberMessage(cp1252(field), std::string(trim(typed))), MessageIcon::Exclamation,
                                 " &OK ");
    return false;
  case TypedAmount::TooLarge:
    services_.desktop.showNotice(numberTooLargeMessage(cp1252(field), std::string(trim(typed))),
                                 MessageIcon::Exclamation, " &OK ");
    return false;
  }
  return false;
}

bool LineItemEntry::setQuantity(std::string_view typed) {
  double value = 0;
  if (!readTyped(typed, "Anzahl", value)) return false;
  item_.setNumber("ANZAHL", value);
  return true;
}

bool LineItemEntry::setDiscount(std::string_view typed) {
  double value = 0;
  if (!readTyped(typed, "Rabatt%", value)) return false;
  item_.setNumber("RABATT", value);
  return true;
}

// The text is kept rather than the number, because an empty text passes the check as 0 and must
// still be known as empty in take(). "12,5" is stored as "12.5", the form numericValue() is given.
bool LineItemEntry::setPriceText(std::string_view typed) {
  double value = 0;
  if (!readTyped(typed, "Preis", value)) return false;
  priceText_ = withDecimalPoint(trim(typed));
  return true;
}

// The preferred field is passed over only if it holds no number, so an EK of 0 stays 0. The result
// is text, ready for the row; parts lists take the sales branch whatever the order family is.
std::string LineItemEntry::salesPriceOf(const Record& article) const {
  if (!partsList_ && services_.store.orderFamily() == OrderFamily::Purchases) {
    const std::string ek(trim(article.text("EK")));
    return holdsNumber(ek) ? ek : std::string(trim(article.text("VK")));
  }
  const std::string price(trim(article.text(salesPriceField(customer_.priceLevel))));
  return holdsNumber(price) ? price : std::string(trim(article.text("VK")));
}

std::optional<std::int64_t> LineItemEntry::findArticle() const {
  // Without a number the pattern would be all blanks and state no condition, so no search is made.
  if (trim(articleNumber_).empty()) return std::nullopt;
  Record pattern(layout::article);
  pattern.fillWithBlanks();
  pattern.setText("NUMMER", trim(articleNumber_));
  const ExampleHit hit = findByExample(services_.store.open(RecordFileId::Articles), example::articles, pattern, 0,
                                       false, services_.clock.today());
  if (!hit.found) return std::nullopt;
  return hit.record;
}

// Asked before findArticle() so that a picked record survives. If records 5 and 9 both have the
// number "A1" and 9 was picked, a new search from record 0 could answer 5.
bool LineItemEntry::rowShowsItsArticle() const {
  const auto article = readArticle(item_.integer("ARTIKEL"));
  if (!article || trim(article->text("NUMMER")) != trim(articleNumber_)) return false;
  // A direct article is made of its row: lines typed anew make a new one.
  if (item_.integer("ARTIKEL") >= 0) return true;
  // One changed description line is enough to say no; take() then looks for the number among the
  // articles and, failing that, may make a new direct article.
  for (std::size_t i = 0; i < descriptions_.size(); ++i)
    if (trim(article->text(kDescriptionFields[i])) != trim(descriptions_[i])) return false;
  return true;
}

bool LineItemEntry::isDirectNumber() const {
  const std::string typed = withoutBlanks(articleNumber_);
  // An empty row is ruled out first, as it would otherwise match a setting that is empty or blank.
  return !typed.empty() && typed == withoutBlanks(services_.settings.directArticle);
}

std::optional<std::int64_t> LineItemEntry::makeDirectArticle() {
  // The direct article carries what was typed: its number, its lines and its price.
  Record direct = newBlankArticle(services_.settings);
  direct.setText("NUMMER", trim(articleNumber_));
  for (std::size_t i = 0; i < descriptions_.size(); ++i) direct.setText(kDescriptionFields[i], descriptions_[i]);
  direct.setText("VK", priceText_);
  direct.setText("UMSATZSTEUERSATZ", services_.settings.directVatClass);
  direct.setText("EINHEIT", services_.settings.directUnit);
  RecordFile& file = services_.store.open(RecordFileId::DirectArticles);
  // The record count is the number of the first record past the end, so the direct article is
  // appended and no earlier one is overwritten.
  const std::int64_t n = file.count();
  file.write(n, direct.bytes());
  return n;
}

// " Ü&bernehmen ":
// a. the article taken into the row while its number is shown, else the one whose number
//    was typed; failing that, with the number of
//    direct invoicing (not in parts lists), a direct article made of the typed row;
//    otherwise message 3 (parts lists: 19) and nothing is stored;
// b. a new line is linked at the end of the chain;
// c. an empty price is taken from the article: in purchase orders its EK (else 1. VK),
//    otherwise the sales price of the customer's price level (1. VK when that is empty);
// d. an article that is not discountable takes no discount;
// e. the position is written; after the last line a new line follows, otherwise the next
//    line of the chain; the order (the article of a parts list) is written.
bool LineItemEntry::take() {
  std::optional<Record> article;
  std::int64_t reference = -1;
  try {
    // The order of the three attempts matters: the record already in the row wins over a search,
    // and a real article with the direct number wins over making a direct one.
    if (rowShowsItsArticle()) {
      reference = item_.integer("ARTIKEL");
      article = readArticle(reference);
    } else if (const auto found = findArticle()) {
      reference = *found;
      article = readArticle(reference);
    } else if (!partsList_ && isDirectNumber()) {
      const auto direct = makeDirectArticle();
      // Direct record 0 becomes -10 and record 3 becomes -13, which readArticle() turns back. The
      // optional can be read unchecked, because makeDirectArticle() either returns a number or
      // throws.
      reference = -(*direct + 10);
      article = readArticle(reference);
    }
  } catch (const Failure& failure) {
    reportWriteFailure(failure);
    return false;
  }
  if (!article) {
    services_.desktop.beep();
    MessageValues values;
    values.directArticleNumber = services_.settings.directArticle;
    showMessage(services_.desktop, partsList_ ? 19 : 3, ButtonSet::Abort, values);
    return false;
  }
  item_.setInteger("ARTIKEL", static_cast<std::int32_t>(reference));
  item_.setNumber("PREIS", trim(priceText_).empty() ? numericValue(salesPriceOf(*article)) : numericValue(priceText_));
  // The discount is cleared in item_ before the write below, so a typed one does not reach the
  // file for such an article.
  if (article->integer("ARTIKELFLAGS") & articleflag::NotDiscountable) item_.setNumber("RABATT", 0);

  // Working on a copy leaves the owner's head untouched when the write fails; setHead() is reached
  // only after success.
  double first = head();
  try {
    // A stored line is written back in its place with the link it was loaded with, so its
    // neighbours need no change.
    if (isNew_) appendToChainAt(positions(), first, current_, item_);
    else positions().write(current_, item_.bytes());
  } catch (const Failure& failure) {
    reportWriteFailure(failure);
    return false;
  }
  setHead(first);
  // The link has to be fetched now, since loading another line replaces item_. A new line was put
  // at the end, and -1 matches no position, so a further new line is started.
  const double next = isNew_ ? -1.0 : item_.number("NAECHSTE");
  const bool written = writeOwner();
  refreshLines();
  // The successor is sought among the lines just rebuilt; a link that names none of them leads to
  // a new line as well.
  const auto following = std::find_if(lines_.begin(), lines_.end(),
                                      [next](const EntryLine& line) { return static_cast<double>(line.position) == next; });
  if (following == lines_.end()) startNewLine();
  else load(following->position);
  return written;
}

void LineItemEntry::reportWriteFailure(const Failure& failure) {
  MessageValues values;
  values.failureDescription = failure.description();
  showMessage(services_.desktop, 2, ButtonSet::Abort, values);
}

void LineItemEntry::takeArticle(std::int64_t n) {
  const auto article = readArticle(n);
  // A missing or deleted record leaves the row as it was.
  if (!article) return;
  item_.setInteger("ARTIKEL", static_cast<std::int32_t>(n));
  articleNumber_ = trimRight(article->text("NUMMER"));
  for (std::size_t i = 0; i < descriptions_.size(); ++i) descriptions_[i] = trimRight(article->text(kDescriptionFields[i]));
  const bool purchase = !partsList_ && services_.store.orderFamily() == OrderFamily::Purchases;
  // In sales and parts lists a price already in the row survives the change of article; in
  // purchase orders the article's price replaces it.
  if (purchase || !holdsNumber(priceText_)) priceText_ = salesPriceOf(*article);
  item_.setNumber("PREIS", numericValue(priceText_));
  if (article->integer("ARTIKELFLAGS") & articleflag::NotDiscountable) item_.setNumber("RABATT", 0);
}

void LineItemEntry::searchArticle() {
  Record pattern(layout::article);
  pattern.fillWithBlanks();
  pattern.setText("NUMMER", trim(articleNumber_));
  for (std::size_t i = 0; i < descriptions_.size(); ++i) pattern.setText(kDescriptionFields[i], descriptions_[i]);
  const auto hits = findAllByExample(services_.store.open(RecordFileId::Articles), example::articles, pattern,
                                     services_.clock.today());
  // The list file is written before the hits are counted, because the picker shows its list from
  // this file.
  writeListFile(listFilePath(services_.temporaryDirectory, listfile::Articles), hits);
  if (hits.empty()) {
    services_.desktop.beep();
    MessageValues values;
    values.directArticleNumber = services_.settings.directArticle;
    showMessage(services_.desktop, partsList_ ? 19 : 3, ButtonSet::Abort, values);
    articleNumber_.clear();
    // Besides the shown number the reference is dropped, so the row no longer points to the
    // article it had before. The description lines stay for another search.
    item_.setInteger("ARTIKEL", -1);
    return;
  }
  if (hits.size() == 1) {
    takeArticle(hits.front());
    return;
  }
  // The picker may be left unset by the caller; the row then stays unchanged, as it does when
  // nothing is picked.
  if (!services_.pickArticle) return;
  if (const auto picked = services_.pickArticle()) takeArticle(*picked);
}

void LineItemEntry::listArticles() {
  const RecordFile& articles = services_.store.open(RecordFileId::Articles);
  // Uses the same file as the search, since the one picker serves both commands.
  writeListFile(listFilePath(services_.temporaryDirectory, listfile::Articles),
                undeletedRecords(articles, layout::article));
  if (!services_.pickArticle) return;
  if (const auto picked = services_.pickArticle()) takeArticle(*picked);
}

void LineItemEntry::select(std::size_t line) {
  if (line < lines_.size()) load(lines_[line].position);
}

void LineItemEntry::next() {
  const auto line = currentLine();
  // From a new line there is nothing further to go to, so the row and its typed values stay.
  if (!line) return;
  if (*line + 1 < lines_.size()) load(lines_[*line + 1].position);
  else startNewLine();
}

void LineItemEntry::previous() {
  const auto line = currentLine();
  if (!line) {
    if (!lines_.empty()) load(lines_.back().position);
    return;
  }
  if (*line > 0) load(lines_[*line - 1].position);
}

void LineItemEntry::first() {
  if (!lines_.empty()) load(lines_.front().position);
}

void LineItemEntry::last() {
  if (!lines_.empty()) load(lines_.back().position);
}

void LineItemEntry::deleteLine() {
  const auto line = currentLine();
  // A new line is not in the chain yet, so there is nothing to unlink.
  if (!line) {
    services_.desktop.beep();
    return;
  }
  if (showMessage(services_.desktop, 36, ButtonSet::YesNo) != 1) return;
  // Deleting the first line moves the head. It has to be back in the owner before refreshLines(),
  // which walks from head() and would otherwise start at the removed record.
  double first = head();
  removeFromChain(positions(), first, current_, searchStart());
  setHead(first);
  writeOwner();
  refreshLines();
  // The old index now names the line that followed: after deleting index 1 of three lines, the
  // former index 2 is loaded. After the last line a new one is started.
  if (*line < lines_.size()) load(lines_[*line].position);
  else startNewLine();
}

void LineItemEntry::copyLine() {
  if (isNew_) {
    showMessage(services_.desktop, 4, ButtonSet::Abort);
    return;
  }
  if (showMessage(services_.desktop, 34, ButtonSet::YesNo) != 1) return;
  // The row keeps what it shows; it goes to a free record as a new line.
  current_ = findFreePosition(positions(), reuseFree(), searchStart());
  isNew_ = true;
  // The copy will be appended at the end, so it must not keep the original's link to its
  // successor.
  item_.setNumber("NAECHSTE", -1);
}

void LineItemEntry::clearRow() {
  if (showMessage(services_.desktop, 17, ButtonSet::YesNo) != 1) return;
  item_ = freshPosition(customer_.discount);
  articleNumber_.clear();
  for (auto& line : descriptions_) line.clear();
  priceText_.clear();
}

// Leaving the entry of an order: the open amount follows the amount payable; an order
// paid in cash or in advance is fully paid.
void LineItemEntry::leave() {
  // A parts list has neither an open amount nor bookings, and take() and deleteLine() have already
  // written its article.
  if (partsList_) return;
  if (!orderFile_.write(owner_, order_)) return;
  orderFile_.read(owner_, order_, order_.main.integer("KUNDE"));
  Record& main = order_.main;
  const double payable = amountPayable(amounts_.lines(head()), amounts_.rulesFor(customer_.vatFree));
  // Capitals make the comparison independent of case, and the words may stand anywhere in the
  // field.
  const std::string kind = capitals(main.text("VERSANDART"));
  if (kind.find("BARVERKAUF") == std::string::npos && kind.find("VORKASSE") == std::string::npos) {
    // With 119 payable and 50 already paid, 69 stays open; more paid than payable gives a negative
    // open amount.
    main.setNumber("OFFEN", roundAmount(payable - main.number("BEGLICHEN"), amounts_.rulesFor(customer_.vatFree).decimals));
  } else {
    main.setNumber("OFFEN", 0);
    main.setNumber("BEGLICHEN", payable);
  }
  // The counterpart of takeBackBookings() in forOrder; it runs only after the order with its new
  // amounts has been written.
  if (orderFile_.write(owner_, order_)) reapplyBookings(services_.store, services_.settings, main);
}

} // namespace bilvano
