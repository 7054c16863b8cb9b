#include "orders/order_amounts.h"

#include <algorithm>
#include <cmath>

#include "masterdata/article_prices.h"
#include "masterdata/article_records.h"
#include "store/field_codec.h"

namespace bilvano {
namespace {

// From 2^52 on a double holds no fraction any more: there is nothing left to round.
constexpr double kWholeFromHere = 4503599627370496.0;
constexpr int kMostDecimals = 15;

double withoutDiscount(double amount, double discount) { return amount - amount * discount / 100; }

// The record a link names, or -1 when it names none inside a file of `count` records.
std::int64_t linkedRecord(double link, std::int64_t count) {
  if (!(link >= 0) || link >= static_cast<double>(count) || std::floor(link) != link) return -1;
  return static_cast<std::int64_t>(link);
}

PricedLine lineOf(std::int64_t position, std::string_view item) {
  PricedLine line;
  line.position = position;
  line.article = getInt32(item, 0);
  line.quantity = getDouble(item, 4);
  line.price = getDouble(item, 12);
  line.discount = getDouble(item, 20);
  return line;
}

double nextOf(std::string_view item) { return getDouble(item, 28); }

} // namespace

double roundAmount(double value, int decimals) {
  const double scale = std::pow(10.0, std::clamp(decimals, 0, kMostDecimals));
  const double scaled = value * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= kWholeFromHere) return value;
  return std::nearbyint(scaled) / scale; // the default rounding mode: ties to even
}

double linePayable(const PricedLine& line, const AmountRules& rules) {
  double amount = line.quantity * line.price;
  const double vatFactor = 1 + line.terms.vatRate / 100;
  if (rules.vatFree && rules.grossPrices) amount /= vatFactor;
  if (!rules.vatFree && !rules.grossPrices) amount *= vatFactor;
  return roundAmount(withoutDiscount(amount, line.discount), rules.decimals);
}

double lineVat(const PricedLine& line, const AmountRules& rules) {
  if (rules.vatFree) return 0;
  const double amount = roundAmount(withoutDiscount(line.quantity * line.price, line.discount), 2);
  const double rate = line.terms.vatRate;
  const double vat = rules.grossPrices ? amount - amount / (1 + rate / 100) : amount * rate / 100;
  return roundAmount(vat, rules.decimals);
}

double lineArticleAmount(const PricedLine& line, const AmountRules& rules) {
  double amount = line.quantity * line.price;
  if (rules.vatFree && rules.grossPrices) amount /= 1 + line.terms.vatRate / 100;
  return roundAmount(withoutDiscount(amount, line.discount), rules.decimals);
}

double lineTotal(const PricedLine& line) { return withoutDiscount(line.quantity * line.price, line.discount); }

double amountPayable(const std::vector<PricedLine>& lines, const AmountRules& rules) {
  double sum = 0;
  for (const PricedLine& line : lines) sum += linePayable(line, rules);
  return roundAmount(sum, rules.decimals);
}

double vatAmount(const std::vector<PricedLine>& lines, const AmountRules& rules) {
  double sum = 0;
  for (const PricedLine& line : lines) sum += lineVat(line, rules);
  return roundAmount(sum, rules.decimals);
}

double commissionBase(const std::vector<PricedLine>& lines, const AmountRules& rules) {
  double sum = 0;
  for (const PricedLine& line : lines)
    if (line.terms.commissionable) sum += linePayable(line, rules);
  return roundAmount(sum, rules.decimals);
}

double articleQuantity(const std::vector<PricedLine>& lines, std::int64_t article) {
  double sum = 0;
  for (const PricedLine& line : lines)
    if (line.article == article) sum += line.quantity;
  return sum;
}

double articleAmount(const std::vector<PricedLine>& lines, std::int64_t article, const AmountRules& rules) {
  double sum = 0;
  for (const PricedLine& line : lines)
    if (line.article == article) sum += lineArticleAmount(line, rules);
  return roundAmount(sum, rules.decimals);
}

OrderLines::OrderLines(RecordStore& store, const Settings& settings, RecordFileId positions)
    : store_(store), settings_(settings), positionFile_(positions) {}

AmountRules OrderLines::rulesFor(bool vatFree) const {
  return {vatFree, pricesIncludeVat(settings_), settings_.decimals};
}

