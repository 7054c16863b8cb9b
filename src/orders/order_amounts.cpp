/*
 * Turns a chain of position records into priced lines and computes from them the amount payable,
 * VAT, commission base and per-article sums. OrderLines follows the links from a first record and
 * gives each line the VAT rate and commission mark of its article; the free functions then work on
 * that vector and an AmountRules value. By default records are read through the store as needed.
 * After readFilesOnce() the walk uses mapped positions and tables of small codes instead, and both
 * ways must give the same result. The vector returned by lines() is a shared buffer that the next
 * call refills.
 */
#include "orders/order_amounts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "masterdata/article_prices.h"
#include "masterdata/article_records.h"
#include "store/field_codec.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

// From 2^52 on a double holds no fraction any more: there is nothing left to round.
constexpr double kWholeFromHere = 4503599627370496.0;
// Also the last index of the table of powers in roundAmount(), so the two have to change together.
constexpr int kMostDecimals = 15;

// The discount is a percentage: 200 less 15 gives 170. A negative one raises the amount.
double withoutDiscount(double amount, double discount) { return amount - amount * discount / 100; }

// The record a link names, or -1 when it names none inside a file of `count` records.
std::int64_t linkedRecord(double link, std::int64_t count) {
  // Written as a negation so that NaN is rejected too. The range has to be checked before the cast
  // below, as converting a double that does not fit an integer is undefined.
  if (!(link >= 0) || link >= static_cast<double>(count)) return -1;
  const auto n = static_cast<std::int64_t>(link);
  return static_cast<double>(n) == link ? n : -1; // 2.5 names no record
}

// Reads at fixed offsets, without a field lookup: a 4-byte article reference, then packed doubles
// at 4, 12 and 20, with the link following at 28. A change of the record layout must be repeated
// here. The terms stay empty for the caller to fill.
inline PricedLine lineOf(std::int64_t position, std::string_view item) {
  return {position, getInt32(item, 0), getDouble(item, 4), getDouble(item, 12), getDouble(item, 20), {}};
}

double nextOf(std::string_view item) { return getDouble(item, 28); }

} // namespace

