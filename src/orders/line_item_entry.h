#pragma once
// The line-item entry ("Posteneingabe"): the lines of one order, or the parts list of one
// article ("Stücklisteneingabe"), with one edit row. The row is filled by typing, by the
// article search or from the article list, and stored by " Ü&bernehmen "; the lines can
// be selected, copied and deleted. The window only shows what this holds.
//
// A new line goes to a free position record (reused from the remembered search start as
// settings byte 2 allows), but the order's first position is set only when its first
// line is stored: leaving the entry without a line leaves the order without positions,
// so no other order can come to share the record.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "orders/customer_terms.h"
#include "orders/order_amounts.h"
#include "orders/order_records.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

class Failure;

// A quantity, price or discount as typed: a decimal comma is read as the point; text that
// is no number, and a number too large to be an amount (1e300), is refused. Empty is 0.
enum class TypedAmount { Ok, NotANumber, TooLarge };
TypedAmount readTypedAmount(std::string_view typed, double& value);

struct LineItemEntryServices {
  RecordStore& store;
  Settings& settings;
  Desktop& desktop;
  const Clock& clock;
  std::string temporaryDirectory; // Windows-1252
  // Shows the article list over "\ArtList.TMP" and gives the record picked, if any.
  std::function<std::optional<std::int64_t>()> pickArticle;
};

// One line of the list, as shown (Windows-1252).
struct EntryLine {
  std::int64_t position = -1; // record number in the position file
  std::string number;         // "POS": 1, 2, ...
  std::string article;        // the article number
  std::string description;    // its first description line
  std::string quantity;
  std::string price;
  std::string discount;
  std::string total;          // quantity x price less the discount, 2 decimals
};

class LineItemEntry {
public:
  // Step 1 of the entry for order record `order` of the store's current order family: its
  // turnover and stock bookings are taken back while its lines change.
  static LineItemEntry forOrder(LineItemEntryServices services, std::int64_t order);
  // The parts list of article record `article`.
  static LineItemEntry forPartsList(LineItemEntryServices services, std::int64_t article);

  bool isPartsList() const { return partsList_; }
  // "Posteneingabe [p. Datensatz]" or "Stücklisteneingabe [p. Datensatz]" (Windows-1252)
  // with the current position's record number.
  std::string title() const;
  // "Artikelnummer", or in purchase orders "Bestellnummer" (Windows-1252).
  std::string articleColumnCaption() const;

  // ---- The edit row (texts in Windows-1252).
  std::int64_t currentPosition() const { return current_; }
  // True while the row is a new line, not yet in the chain.
  bool isNewLine() const { return isNew_; }
  const std::string& articleNumber() const { return articleNumber_; }
  const std::string& description(int line) const { return descriptions_.at(static_cast<std::size_t>(line)); }
  const std::string& priceText() const { return priceText_; }
  std::string quantityText() const;
  std::string discountText() const;
  // quantity x price less the discount, with 2 decimals.
  std::string lineAmountText() const;

  void setArticleNumber(std::string_view typed);
  void setDescription(int line, std::string_view typed); // line 0 ... 3
  // The amounts accept a decimal comma. Text that is not a number, or one too large to
  // be an amount, is refused with a message naming the field; false then, nothing changed.
  bool setQuantity(std::string_view typed);
  bool setPriceText(std::string_view typed); // an empty price is taken from the article
  bool setDiscount(std::string_view typed);

  // ---- The lines.
  const std::vector<EntryLine>& lines() const { return lines_; }
  // The index of the current line in lines(), or nullopt for a new line.
  std::optional<std::size_t> currentLine() const;
  // "G-Preis=": the amount payable of the lines, with the decimals setting.
  double runningTotal() const { return runningTotal_; }

  // ---- Commands.
  // " Ü&bernehmen ": stores the row (see the steps in line_item_entry.cpp). False when the
  // article was not found (message 3, for a parts list message 19) or a write failed.
  bool take();
  // "Artikel&suche": query by example over the articles with the typed number and
  // description lines; one hit is taken, several open the article list.
  void searchArticle();
  // The list button: every article that is not deleted, in the article list.
  void listArticles();
  // Takes article record n into the row (nothing is written yet); n <= -10 takes the
  // direct article -(n + 10). " Ü&bernehmen " keeps the record taken as long as the
  // article number shown is its number, even where another article has the same number.
  void takeArticle(std::int64_t n);

  void select(std::size_t line);
  void next();     // the following line; after the last one a new line
  void previous(); // the line before; from a new line the last one
  void first();
  void last();
  void deleteLine(); // message 36
  void copyLine();   // message 34; message 4 while the row is not stored yet
  void clearRow();   // message 17

  // "&Zurück": for an order, the order is written and read again, its open amount follows
  // the amount payable (fully paid for cash sale and prepayment), it is written, and its
  // bookings are applied again.
  void leave();

  // The order being entered (for an order).
  const Order& order() const { return order_; }

private:
  LineItemEntry(LineItemEntryServices services, bool partsList, std::int64_t owner);

  RecordFile& positions() const;
  double& searchStart() const;
  bool reuseFree() const;
  double head() const;
  void setHead(double first);
  bool writeOwner();
  void readOwner();
  void refreshLines();
  void load(std::int64_t position);
  void startNewLine();
  void fillRowFromArticle(const Record& article);
  std::optional<std::int64_t> findArticle() const;
  bool rowShowsItsArticle() const;
  std::optional<std::int64_t> makeDirectArticle();
  bool isDirectNumber() const;
  std::string salesPriceOf(const Record& article) const;
  std::optional<Record> readArticle(std::int64_t article) const;
  bool readTyped(std::string_view typed, const char* field, double& value);
  void reportWriteFailure(const Failure& failure); // message 2

  LineItemEntryServices services_;
  bool partsList_;
  std::int64_t owner_; // the order's or the article's record number
  Order order_;
  Record article_{layout::article}; // the owning article of a parts list
  OrderFile orderFile_;
  CustomerTerms customer_;
  OrderLines amounts_;

  // The edit row.
  std::int64_t current_ = -1;
  bool isNew_ = true;
  Record item_{layout::lineItem};
  std::string articleNumber_;
  std::array<std::string, 4> descriptions_;
  std::string priceText_;

  std::vector<EntryLine> lines_;
  double runningTotal_ = 0;
};

} // namespace bilvano
