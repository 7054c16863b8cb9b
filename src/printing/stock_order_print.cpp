/*
 * Prints the purchase order for one article and, as a separate step, marks the article as ordered.
 * printStockOrder does its checks in the order form, stock record, supplier, and opens the device
 * job only after all three have passed. It does not change the stock record itself: the caller
 * calls markStockOrdered when the outcome is Printed.
 */
#include "printing/stock_order_print.h"

#include "base/cp1252.h"
#include "forms/document_form_hooks.h"
#include "forms/form_fill.h"
#include "masterdata/stock_records.h"
#include "orders/purchase_orders.h"
#include "printing/order_print_run.h"

namespace bilvano {

std::string stockOrderForm(const Settings& settings) {
  const std::string& own = settings.forms[formslot::StockOrder];
  // A slot holding only spaces counts as blank, just like an empty one.
  if (own.find_first_not_of(' ') != std::string::npos) return own;
  return settings.forms[formslot::PurchaseOrderLetter];
}

StockOrderOutcome printStockOrder(RecordStore& store, const Settings& settings, const Clock& clock,
                                  Desktop& desktop, const std::string& programDirectory, const std::string& form,
                                  std::int64_t n, int copies, PrintDevice& device, PrintJob& job) {
  if (form.find_first_not_of(' ') == std::string::npos || !findForm(form, programDirectory)) {
    desktop.showMessage(missingFormMessage(form), MessageIcon::Exclamation, ButtonSet::Ok);
    return StockOrderOutcome::NoForm;
  }
  const RecordFile& stockFile = store.open(RecordFileId::Stock);
  if (n < 0 || n >= stockFile.count()) return StockOrderOutcome::NoRecord;
  const auto stock = storedStock(stockFile, n);
  // A stock record that storedStock does not deliver is treated like one without a supplier and
  // gets the same message.
  const auto supplier = stock ? orderableSupplier(store, *stock) : std::nullopt;
  if (!supplier) {
    desktop.showMessage(cp1252("Für diesen Artikel ist noch kein Lieferant|festgelegt; es wird nichts bestellt."),
                        MessageIcon::Exclamation, ButtonSet::Ok);
    return StockOrderOutcome::NoSupplier;
  }
  job.restart();
  if (!device.startJob(kStockOrderJobName)) return StockOrderOutcome::NotPrinted;
  DocumentFormHooks hooks(store, settings, clock, desktop);
  FormEnvironment environment{desktop, formSettings(settings), programDirectory, hooks.hooks()};
  FormOutput output;
  output.mode = FillMode::Render;
  output.device = &device;
  // The supplier stands first and the stock record's number last, where it serves as the article
  // number.
  const FormRecordNumbers records{static_cast<double>(*supplier), -1, static_cast<double>(n)};
  try {
    // copies is used as given, without clamping, so the caller passes a count already kept within
    // 1 ... 99.
    for (int copy = 0; copy < copies && !job.cancelled && job.pageAccepted; ++copy)
      fillForm(form, output, records, environment, job);
  } catch (...) {
    device.abortJob();
    throw;
  }
  if (job.cancelled || !job.pageAccepted) {
    device.abortJob();
    return StockOrderOutcome::NotPrinted;
  }
  device.endJob();
  return StockOrderOutcome::Printed;
}

// Where storedStock delivers no record, the flag is set on the one from gapStock and that is
// written. The OR keeps the other bits of LAGERFLAGS, and marking an article twice changes
// nothing.
void markStockOrdered(RecordStore& store, std::int64_t n) {
  RecordFile& stockFile = store.open(RecordFileId::Stock);
  Record stock = storedStock(stockFile, n).value_or(gapStock());
  stock.setInteger("LAGERFLAGS", stock.integer("LAGERFLAGS") | stockflag::Ordered);
  writeStock(stockFile, n, stock);
}

} // namespace bilvano
