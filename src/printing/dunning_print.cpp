/*
 * Turns a dunning scan into the list of letters to print, and words the message for form files
 * that were not found.
 */
#include "printing/dunning_print.h"

#include "base/cp1252.h"
#include "orders/dunning_levels.h"
#include "orders/order_lists.h"
#include "orders/order_scan.h"

namespace bilvano {

std::vector<OrderLetter> dunningLetters(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                        std::int32_t flags, const std::string& temporaryDirectory) {
  const std::vector<ScanHit> hits = scanOrders(store, settings, today, {flags, {}, ScanMode::DunningLetters});
  // Written before the loop filters, so the list file also holds the hits skipped below.
  writeScanList(orderListFile(temporaryDirectory), hits, ScanMode::DunningLetters);
  std::vector<OrderLetter> letters;
  for (const ScanHit& hit : hits) {
    // Only a letter's triple (kind and slot above 0) is printed.
    if (hit.kind <= 0 || hit.slot <= 0) continue;
    const auto level = dunningLevelOfKind(hit.kind);
    if (!level) continue;
    // The check for a slot above 0 keeps a negative number out of this index. A blank form name is
    // passed on as it is; runLetterPrint then reports it as missing.
    letters.push_back({hit.record, level->document, settings.forms[static_cast<std::size_t>(hit.slot)]});
  }
  return letters;
}

std::string missingLetterFormsMessage(const std::vector<std::string>& forms) {
  std::string message = cp1252(forms.size() == 1 ? "Die Formulardatei|" : "Die Formulardateien|");
  // A blank name would leave a gap in the message, so a placeholder is shown for it.
  for (const std::string& form : forms)
    message += (form.find_first_not_of(' ') == std::string::npos ? cp1252("(kein Formular gewählt)") : form) + "|";
  message += cp1252("gibt es nicht. Für diese Mahnungen wurde nichts|");
  message += cp1252("gedruckt und die Aufträge bleiben, wie sie sind.");
  return message;
}

} // namespace bilvano