AmountRules OrderLines::rulesFor(std::int32_t customer) const {
  bool vatFree = false;
  const RecordFile& customers = store_.open(RecordFileId::Customers);
  if (customer >= 0 && customer < customers.count()) {
    Record record(layout::customer);
    customers.read(customer, record.bytes());
    vatFree = !record.isDeleted() && (record.integer("FLAGS") & 1) != 0;
  }
  return rulesFor(vatFree);
}

ArticleTerms OrderLines::termsOfRecord(const Record& article) const {
  return {vatRate(settings_, article), (article.integer("ARTIKELFLAGS") & articleflag::NoCommission) == 0};
}

ArticleTerms OrderLines::termsFromFile(RecordFileId file, std::int64_t n) {
  const RecordFile& articles = store_.open(file);
  Record article(layout::article);
  if (n < articles.count()) articles.read(n, article.bytes());
  if (n >= articles.count() || article.isDeleted()) article = newBlankArticle(settings_);
  return termsOfRecord(article);
}

ArticleTerms OrderLines::termsOf(std::int64_t article) {
  if (article >= 0) {
    if (inMemory_)
      return article < static_cast<std::int64_t>(articles_.size()) ? articles_[static_cast<std::size_t>(article)]
                                                                    : termsOfRecord(newBlankArticle(settings_));
    return termsFromFile(RecordFileId::Articles, article);
  }
  if (article <= -10) {
    const std::int64_t direct = -article - 10;
    if (inMemory_)
      return direct < static_cast<std::int64_t>(directArticles_.size())
                 ? directArticles_[static_cast<std::size_t>(direct)]
                 : termsOfRecord(newBlankArticle(settings_));
    return termsFromFile(RecordFileId::DirectArticles, direct);
  }
  // No article at all: priced as a direct article.
  Record none = newBlankArticle(settings_);
  none.setText("UMSATZSTEUERSATZ", settings_.directVatClass);
  return termsOfRecord(none);
}

const std::vector<PricedLine>& OrderLines::lines(double first) {
  lines_.clear();
  if (inMemory_) {
    // Each walk marks the positions it visits with its own number: no set to fill.
    if (++walk_ == 0) {
      std::fill(visitedIn_.begin(), visitedIn_.end(), 0);
      walk_ = 1;
    }
    for (std::int64_t n = linkedRecord(first, positionCount_); n >= 0;) {
      std::uint32_t& mark = visitedIn_[static_cast<std::size_t>(n)];
      if (mark == walk_) break;
      mark = walk_;
      const std::string_view item =
          std::string_view(positions_).substr(static_cast<std::size_t>(n) * layout::lineItem.length, layout::lineItem.length);
      lines_.push_back(lineOf(n, item));
      lines_.back().terms = termsOf(lines_.back().article);
      n = linkedRecord(nextOf(item), positionCount_);
    }
    return lines_;
  }
  const RecordFile& positions = store_.open(positionFile_);
  const std::int64_t count = positions.count();
  visited_.clear();
  std::string item;
  for (std::int64_t n = linkedRecord(first, count); n >= 0 && visited_.insert(n).second;
       n = linkedRecord(nextOf(item), count)) {
    positions.read(n, item);
    lines_.push_back(lineOf(n, item));
    lines_.back().terms = termsOf(lines_.back().article);
  }
  return lines_;
}

void OrderLines::readFilesOnce() {
  const RecordFile& positions = store_.open(positionFile_);
  positionCount_ = positions.readRecords(0, positions.count(), positions_);
  visitedIn_.assign(static_cast<std::size_t>(positionCount_), 0);
  walk_ = 0;
  auto readTerms = [this](RecordFileId id, std::vector<ArticleTerms>& terms) {
    const RecordFile& file = store_.open(id);
    std::string bytes;
    const std::int64_t count = file.readRecords(0, file.count(), bytes);
    terms.clear();
    terms.reserve(static_cast<std::size_t>(count));
    Record article(layout::article);
    for (std::int64_t n = 0; n < count; ++n) {
      article.bytes().assign(bytes, static_cast<std::size_t>(n) * layout::article.length, layout::article.length);
      terms.push_back(termsOfRecord(article.isDeleted() ? newBlankArticle(settings_) : article));
    }
  };
  readTerms(RecordFileId::Articles, articles_);
  readTerms(RecordFileId::DirectArticles, directArticles_);
  inMemory_ = true;
}

} // namespace bilvano