double roundAmount(double value, int decimals) {
  static constexpr double kPowers[kMostDecimals + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // A decimals value outside 0 to 15 is drawn to the nearer end instead of reading past the table.
  const double scale = kPowers[std::clamp(decimals, 0, kMostDecimals)];
  const double scaled = value * scale;
  const double magnitude = std::fabs(scaled);
  // Beyond 2^52 there is no fraction left to round (and NaN or infinity stay as they are).
  if (!(magnitude < kWholeFromHere)) return value;
  // Adding 2^52 leaves no room for a fraction: the sum is rounded to a whole number in the
  // processor's default mode, ties to even; taking 2^52 off again is exact.
  const double whole = (magnitude + kWholeFromHere) - kWholeFromHere;
  // Rounding the magnitude and restoring the sign treats both signs alike: with two decimals 0.125
  // gives 0.12, -0.125 gives -0.12 and 0.375 gives 0.38.
  return std::copysign(whole, scaled) / scale;
}

// VAT is touched only where price and customer disagree. At 19 %, a gross 119 becomes 100 for a
// customer free of VAT, and a net 100 becomes 119 for one who pays it; the other two cases stay as
// they are.
double linePayable(const PricedLine& line, const AmountRules& rules) {
  double amount = line.quantity * line.price;
  const double vatFactor = 1 + line.terms.vatRate / 100;
  if (rules.vatFree && rules.grossPrices) amount /= vatFactor;
  if (!rules.vatFree && !rules.grossPrices) amount *= vatFactor;
  return roundAmount(withoutDiscount(amount, line.discount), rules.decimals);
}

double lineVat(const PricedLine& line, const AmountRules& rules) {
  if (rules.vatFree) return 0;
  // The base is rounded to 2 places whatever the decimals setting says; the setting applies to the
  // VAT itself. At 19 %, a gross 119 and a net 100 both give 19.
  const double amount = roundAmount(withoutDiscount(line.quantity * line.price, line.discount), 2);
  const double rate = line.terms.vatRate;
  const double vat = rules.grossPrices ? amount - amount / (1 + rate / 100) : amount * rate / 100;
  return roundAmount(vat, rules.decimals);
}

// Unlike linePayable() this never adds VAT: a net 100 stays 100 for a customer who pays VAT, while
// gross prices still lose it for one who does not.
double lineArticleAmount(const PricedLine& line, const AmountRules& rules) {
  double amount = line.quantity * line.price;
  if (rules.vatFree && rules.grossPrices) amount /= 1 + line.terms.vatRate / 100;
  return roundAmount(withoutDiscount(amount, line.discount), rules.decimals);
}

// Neither rounded nor adjusted for VAT; rounding is left to whoever shows it.
double lineTotal(const PricedLine& line) { return withoutDiscount(line.quantity * line.price, line.discount); }

double amountPayable(const std::vector<PricedLine>& lines, const AmountRules& rules) {
  double sum = 0;
  for (const PricedLine& line : lines) sum += linePayable(line, rules);
  // The lines are already rounded; this removes what binary addition leaves behind, as in 0.1 +
  // 0.2, which is not exactly 0.3.
  return roundAmount(sum, rules.decimals);
}

// VAT is rounded line by line, so it can differ from the VAT on the sum: ten net lines of 0.02 at
// 19 % give 0.00 each, though 0.20 at once would give 0.04.
double vatAmount(const std::vector<PricedLine>& lines, const AmountRules& rules) {
  double sum = 0;
  for (const PricedLine& line : lines) sum += lineVat(line, rules);
  return roundAmount(sum, rules.decimals);
}

// Built on linePayable(), so the base contains VAT whenever the amount payable does.
double commissionBase(const std::vector<PricedLine>& lines, const AmountRules& rules) {
  double sum = 0;
  for (const PricedLine& line : lines)
    if (line.terms.commissionable) sum += linePayable(line, rules);
  return roundAmount(sum, rules.decimals);
}

// Lines are matched by the stored reference, so a direct article is asked for by its negative
// number.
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
    : store_(store), settings_(settings), positionFile_(positions) {
  lines_.reserve(64);
}

AmountRules OrderLines::rulesFor(bool vatFree) const {
  return {vatFree, pricesIncludeVat(settings_), settings_.decimals};
}

AmountRules OrderLines::rulesFor(std::int32_t customer) const {
  if (inMemory_) {
    const auto n = static_cast<std::size_t>(customer);
    // The argument is a bool, which selects the other overload. A customer outside the table pays
    // VAT, as in the file branch below.
    return rulesFor(customer >= 0 && n < vatFreeCustomers_.size() && vatFreeCustomers_[n]);
  }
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
  // A missing or deleted article is priced like a new blank one, which is what blankArticle_
  // stands for in the tables.
  if (n >= articles.count() || article.isDeleted()) article = newBlankArticle(settings_);
  return termsOfRecord(article);
}

// -12 means direct record 2, and -1 to -9 mean no article. lines() makes the same choice inline
// when working from memory, so a change to the ranges belongs in both places.
ArticleTerms OrderLines::termsOf(std::int64_t article) {
  if (article >= 0) {
    if (!inMemory_) return termsFromFile(RecordFileId::Articles, article);
    return distinctTerms_[article < static_cast<std::int64_t>(articles_.size())
                              ? articles_[static_cast<std::size_t>(article)]
                              : blankArticle_];
  }
  if (article <= -10) {
    const std::int64_t direct = -article - 10;
    if (!inMemory_) return termsFromFile(RecordFileId::DirectArticles, direct);
    return distinctTerms_[direct < static_cast<std::int64_t>(directArticles_.size())
                              ? directArticles_[static_cast<std::size_t>(direct)]
                              : blankArticle_];
  }
  if (inMemory_) return distinctTerms_[noArticle_];
  // No article at all: priced as a direct article.
  Record none = newBlankArticle(settings_);
  none.setText("UMSATZSTEUERSATZ", settings_.directVatClass);
  return termsOfRecord(none);
}

// Stops a chain whose links run in a circle: with 4 -> 7 -> 4 the walk ends after two lines. It
// relies on the caller adding a line after each true answer.
inline bool OrderLines::firstVisit(std::int64_t n) {
  // Chains are short: the lines so far are looked through; a long one keeps a set.
  constexpr std::size_t kShortChain = 64;
  if (lines_.size() < kShortChain)
    return std::none_of(lines_.begin(), lines_.end(), [n](const PricedLine& line) { return line.position == n; });
  // Reached once in a walk, when the 65th record is asked about: the 64 lines so far are moved
  // into the set, which answers from then on.
  if (lines_.size() == kShortChain)
    for (const PricedLine& line : lines_) visited_.insert(line.position);
  return visited_.insert(n).second;
}

const std::vector<PricedLine>& OrderLines::lines(double first) {
  lines_.clear();
  visited_.clear();
  if (inMemory_) {
    // The walk of a journal over millions of line items: everything at hand, nothing
    // called that need not be.
    const MappedRecords& positions = *positions_;
    const std::int64_t count = positions.count();
    // A link that names no record or one already visited ends the walk quietly; the lines
    // collected up to there are returned.
    for (std::int64_t n = linkedRecord(first, count); n >= 0 && firstVisit(n);) {
      const std::string_view item = positions.record(n);
      PricedLine& line = lines_.emplace_back(lineOf(n, item));
      std::uint8_t code = noArticle_;
      if (line.article >= 0) {
        const auto article = static_cast<std::size_t>(line.article);
        code = article < articles_.size() ? articles_[article] : blankArticle_;
      } else if (line.article <= -10) {
        const auto direct = static_cast<std::size_t>(-line.article - 10);
        code = direct < directArticles_.size() ? directArticles_[direct] : blankArticle_;
      }
      line.terms = distinctTerms_[code];
      n = linkedRecord(nextOf(item), count);
    }
    return lines_;
  }
  const RecordFile& positions = store_.open(positionFile_);
  const std::int64_t count = positions.count();
  std::string item;
  // The step expression reads the link from `item`, which the body has just filled, so the buffer
  // must not be changed after the read.
  for (std::int64_t n = linkedRecord(first, count); n >= 0 && firstVisit(n); n = linkedRecord(nextOf(item), count)) {
    positions.read(n, item);
    lines_.push_back(lineOf(n, item));
    lines_.back().terms = termsOf(lines_.back().article);
  }
  return lines_;
}

// The code is the index in distinctTerms_, so entries may be added but not moved while tables of
// codes are in use.
std::uint8_t OrderLines::codeOf(const ArticleTerms& terms) {
  for (std::size_t i = 0; i < distinctTerms_.size(); ++i)
    if (distinctTerms_[i].vatRate == terms.vatRate && distinctTerms_[i].commissionable == terms.commissionable)
      return static_cast<std::uint8_t>(i);
  // Ten VAT classes, commissionable or not: far fewer than a byte counts.
  if (distinctTerms_.size() > 255) throw std::length_error("too many distinct article terms");
  distinctTerms_.push_back(terms);
  return static_cast<std::uint8_t>(distinctTerms_.size() - 1);
}

// blankArticle_ must be set before this is called, as it fills the places the scan passes over.
std::vector<std::uint8_t> OrderLines::readAllTerms(RecordFileId id) {
  const RecordFile& file = store_.open(id);
  // A deleted article counts as a new blank one; the scan leaves its place as such.
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(file.count()), blankArticle_);
  Record article(layout::article);
  scanRecords(file, layout::article, 0, [&](std::int64_t n, std::string_view record) {
    article.bytes().assign(record);
    codes[static_cast<std::size_t>(n)] = codeOf(termsOfRecord(article));
    return true;
  });
  return codes;
}

