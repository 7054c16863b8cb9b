#pragma once
// The customer form's behaviour: the record shown, moving, saving with the near-empty
// rule, numbering, copy, clear, delete, search, the similar-customer check and the two
// side forms. The window only shows what this holds and forwards the user's commands.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "config/settings.h"
#include "masterdata/record_navigation.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

enum class CustomerFormMode { Edit = 0, OrderEntry = 1, Print = 2, Select = 3, Export = 4 };

struct CustomerFormServices {
  RecordStore& store;
  Settings& settings;
  Desktop& desktop;
  const Clock& clock;
  std::string temporaryDirectory; // Windows-1252
  // Shows the list window over "\KundenList.TMP" and gives the record picked, if any.
  std::function<std::optional<std::int64_t>()> pickFromList;
};

// A supplementary or second-address record being edited in its own small form.
class SideRecordForm {
public:
  SideRecordForm(Record record, std::int64_t slot) : record_(std::move(record)), slot_(slot) {}
  Record& record() { return record_; }
  std::int64_t slot() const { return slot_; }
  std::string title(const char* utf8Base) const; // base + " [" + slot + ". Datensatz]"

private:
  Record record_;
  std::int64_t slot_;
};

class CustomerForm {
public:
  CustomerForm(CustomerFormServices services, CustomerFormMode mode);

  // Opens the customer file and shows a new blank record at the end, or `startRecord`
  // in the edit and select modes.
  void start(std::int64_t startRecord = -1);

  CustomerFormMode mode() const { return mode_; }
  std::int64_t current() const { return n_; }
  std::int64_t count() const;
  bool isNew() const { return isNew_; }
  Record& customer() { return customer_; }
  const Record& customer() const { return customer_; }
  // base + " [" + n + ". Datensatz]" (Windows-1252).
  std::string title(const std::string& base) const;
  // The main button's caption (UTF-8).
  std::string mainButtonCaption() const;

  // "MwSt berechnen": "J" or "N" in either case; anything else means "J" and beeps.
  std::string vatField() const;
  void setVatField(std::string_view input);
  // "bisheriger Umsatz": a decimal comma is stored as a point.
  void setTurnover(std::string_view input);
  // "&Herrn", "&Frau", "Fir&ma" and the three identifier buttons (captions with "&").
  void setSalutation(std::string_view caption);
  void setIdentifier(std::string_view caption);

  using Move = RecordMove;
  void move(Move move);
  void scrollTo(int thumb);  // 0..1000
  int scrollThumb() const;   // 0..1000

  // Writes the shown record unless the near-empty rule says no. True when written; a
  // write that fails is reported (message 0) and leaves the record in the form.
  bool save();

  struct Outcome {
    bool close = false;
    std::int64_t chosen = -1; // the customer chosen in the order-entry and select modes
  };
  Outcome mainButton();

  // "&Sammelrechnung": the similar-customer check (a customer picked there is shown and
  // nothing more happens) and the save. The customer whose collective invoice is to be
  // made; nullopt otherwise (message 39 when the save failed).
  std::optional<std::int64_t> customerForCollectiveInvoice();

  // The orders button: the customer shown, saved first, since an order opened from its list
  // may change its turnover; nullopt for a blank new form (it has no orders) and after
  // message 39 when the save failed.
  std::optional<std::int64_t> customerForOrders();
  // Reads the customer shown again, as another window may have changed it.
  void reload();

  void copy();   // message 34
  void clear();  // message 17
  void remove(); // message 10; also deletes the customer's orders of the current family
  void search(); // query by example with the form as template

  // The side forms. nullopt when the customer could not be saved first (message 39).
  std::optional<SideRecordForm> openSupplement();
  std::optional<SideRecordForm> openSecondAddress();
  // "Ü&bernehmen" of a side form: links it to the customer and writes both.
  void takeSupplement(SideRecordForm& form);
  void takeSecondAddress(SideRecordForm& form);
  // Edits of the supplementary form with their rules (message 38 for a price level
  // outside 1..3).
  // "erste Mahnung nach" (level 1) and "folgende Mahnungen nach" (level 2) are customer
  // fields shown on the supplementary form: stored as the decimal text of the number.
  void setDunningDays(int level, std::string_view input);
  std::string dunningDays(int level) const;
  void setPriceLevel(SideRecordForm& form, std::string_view input);
  void setDiscount(SideRecordForm& form, std::string_view input);
  void clearSideRecord(SideRecordForm& form, bool secondAddress); // message 17

  // The similar-customer check: record numbers of customers like the shown one.
  std::vector<std::int64_t> similarCustomers() const;

private:
  RecordFile& file() const;
  void load(std::int64_t n);
  void moveTo(std::int64_t n);
  void becomeNewRecord();
  // The check and its question; true when the user picked another customer, who is shown.
  bool pickedSimilarCustomer();
  void deleteOrdersOf(std::int64_t customer);
  void exportSelection();
  void showMessage39();

  CustomerFormServices services_;
  CustomerFormMode mode_;
  Record customer_;
  std::int64_t n_ = 0;
  bool isNew_ = true;
};

} // namespace bilvano
