#pragma once
// The "&Drucken" of "Mahnwesen": every letter due, each with the form file of its level,
// in one print job; each letter printed recorded in its order (status bit, processing
// date) as any printed document is.
#include <cstdint>
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/calendar_date.h"
#include "printing/order_print_run.h"
#include "store/record_store.h"

namespace bilvano {

inline constexpr const char* kDunningJobName = "ZAV-VIZIROV -- Mahnungen";

// The letters due under `flags`, each with the form of its level's slot; also written as
// the working list of triples (record, kind, slot) to `listFile`. Throws Failure.
std::vector<OrderLetter> dunningLetters(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                        std::int32_t flags, const std::string& temporaryDirectory);

// The message after a run that found letter forms missing: names each form, says that
// nothing was printed for those orders and that they stay as they are (Windows-1252).
std::string missingLetterFormsMessage(const std::vector<std::string>& forms);

} // namespace bilvano
