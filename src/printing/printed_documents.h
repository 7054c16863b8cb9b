#pragma once
// The step after printing that records each printed document in its order (status word,
// stock, turnover, date; orders/document_effects.h): one DocumentEffects for the whole
// run, so a run books each order once and passes the run's stock answer on.
#include "config/settings.h"
#include "platform/clock.h"
#include "printing/order_print_run.h"
#include "store/record_store.h"

namespace bilvano {

// The AfterPrinted step of a print run over `store`'s current order family.
AfterPrinted recordPrintedDocuments(RecordStore& store, const Settings& settings, const Clock& clock);

} // namespace bilvano
