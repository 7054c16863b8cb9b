#include "masterdata/article_records.h"

#include "base/cp1252.h"
#include "base/numbers.h"

namespace bilvano {
namespace {

void raiseNextStockNumber(Settings& settings, const Record& stock) {
  const double saved = numericValue(stock.text("NUMMER"));
  if (saved >= settings.nextStock) settings.nextStock = saved + 1;
}

// Appends new blank stock records until the file holds records 0 ... n - 1.
void fillStockGap(RecordFile& stock, std::int64_t n, Settings& settings, const CalendarDate& today) {
  while (stock.count() < n) {
    const Record blank = newBlankStock(settings, today);
    stock.write(stock.count(), blank.bytes());
    raiseNextStockNumber(settings, blank);
  }
}

} // namespace

Record newBlankArticle(const Settings& settings) {
  Record article(layout::article);
  article.fillWithBlanks();
  article.setText("UMSATZSTEUERSATZ", "0");
  article.setInteger("ARTIKELFLAGS", 0);
  article.setNumber("STUECKLISTE", -1);
  if (settings.bytes[settingsbyte::ManualNumbering] == 0)
    article.setText("NUMMER", wholeNumberText(settings.nextArticle));
  return article;
}

void raiseNextArticleNumber(Settings& settings, const Record& article) {
  const double saved = numericValue(article.text("NUMMER"));
  if (saved >= settings.nextArticle) settings.nextArticle = saved + 1;
}

bool isNearlyEmptyArticle(const Record& article) {
  if (trim(article.text("NUMMER")) == deletedMarker()) return false;
  for (const char* field : {"BEZEICHNUNG1", "BEZEICHNUNG2", "BEZEICHNUNG3", "BEZEICHNUNG4"})
    if (!trim(article.text(field)).empty()) return false;
  return true;
}

Record newBlankStock(const Settings& settings, const CalendarDate& today) {
  Record stock(layout::stock);
  stock.fillWithBlanks();
  stock.setInteger("LIEFERANT", -1);
  stock.setNumber("BESTAND", 0);
  stock.setNumber("MINDESTBESTAND", 0);
  stock.setText("LIEFERDATUM", formatDate(today));
  stock.setInteger("LAGERFLAGS", 0);
  if (settings.bytes[settingsbyte::ManualNumbering] == 0)
    stock.setText("NUMMER", wholeNumberText(settings.nextStock));
  return stock;
}

void keepStockInStep(RecordFile& stock, std::int64_t n, Settings& settings, const CalendarDate& today) {
  fillStockGap(stock, n, settings, today);
  if (n < stock.count()) {
    Record existing(layout::stock);
    stock.read(n, existing.bytes());
    if (!existing.isDeleted()) return;
  }
  const Record blank = newBlankStock(settings, today);
  stock.write(n, blank.bytes());
  raiseNextStockNumber(settings, blank);
}

void writeStockAt(RecordFile& stock, std::int64_t n, const Record& record, Settings& settings,
                  const CalendarDate& today) {
  fillStockGap(stock, n, settings, today);
  stock.write(n, record.bytes());
}

} // namespace bilvano
