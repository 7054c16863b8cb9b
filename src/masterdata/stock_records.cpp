#include "masterdata/stock_records.h"

#include <cmath>
#include <string>

#include "base/numbers.h"

namespace bilvano {
namespace {

std::string wholeNumberText(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return "0";
  return std::to_string(static_cast<long long>(std::floor(value)));
}

} // namespace

Record gapStock() {
  Record stock(layout::stock);
  stock.fillWithBlanks();
  stock.setInteger("LIEFERANT", -1);
  stock.setNumber("BESTAND", 0);
  stock.setNumber("MINDESTBESTAND", 0);
  stock.setInteger("LAGERFLAGS", 0);
  return stock;
}

Record newBlankStock(const Settings& settings, const CalendarDate& today) {
  Record stock = gapStock();
  stock.setText("LIEFERDATUM", formatDate(today));
  if (settings.bytes[settingsbyte::ManualNumbering] == 0) stock.setText("NUMMER", wholeNumberText(settings.nextStock));
  return stock;
}

void raiseNextStockNumber(Settings& settings, const Record& stock) {
  const double saved = numericValue(stock.text("NUMMER"));
  if (saved >= settings.nextStock) settings.nextStock = saved + 1;
}

std::optional<Record> existingArticle(const RecordFile& articles, std::int64_t n) {
  if (n < 0 || n >= articles.count()) return std::nullopt;
  Record article(layout::article);
  articles.read(n, article.bytes());
  if (article.isDeleted()) return std::nullopt;
  return article;
}

bool isStockArticle(const Record& article) { return (article.integer("ARTIKELFLAGS") & 2) == 0; }

std::optional<Record> storedStock(const RecordFile& stock, std::int64_t n) {
  if (n < 0 || n >= stock.count()) return std::nullopt;
  Record record(layout::stock);
  stock.read(n, record.bytes());
  if (record.isDeleted()) return std::nullopt;
  return record;
}

void writeStock(RecordFile& stock, std::int64_t n, const Record& record) {
  if (stock.count() < n) {
    const Record gap = gapStock();
    for (std::int64_t i = stock.count(); i < n; ++i) stock.write(i, gap.bytes());
  }
  stock.write(n, record.bytes());
}

} // namespace bilvano
