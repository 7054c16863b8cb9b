#pragma once
// The article form's behaviour: the record shown, its inputs with their rules, moving,
// saving with the near-empty rule and the stock record of the same number, numbering,
// copy, clear, delete, search, the EK change that offers to keep the margins, and the
// price calculation. The window only shows what this holds and forwards the commands.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "masterdata/price_calculation.h"
#include "masterdata/record_navigation.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

enum class ArticleFormMode { Edit = 0, Print = 1, Show = 3, Export = 4 };

struct ArticleFormServices {
  RecordStore& store;
  Settings& settings;
  Desktop& desktop;
  const Clock& clock;
  std::string temporaryDirectory; // Windows-1252
  // Shows the list window over "\ArtList.TMP" and gives the record picked, if any.
  std::function<std::optional<std::int64_t>()> pickFromList;
};

// One input of the form, in focus order. `field` is the record field, or for the three
// J/N questions the name the form language gives them (RABATTF, LAGERARTIKEL,
// PROVISIONSF).
struct ArticleInput {
  const char* field;
  const char* label; // UTF-8; the price labels are followed by the currency
  int characters;    // the most the input takes
};
std::span<const ArticleInput> articleInputs();
const ArticleInput* findArticleInput(std::string_view field);

class ArticleForm {
public:
  ArticleForm(ArticleFormServices services, ArticleFormMode mode);

  // Opens the files and shows a new blank article at the end, or `startRecord` in the
  // edit and show modes.
  void start(std::int64_t startRecord = -1);

  ArticleFormMode mode() const { return mode_; }
  std::int64_t current() const { return n_; }
  std::int64_t count() const;
  bool isNew() const { return isNew_; }
  Record& article() { return article_; }
  const Record& article() const { return article_; }
  // base + " [" + n + ". Datensatz]" (Windows-1252).
  std::string title(const std::string& base) const;
  // The main button's caption (UTF-8).
  std::string mainButtonCaption() const;
  // The label of an input (Windows-1252): "EK  in " + currency for the prices.
  std::string label(const ArticleInput& input) const;

  // What the input of `field` shows: the J/N answers, prices with the configured
  // decimals, other texts as stored.
  std::string shownText(std::string_view field) const;
  // What was typed into the input of `field`, with its rule: "J"/"N" (anything else is "J"
  // and beeps), the VAT class 0 ... 2 (message 56 otherwise), prices with a decimal comma
  // read as the point (not a number: the user is told), the EK change (message 55).
  // False when the input was refused; the record is then unchanged.
  bool setInput(std::string_view field, std::string_view typed);
  // The eight unit buttons (captions with "&").
  void setUnit(std::string_view caption);
  // The margin shown beside sales price `level` (1 ... 3); empty while EK is 0.
  std::string margin(int level) const;

  using Move = RecordMove;
  void move(Move move);
  void scrollTo(int thumb); // 0..1000
  int scrollThumb() const;  // 0..1000

  // Writes the shown article unless the near-empty rule says no, and with it makes sure
  // its stock record exists. True when written; a write that fails is reported (message
  // 0) and leaves the article in the form.
  bool save();

  struct Outcome {
    bool close = false;
  };
  Outcome mainButton();

  void copy();   // message 34
  void clear();  // message 17
  void remove(); // message 12 while in use, else message 11
  void search(); // query by example with the form as template

  // "Stücklist&e": saves the shown article; true when it was written, so that its parts
  // list can be entered. reload() shows it again as stored afterwards.
  bool saveForPartsList();
  void reload();

  // "&Kalkulation": the grid of the shown article; message 35 and nothing while EK is 0.
  std::optional<PriceCalculation> openCalculation();
  // " Ü&bernehmen " of the grid.
  void takeCalculation(const PriceCalculation& calculation);

private:
  RecordFile& file() const;
  RecordFile& stockFile() const;
  RecordFile& partsLists() const;
  void load(std::int64_t n);
  void moveTo(std::int64_t n);
  void becomeNewRecord();
  bool setFlag(std::int32_t bit, std::string_view typed);
  bool setVatClass(std::string_view typed);
  bool setPrice(std::string_view field, const ArticleInput& input, std::string_view typed);
  // Writes the shown article at n; true when written.
  bool writeArticle();
  void showMessage39();

  ArticleFormServices services_;
  ArticleFormMode mode_;
  Record article_;
  std::int64_t n_ = 0;
  bool isNew_ = true;
};

} // namespace bilvano
