#pragma once
// The amount arithmetic of orders, in one place: the amount payable, the VAT amount, the
// commission base, and the quantity and amount of one article in an order. Every screen,
// list, document and statistic that shows an amount takes it from here, so an invoice,
// the open items and the turnover always agree to the cent.
//
// Each function walks the order's chain of line items and rounds per line, then the sum,
// to the decimals setting with ties going to the even digit (ROUND): 0.125 and 0.625 are
// 0.12 and 0.62, together 0.74.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "config/settings.h"
#include "store/mapped_records.h"
#include "store/record_store.h"

namespace bilvano {

// `value` rounded to `decimals` decimals: value x 10^decimals rounded to the nearest whole
// number, a tie to the even one, then divided back. Values too large to carry that many
// decimals are returned as they are.
double roundAmount(double value, int decimals);

// What the arithmetic needs of a line item's article.
struct ArticleTerms {
  double vatRate = 0;         // percent, from the VAT table by the article's class
  bool commissionable = true; // "Provisionsfähig"
};

// One line item with the terms of its article.
struct PricedLine {
  std::int64_t position = -1; // record number in the position file
  std::int64_t article = -1;  // as stored: >= 0 an article, <= -10 a direct article
  double quantity = 0;
  double price = 0;    // unit price as entered: gross or net as the VAT price mode says
  double discount = 0; // percent
  ArticleTerms terms;
};

// How an order is priced.
struct AmountRules {
  bool vatFree = false;     // the order's own customer is exempt from VAT
  bool grossPrices = true;  // prices include VAT (settings byte 3 = 0)
  int decimals = 2;         // the decimals setting
};

// A line's share of each amount, rounded as the sums take it.
double linePayable(const PricedLine& line, const AmountRules& rules);
double lineVat(const PricedLine& line, const AmountRules& rules);
double lineArticleAmount(const PricedLine& line, const AmountRules& rules);
// quantity x price less the discount, with 2 decimals: the "Gesamtpreis" of the entry.
double lineTotal(const PricedLine& line);

// The five sums over the lines of one order.
double amountPayable(const std::vector<PricedLine>& lines, const AmountRules& rules);
double vatAmount(const std::vector<PricedLine>& lines, const AmountRules& rules);
double commissionBase(const std::vector<PricedLine>& lines, const AmountRules& rules);
double articleQuantity(const std::vector<PricedLine>& lines, std::int64_t article);
double articleAmount(const std::vector<PricedLine>& lines, std::int64_t article, const AmountRules& rules);

// Reads the lines of orders from the record files. The files of the store are opened as
// needed. A damaged chain ends at a link outside the file, a link that is not a whole
// record number, or a record it visited before. A position naming a missing or deleted
// article (or direct article) is priced as a new blank article (VAT class 0); one naming
// no article at all takes the VAT class of direct invoicing.
class OrderLines {
public:
  // `positions`: the file the chains lie in, the line items of orders or the parts lists.
  OrderLines(RecordStore& store, const Settings& settings, RecordFileId positions = RecordFileId::LineItems);

  // The rules for an order of `customer`: exempt from VAT when that customer's record says
  // so (never a customer that happens to be loaded elsewhere); -1, a missing or a deleted
  // customer is not exempt.
  AmountRules rulesFor(std::int32_t customer) const;
  AmountRules rulesFor(bool vatFree) const;

  // The lines of the chain starting at `first`, in chain order. The returned reference is
  // valid until the next call.
  const std::vector<PricedLine>& lines(double first);

  // For runs over many orders (journals, statistics): reads the position, article,
  // direct-article and customer files once and walks the chains in memory from then on.
  // Only for runs that do not change these files meanwhile. Throws Failure.
  void readFilesOnce();

private:
  ArticleTerms termsOf(std::int64_t article);
  ArticleTerms termsFromFile(RecordFileId file, std::int64_t n);
  ArticleTerms termsOfRecord(const Record& article) const;
  // The terms of every record of an article file as indexes into distinctTerms_.
  std::vector<std::uint8_t> readAllTerms(RecordFileId file);
  std::uint8_t codeOf(const ArticleTerms& terms);
  // Adds position n to the walk; false when the walk has been there before (a circle).
  bool firstVisit(std::int64_t n);

  RecordStore& store_;
  const Settings& settings_;
  RecordFileId positionFile_;
  std::vector<PricedLine> lines_;

  // Filled by readFilesOnce.
  bool inMemory_ = false;
  std::unique_ptr<MappedRecords> positions_;
  // An article's terms as one byte (an index into the few distinct terms there are), so
  // the table of tens of thousands of articles stays in the processor's cache.
  std::vector<ArticleTerms> distinctTerms_;
  std::vector<std::uint8_t> articles_;
  std::vector<std::uint8_t> directArticles_;
  std::vector<bool> vatFreeCustomers_;
  std::uint8_t blankArticle_ = 0;
  std::uint8_t noArticle_ = 0;
  // The positions of the walk so far, beyond the lines a short chain keeps.
  std::unordered_set<std::int64_t> visited_;
};

} // namespace bilvano
