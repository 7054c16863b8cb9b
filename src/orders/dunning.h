#pragma once
// The dunning run's selection: which boxes of "Mahnwesen" are checked, the selection
// flags they make, and the orders whose next letter is due, found by the order scan.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/settings.h"
#include "orders/dunning_levels.h"
#include "orders/order_scan.h"
#include "platform/calendar_date.h"
#include "store/record_store.h"

namespace bilvano {

// The check boxes of the dunning run dialog.
struct DunningChoice {
  bool allLevels = true;          // "alle &Mahnungen"
  std::array<bool, 5> levels{};   // "&1. Mahnung (Zahlungserinnerung)" ... "&5. Mahnung"
  bool lawyersLetters = false;    // "&Anwaltsbriefe"
};

// The selection flags of the boxes: every bit of the 16-bit word set, then the bits of
// the levels wanted cleared. Only invoiced, unclosed orders with an open amount are
// dunned. With no box checked every level stays excluded and nothing is selected (the
// word is 0xFFFF, never the -1 that lists every invoiced order).
std::int32_t dunningFlags(const DunningChoice& choice);

// One order whose letter is due.
struct DueLetter {
  std::int64_t record = -1;
  std::string number; // AUFTRAG.NUMMER, Windows-1252, trimmed
  const DunningLevel* level = nullptr; // the entry of the level table, never null
  double age = 0;     // days since the last processing date
  double open = 0;    // AUFTRAG.OFFEN
  double fee = 0;     // the fee the letter shows
};

// The orders of the current family whose next letter is due and wanted by `flags`, in
// file order. Throws Failure.
std::vector<DueLetter> dueLetters(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                  std::int32_t flags);

// The working list "\AufList.TMP" in the temporary directory.
inline constexpr const char* kDunningListFile = "\\AufList.TMP";

} // namespace bilvano
