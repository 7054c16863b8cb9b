#pragma once
// "Datenbank sortieren" and "Artikeldatenbank sortieren": the customer or article file is
// rewritten in the order of a key, deleted records are squeezed out, and every reference
// to a moved record follows it. All rewritten files take effect together or not at all.
#include <functional>
#include <string>

#include "platform/desktop.h"
#include "platform/work_progress.h"
#include "store/replacement_set.h"

namespace bilvano {

struct SortRequest {
  std::string keyField;    // the field name, e.g. "NAME", "KONTAKT", "VK2"
  bool descending = false; // "abwärts"
  bool byNumbers = false;  // "nach Zahlen" instead of "nach Buchstaben"
};

struct SortEnvironment {
  std::string programDirectory; // Windows-1252
  Desktop& desktop;
  WorkProgress& progress;
  std::function<void(const std::string& cp1252Status)> status; // the main window's status line
  ReplacementSet::StepHook stepHook = {};                        // for tests: a crash at any step
};

enum class SortResult { Sorted, EmptyFile, NotEnoughSpace, Cancelled, Failed, UnknownKey };

// The key fields the dialogs offer, in their order.
const std::vector<std::string>& customerSortKeys();
const std::vector<std::string>& articleSortKeys();

// Runs the sort; the caller holds the single-user lock. Messages 60 (space) and 61 (a
// failure while writing) are shown here; every other outcome is silent.
SortResult sortCustomers(SortEnvironment& environment, const SortRequest& request);
SortResult sortArticles(SortEnvironment& environment, const SortRequest& request);

} // namespace bilvano
