#pragma once
// Subscription orders ("Aboaufträge", order family 1) turned into what they stand for on
// a day: into sales orders ("Abo's in Aufträge &wandeln...") or into purchase-order lines
// for the suppliers of their articles ("Bes&telliste erstellen..."). Each subscription
// does each of the two at most once a day, whatever day it is run for.
#include <cstdint>
#include <string>
#include <vector>

#include "base/dates.h"
#include "orders/purchase_orders.h"

namespace bilvano {

// The schedule kinds of the "wann:" list; -1 is "not set".
inline constexpr std::int32_t kMonthlySchedule = 10; // "einmal pro Monat"

// Whether a subscription of schedule `kind` is due on the day `offset` days after today:
// kinds 0 ... 9 by the weekday of that day (0 Sunday ... 6 Saturday); "einmal pro Monat"
// on the first run for a day of a month in which it was not yet run (`lastRun`, the
// subscription's last conversion or supply date, DD.MM.YYYY, lies in an earlier month or
// is blank). A kind of -1 or outside 0 ... 10 is never due.
bool isScheduleDue(std::int32_t kind, const CalendarDate& today, int offset, const std::string& lastRun = {});

// The day offset of the conversion dialog: "von &Heute" 0, "von &Morgen" 1, "für &Tage
// nach heute" the number typed (text without a number 0, at most 36600), "&Abbruch" -1.
enum class ConversionStart { Today, Tomorrow, Days };
int conversionOffset(ConversionStart start, const std::string& daysTyped);

// "Abo's in Aufträge &wandeln...": every due subscription that is not deleted and was not
// converted today becomes a new sales order (copied lines, the next order number, today
// as its entry date, the rest as the subscription holds it); its last conversion date
// becomes today, also when it has no lines (then no order is made) or its order cannot be
// written (message 37). Returns the sales orders made. The store's order family is left
// as it was. Throws Failure.
std::vector<std::int64_t> convertSubscriptionsToOrders(PurchaseServices services, int offset);

// "Bes&telliste erstellen...": the lines of every due subscription that is not deleted
// and did not supply today go to the open purchase order of their article's supplier (or
// a new one), with discount 0 and the article's EK as price; articles without an
// orderable supplier are left out. The subscription's last supply date becomes today.
// Returns the purchase orders created or extended. The VAT price mode is net for the run.
// Throws Failure.
std::vector<std::int64_t> purchaseLinesFromSubscriptions(PurchaseServices services, int offset);

} // namespace bilvano
