#pragma once
// The stock form's behaviour ("Lager-Formular"): stock record n with its article n and its
// supplier, the inputs with their rules, moving, saving, clearing, the supplier choice and
// the search. The window only shows what this holds and forwards the user's commands;
// scripts type into it the same way (type() and save()).
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "masterdata/record_navigation.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

enum class StockFormMode { Edit = 0, Show = 1, Print = 2, Export = 4 };

struct StockFormServices {
  RecordStore& store;
  Settings& settings;
  Desktop& desktop;
  const Clock& clock;
  std::string temporaryDirectory; // Windows-1252
  // Shows the stock list window over "\ArtList.TMP" and gives the record picked, if any.
  std::function<std::optional<std::int64_t>()> pickFromList;
};

// One input of the form, in focus order.
struct StockInput {
  const char* field;  // the stock field it edits
  const char* label;  // UTF-8
  int characters;     // at most
};

class StockForm {
public:
  StockForm(StockFormServices services, StockFormMode mode);

  // Opens the files and shows stock record `startRecord` (kept within the articles).
  void start(std::int64_t startRecord = 0);

  // The inputs: "Lagernummer", "Lieferdatum", "Bestand", "Mindestbestand", "Lagerort"
  // (twice), "Bestellnummer", "Bestellmenge".
  static std::span<const StockInput> inputs();

  StockFormMode mode() const { return mode_; }
  std::int64_t current() const { return n_; }
  // The records the form moves over: one stock record per article.
  std::int64_t count() const;
  bool isNew() const { return isNew_; }
  const Record& stock() const { return stock_; }
  // base + " [" + n + ". Datensatz]" (Windows-1252).
  std::string title(const std::string& base) const;
  // The main button's caption (UTF-8).
  std::string mainButtonCaption() const;

  // What the input of `field` shows (Windows-1252): texts as stored, the two quantities
  // written plainly.
  std::string shown(std::string_view field) const;
  // What the user typed into the input of `field` (Windows-1252), with the input's rules:
  // a quantity reads a decimal comma as the point, and a typed quantity on hand above the
  // old one clears "Artikel bestellt" (the goods have arrived); a quantity that holds no
  // number, or one too large to be shown (10^15 and more), is refused with the warning
  // beep and the old value kept. The reorder quantity keeps its text, a comma turned into
  // a point. False when refused or when the form has no input of that name.
  bool type(std::string_view field, std::string_view typed);

  // The two check boxes (stockflag::AutomaticOrdering, stockflag::Ordered).
  bool isChecked(std::int32_t flag) const;
  void setChecked(std::int32_t flag, bool on);
  // The date button: "Lieferdatum" becomes today.
  void setDeliveryDateToday();

  // The box "Lieferant": the supplier's number, company, name, address and fax, or the
  // note that none is defined. The box "Artikel": the article number and its four
  // description lines (empty when the article does not exist). Windows-1252.
  std::vector<std::string> supplierLines() const;
  // The supplier names a customer of the file that is not deleted.
  bool hasSupplier() const;
  std::string articleNumber() const;
  std::vector<std::string> articleDescriptions() const;
  bool hasArticle() const { return article_.has_value(); }
  // Reads article n again (after the article form was shown over this one); the stock
  // record stays as typed.
  void reloadArticle();

  // As on the other record forms, except that ">>" and the scroll bar stay on the
  // articles: they never reach the new record behind them (">" does).
  using Move = RecordMove;
  void move(Move move);
  void scrollTo(int thumb); // 0..1000
  int scrollThumb() const;  // 0..1000

  // Writes the shown record at its article's place. Refused with a note when the article
  // does not exist (a stock record is only kept beside its article); a write that fails is
  // reported (message 0) and keeps the record in the form. True when written.
  bool save();

  struct Outcome {
    bool close = false;
  };
  // Edit: save, then on to the next record. Show: save, then close. Export: the export
  // selection, then close. Print: nothing until printing is built.
  Outcome mainButton();

  void clear();  // message 17
  void search(); // query by example over the stock file with the form as template

  // "&Lieferant": the customer chosen in "Lieferant auswählen" becomes the supplier and the
  // record is saved. True when saved.
  bool takeSupplier(std::int64_t customer);
  // The supplier without saving (-1: none), for scripts that type a whole record first.
  void setSupplier(std::int64_t customer);

private:
  RecordFile& file() const;
  void load(std::int64_t n);
  void moveTo(std::int64_t n);
  void becomeNewRecord();
  void exportSelection();

  StockFormServices services_;
  StockFormMode mode_;
  Record stock_;
  std::optional<Record> article_;
  std::int64_t n_ = 0;
  bool isNew_ = true;
};

} // namespace bilvano