// The order matters: clearing the terms makes older codes meaningless, and both special codes are
// set before the tables that may need them. Articles and customers changed afterwards are not
// noticed until this is called again.
void OrderLines::readFilesOnce() {
  distinctTerms_.clear();
  blankArticle_ = codeOf(termsOfRecord(newBlankArticle(settings_)));
  Record none = newBlankArticle(settings_);
  none.setText("UMSATZSTEUERSATZ", settings_.directVatClass);
  noArticle_ = codeOf(termsOfRecord(none));
  positions_ = std::make_unique<MappedRecords>(store_.open(positionFile_));
  articles_ = readAllTerms(RecordFileId::Articles);
  directArticles_ = readAllTerms(RecordFileId::DirectArticles);
  const RecordFile& customers = store_.open(RecordFileId::Customers);
  vatFreeCustomers_.assign(static_cast<std::size_t>(customers.count()), false);
  const FieldSpec& flags = *findField(layout::customer, "FLAGS");
  // Deleted customers are skipped by the scan: they stay liable to VAT.
  scanRecords(customers, layout::customer, 0, [&](std::int64_t n, std::string_view record) {
    vatFreeCustomers_[static_cast<std::size_t>(n)] = (getInt16(record, flags.offset) & 1) != 0;
    return true;
  });
  // Set last, so that a failure during the first reading leaves the object working from the files.
  inMemory_ = true;
}

} // namespace bilvano
