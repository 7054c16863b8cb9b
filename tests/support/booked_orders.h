#pragma once
// Orders with stock articles and kits, written straight into the files, for the tests of
// what an order books: its stock, its customer's turnover and its status.
#include <cstdint>
#include <string>
#include <vector>

#include "orders/order_records.h"
#include "support/order_files.h"
#include "support/stock_files.h"

namespace bilvano::testing {

// One line of an order: article, quantity, unit price (gross), discount in percent.
struct Line {
  std::int64_t article;
  double quantity;
  double price;
  double discount = 0;
};

class BookedOrders : public OrderFiles {
public:
  BookedOrders();

  // A stock article with `onHand` units; a kit names its components and their quantities.
  std::int64_t stockArticle(const std::string& number, double onHand,
                            const std::vector<std::pair<std::int64_t, double>>& parts = {});
  // Appends an order of `customer` with `lines`, `status`, `open` and `paid`; gives its
  // record number. The number is 4711 + record.
  std::int64_t addOrder(std::int32_t customer, const std::vector<Line>& lines, std::uint16_t status = 0,
                        double open = -1, double paid = 0);

  double onHand(std::int64_t article) const { return stock.onHand(article); }
  double turnover(std::int32_t customer);
  std::uint16_t status(std::int64_t order) { return static_cast<std::uint16_t>(storedOrder(order).integer("STATUS")); }
  // Lines of a chain as (article, quantity, price, discount).
  std::vector<Line> linesOf(double first);

  StockFiles stock{store};
  std::int32_t huber = -1;
  std::int32_t meier = -1;
};

} // namespace bilvano::testing
