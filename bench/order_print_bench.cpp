// Printing the invoices of 1000 orders with 10 line items each into one PDF file, as
// "&Rechnung..." over a range or `bilvano-cli print invoice --orders 0-999 --pdf` does: the
// order print run with the default invoice (data/shipped/Rechnung.FOR), the fill pass,
// the position table, the page renderer and QtPdfDevice, and what printing does to every
// order once the file is written. The floor is what that device was asked to draw,
// recorded once and replayed with plain QPainter calls into a QPdfWriter (bench/pdf_floor.h).
// Each side runs in a child process of its own, on a fresh copy of the company.
//
//   build-bench/bench/order_print_bench [--orders N] [--ours-only]
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "forms/form_records.h"
#include "masterdata/customer_records.h"
#include "platform/qt/qt_printer_device.h"
#include "platform/memory_reuse.h"
#include "printing/document_prints.h"
#include "printing/order_print_run.h"
#include "printing/printed_documents.h"
#include "store/position_chain.h"
#include "store/record_store.h"
#include "pdf_floor.h"

namespace {

using namespace bilvano;
using namespace bilvano::bench;

constexpr int kLineItems = 10;
constexpr int kCustomers = 50;
constexpr int kArticles = 40;
constexpr CalendarDate kToday{16, 12, 2026};

std::int64_t append(RecordStore& store, RecordFileId id, const Record& record) {
  RecordFile& file = store.open(id);
  const std::int64_t n = file.count();
  file.write(n, record.bytes());
  return n;
}

// Customers, articles with their stock, and `orders` unprocessed orders of 10 line items.
void writeCompany(const std::string& directory, int orders) {
  SilentDesktop desktop;
  RecordStore store(directory, desktop);
  for (int c = 0; c < kCustomers; ++c) {
    Record customer(layout::customer);
    customer.fillWithBlanks();
    customer.setText("NUMMER", std::to_string(10001 + c));
    customer.setText("FIRMA", cp1252("Schreinerei Wagner GmbH"));
    customer.setText("NAME", "Wagner");
    customer.setText("VORNAME", "Peter");
    customer.setText("STRASSE", cp1252("Industriestraße ") + std::to_string(c + 1));
    customer.setText("PLZ", "50667");
    customer.setText("ORT", cp1252("Köln"));
    customer.setText("UMSATZ", "0");
    customer.setInteger("FLAGS", 0);
    customer.setInteger("SPEZIAL_NR", c);
    customer.setText("KUNDEN2_NR", std::to_string(c));
    append(store, RecordFileId::Customers, customer);
    append(store, RecordFileId::Supplements, newSupplement(c));
    append(store, RecordFileId::SecondAddresses, newSecondAddress(c));
  }
  for (int a = 0; a < kArticles; ++a) {
    Record article = blankArticle();
    article.setText("NUMMER", std::to_string(10000 + a * 10));
    article.setText("BEZEICHNUNG1", "Regalboden " + std::to_string(a) + " Buche massiv");
    article.setText("EINHEIT", cp1252("Stück"));
    article.setText("UMSATZSTEUERSATZ", a % 7 == 0 ? "1" : "0");
    article.setText("VK", std::to_string(10 + a) + ".90");
    append(store, RecordFileId::Articles, article);
    Record stock = gapStock();
    stock.setText("NUMMER", std::to_string(10000 + a * 10));
    stock.setNumber("BESTAND", 100000);
    append(store, RecordFileId::Stock, stock);
  }
  RecordFile& positions = store.open(RecordFileId::LineItems);
  RecordFile& extensions = store.open(RecordFileId::OrderExtension);
  for (int o = 0; o < orders; ++o) {
    const std::int64_t first = positions.count();
    for (int i = 0; i < kLineItems; ++i) {
      Record item = freePosition();
      item.setInteger("ARTIKEL", (o + i) % kArticles);
      item.setNumber("ANZAHL", 1 + i % 4);
      item.setNumber("PREIS", 10.9 + (o + i) % kArticles);
      item.setNumber("RABATT", i % 3 == 0 ? 5 : 0);
      item.setNumber("NAECHSTE", i + 1 < kLineItems ? static_cast<double>(first + i + 1) : -1);
      positions.write(first + i, item.bytes());
    }
    Record order = blankOrder();
    order.setInteger("KUNDE", o % kCustomers);
    order.setText("NUMMER", std::to_string(25001 + o));
    order.setText("DATUM", "14.12.2026");
    order.setNumber("POSITION", static_cast<double>(first));
    const std::int64_t n = append(store, RecordFileId::OrderMain, order);
    extensions.write(n, freshOrderExtension().bytes());
  }
  store.closeAll();
}

struct Setup {
  std::string data;     // the company as written, copied for each side
  std::string invoice;  // data/shipped/Rechnung.FOR
  std::string logo;     // data/shipped/LOGO.BMP
  std::string output;   // a directory for the floor's PDF file
  int orders = 1000;
};

// A program directory of its own: the company, the invoice form and its logo.
std::string freshCompany(const Setup& setup) {
  QTemporaryDir directory;
  directory.setAutoRemove(false);
  const std::string path = directory.path().toStdString();
  std::filesystem::copy(setup.data, path, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(setup.invoice, path + "/Rechnung.FOR");
  std::filesystem::copy_file(setup.logo, path + "/LOGO.BMP");
  return path;
}

struct Run {
  std::string directory;
  Settings settings;
  FixedDateClock clock{kToday};
  SilentDesktop desktop;
  RecordStore store;

  explicit Run(const Setup& setup) : directory(freshCompany(setup)), store(directory, desktop) {
    applyDefaults(settings, directory, kToday);
    store.setOrderFamily(OrderFamily::Orders);
  }
  ~Run() {
    store.closeAll();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  // The print run of every order's invoice into `device`; the orders handed on.
  std::size_t print(PrintDevice& device, const AfterPrinted& afterPrinted, const std::function<bool()>& written,
                    const Setup& setup) {
    OrderPrintRequest request;
    request.kind = DocumentKind::Invoice;
    request.form = directory + "/Rechnung.FOR";
    request.start = 0;
    request.last = setup.orders - 1;
    request.copies = 1;
    request.filter = "AB";
    OrderPrintServices services{store, settings, clock, desktop, directory, EffectTiming::AfterOutputWritten,
                                afterPrinted, {}, written};
    PrintJob job;
    const OrderPrintOutcome outcome = runOrderPrint(request, device, job, services);
    if (!outcome.ended || desktop.beeps != 0) {
      std::fprintf(stderr, "the print run failed (%d beeps)\n", desktop.beeps);
      std::exit(1);
    }
    pagesPrinted = job.pageCounter - 1;
    return outcome.printed.size();
  }

  int pagesPrinted = 0;
};

// What printing does to every order: status, stock, turnover, date.
AfterPrinted effectsStep(Run& run) { return recordPrintedDocuments(run.store, run.settings, run.clock); }

int runOurs(const Setup& setup) {
  Run run(setup);
  QtPdfDevice device(QString::fromStdString(run.directory + "/rechnungen.pdf"));
  const std::size_t handedOn =
      run.print(device, effectsStep(run), [&device] { return device.written(); }, setup);
  if (handedOn != static_cast<std::size_t>(setup.orders)) {
    std::fprintf(stderr, "only %zu orders were handed on\n", handedOn);
    std::exit(1);
  }
  return run.pagesPrinted;
}

// The floor's recording: what the print run draws (without effects), prepared for the
// painter. Made in the floor's child before its clock runs.
struct Recording {
  std::vector<Op> ops;
  PreparedDrawing prepared;
  std::string pdf;
};

void record(const Setup& setup, Recording& recording) {
  Run run(setup);
  recording.pdf = setup.output + "/rechnungen.pdf";
  QtPdfDevice recorder(QString::fromStdString(recording.pdf));
  CapturingDevice capture(recorder);
  run.print(capture, {}, {}, setup);
  recording.ops = std::move(capture.ops);
  recording.prepared = prepareDrawing(recording.ops, recorder.pixelsPerInchY());
}

} // namespace

int main(int argc, char** argv) {
  // As the programs start; both children inherit it, so the floor draws under the same
  // allocator settings.
  keepFreedMemoryForReuse();
  Setup setup;
  bool oursOnly = false; // for a profiler: the print run alone, in this process
  for (int i = 1; i < argc; ++i) {
    if (i + 1 < argc && std::strcmp(argv[i], "--orders") == 0) setup.orders = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--ours-only") == 0) oursOnly = true;
  }

  static char name[] = "order_print_bench";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char* arguments[] = {name, option, platform, nullptr};
  int count = 3;
  quietQtMessages();
  QGuiApplication application(count, arguments);

  QTemporaryDir data;
  QTemporaryDir output;
  setup.data = data.path().toStdString();
  setup.output = output.path().toStdString();
  setup.invoice = BILVANO_DATA "/shipped/Rechnung.FOR";
  setup.logo = BILVANO_DATA "/shipped/LOGO.BMP";
  writeCompany(setup.data, setup.orders);

  if (oursOnly) {
    std::printf("%d pages\n", runOurs(setup));
    return 0;
  }
  Recording recording;
  const ChildResult floor = inChild([&] { return replayIntoPdf(recording.prepared, QString::fromStdString(recording.pdf)); },
                                    [&] { record(setup, recording); });
  const ChildResult ours = inChild([&] { return runOurs(setup); }, [&] { Run warm(setup); });

  std::printf("invoices of %d orders x %d line items into one PDF (%d pages)\n", setup.orders, kLineItems, ours.pages);
  std::printf("  %-40s %8s %8s %9s %10s\n", "", "pages/s", "wall s", "CPU s", "peak KiB");
  printSide("order print run + effects (QtPdfDevice)", ours);
  printSide("floor: QPainter into QPdfWriter", floor);
  printComparison(ours, floor);
  return 0;
}
