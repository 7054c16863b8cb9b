#pragma once
// Order, subscription and purchase-order numbers stay unique for every workstation that
// shares a program directory. Each workstation keeps its own configuration file (kopplung)
// and so its own next numbers; on their own, two workstations would hand out the same
// invoice number. So the program directory keeps a counter of its own, "\NUMMERN.NET",
// and a new number is the larger of the workstation's next number and that counter;
// both then stand one above it. The configuration file keeps its format.
//
// "\NUMMERN.NET": three lines ended by CR LF, the next order, subscription and purchase-
// order number, each a whole number. A missing or unreadable file counts as 0 for every
// series (the workstation's own number then holds) and is written anew.
#include <string>
#include <string_view>

#include "config/settings.h"
#include "store/record_store.h"

namespace bilvano {

inline constexpr const char* kSharedNumbersFileName = "\\NUMMERN.NET";

// The number for a new record of `family`; raises the workstation's next number in
// `settings` and the shared counter to one above it. The caller holds the single-user
// lock. Throws Failure when the counter cannot be written; then nothing has changed.
double takeNextNumber(Settings& settings, std::string_view programDirectory, OrderFamily family);

} // namespace bilvano
