#pragma once
// The order form over the application's files, for the verbs that work on orders: the
// lock and the start of a run as BILVANO takes them, the services of the order form and
// the line-item entry, and the end of the run that writes the configuration.
#include <cstdint>
#include <optional>

#include "cli/context.h"
#include "config/configuration_file.h"
#include "config/net_price_mode.h"
#include "core/application.h"
#include "orders/line_item_entry.h"
#include "orders/order_form.h"
#include "store/record_store.h"

namespace bilvano::cli {

struct OrderSession {
  explicit OrderSession(Context& context)
      : application(context.directories, context.desktop, *context.clock),
        store(context.directories.program, context.desktop) {}

  bool lock() {
    if (!application.lock().acquire()) return false;
    application.start(); // the next numbers, as at the start of BILVANO
    return true;
  }
  OrderFormServices services(Context& context, std::optional<std::int64_t> customerToChoose, DeleteChoice choice) {
    OrderFormServices s{store, application.settings(), context.desktop, *context.clock,
                        context.directories.temporary, printPosition, {}, {}, {}, {}};
    s.chooseCustomer = [customerToChoose](std::int64_t) { return customerToChoose; };
    s.askDeleteOrCancel = [choice] { return choice; };
    return s;
  }
  // Selects the order family the verb works on; purchase orders are priced net plus VAT
  // while it runs, whatever the sales side has chosen.
  void useFamily(OrderFamily family) {
    store.setOrderFamily(family);
    if (family == OrderFamily::Purchases && !net) net.emplace(application.settings());
  }
  LineItemEntryServices entryServices(Context& context) {
    return {store, application.settings(), context.desktop, *context.clock, context.directories.temporary, {}};
  }
  // Closes the files and keeps the next numbers, the search start and the last booking
  // date, as BILVANO does at its end.
  void finish() {
    store.closeAll();
    net.reset(); // the VAT price mode chosen is the one written
    application.configurationFile().write(application.settings());
  }

  Application application;
  RecordStore store;
  std::int64_t printPosition = 0;
  std::optional<NetPriceMode> net;
};

} // namespace bilvano::cli
