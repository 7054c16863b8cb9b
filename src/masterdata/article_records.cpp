/*
 * Prepares blank article records, moves the article counter on after a save and tells whether an
 * article has any description.
 */
#include "masterdata/article_records.h"

#include "base/cp1252.h"
#include "base/numbers.h"

namespace bilvano {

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
  // The counter only rises: with 100 next, saving 120 makes it 121, while saving 50 leaves it.
  if (saved >= settings.nextArticle) settings.nextArticle = saved + 1;
}

bool isNearlyEmptyArticle(const Record& article) {
  // A deleted article has blank descriptions too, so its marker is tested first.
  if (trim(article.text("NUMMER")) == deletedMarker()) return false;
  for (const char* field : {"BEZEICHNUNG1", "BEZEICHNUNG2", "BEZEICHNUNG3", "BEZEICHNUNG4"})
    if (!trim(article.text(field)).empty()) return false;
  return true;
}

} // namespace bilvano
