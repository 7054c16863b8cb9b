/*
 * Moves the country prefix of postal codes into the country field of the customer records, or back
 * in front of the code. The entry point takes the lock, counts the records, asks if needed and
 * then runs the loop that splits or joins record by record. Lock and busy pointer are given back
 * by destructors, so early returns and exceptions restore them too.
 */
#include "config/country_conversion.h"

#include <filesystem>
#include <system_error>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "store/record.h"
#include "store/record_store.h"
#include "store/single_user_lock.h"

namespace bilvano {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The busy pointer for as long as the conversion runs, also when it fails.
class BusyPointer {
public:
  explicit BusyPointer(Desktop& desktop) : desktop_(desktop) { desktop_.setBusy(true); }
  ~BusyPointer() { desktop_.setBusy(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

private:
  Desktop& desktop_;
};

} // namespace

CountryAndPostalCode splitPostalCode(std::string_view postalCode) {
  // Read backwards, the two blanks appended and the trailing digits form a number; that
  // part is the postal code, everything before it the country.
  const std::string t = std::string(trim(postalCode)) + "  ";
  // Counts the characters taken from the end, starting with the two blanks. For "D-80331" p runs
  // from 2 to 7 of 9, leaving "D-" in front; an empty code stops at 2 and gives two empty parts.
  std::size_t p = 2;
  while (p < t.size() && isDigit(t[t.size() - 1 - p])) ++p;
  CountryAndPostalCode result;
  result.country = std::string(trim(std::string_view(t).substr(0, t.size() - p)));
  result.postalCode = std::string(trim(std::string_view(t).substr(t.size() - p)));
  if (!result.country.empty() && result.country.back() == '-') result.country.pop_back();
  return result;
}

std::string joinPostalCode(std::string_view country, std::string_view postalCode) {
  const std::string_view trimmedCountry = trim(country);
  if (trimmedCountry.empty()) return std::string(postalCode);
  std::string joined = std::string(trimmedCountry) + "-" + std::string(trim(postalCode));
  // "CH" and "12345678" join to 11 characters and lose the last digit.
  if (joined.size() > 10) joined.resize(10);
  return joined;
}

std::int64_t convertCustomerFile(RecordStore& store, bool countryFieldOn) {
  RecordFile& file = store.open(RecordFileId::Customers);
  Record record(layout::customer);
  std::string before;
  std::int64_t changed = 0;
  const std::int64_t count = file.count();
  for (std::int64_t n = 0; n < count; ++n) {
    file.read(n, record.bytes());
    if (record.isDeleted()) continue;
    // Kept to compare whole records, so that unchanged ones are neither written nor counted.
    before = record.bytes();
    if (countryFieldOn) {
      const CountryAndPostalCode split = splitPostalCode(record.text("PLZ"));
      record.setText("LAND", split.country);
      record.setText("PLZ", split.postalCode);
    } else {
      const std::string country = record.text("LAND");
      if (!trim(country).empty()) record.setText("PLZ", joinPostalCode(country, record.text("PLZ")));
    }
    if (record.bytes() == before) continue;
    file.write(n, record.bytes());
    ++changed;
  }
  return changed;
}

std::int64_t customerRecordCount(RecordStore& store) {
  if (!store.isOpen(RecordFileId::Customers)) {
    // A failing check also yields false and counts as 0 records.
    std::error_code error;
    if (!std::filesystem::exists(store.pathOf(RecordFileId::Customers), error)) return 0;
  }
  return store.open(RecordFileId::Customers).count();
}

CountryFieldConversion convertForCountryField(Desktop& desktop, SingleUserLock& lock,
                                              const std::string& programDirectory,
                                              bool countryFieldOn, bool confirmed) {
  CountryFieldConversion result;
  const bool heldBefore = lock.held();
  if (!heldBefore && !lock.acquire()) {
    result.locked = true;
    return result;
  }
  // Declared before the store and therefore destroyed after it: the lock outlasts the store on
  // every path. A lock the caller already held is kept.
  struct Release {
    SingleUserLock& lock;
    bool keep;
    ~Release() {
      if (!keep) lock.release();
    }
  } release{lock, heldBefore};

  RecordStore store(programDirectory, desktop);
  // Deleted records count here, so a file holding nothing else still leads to the question.
  if (customerRecordCount(store) == 0) return result;
  if (!confirmed) {
    result.asked = true;
    // Button 1 is "Ja"; any other answer leaves the file untouched.
    if (showMessage(desktop, 59, ButtonSet::YesNo) != 1) {
      result.declined = true;
      return result;
    }
  }
  {
    BusyPointer busy(desktop);
    result.converted = convertCustomerFile(store, countryFieldOn);
    store.closeAll();
  }
  return result;
}

} // namespace bilvano
