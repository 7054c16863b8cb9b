// Two measurements of the form variables' work, each against a floor measured in the same
// run on the same data:
//
// 1. Filling the sample invoice for an order of 200 line items (14 pages at 15 rows a
//    page, every page filled again with its header, address and totals), as text without
//    rendering, 1000 times: the whole form print with its records, variables and position
//    table, against reading the records it involves (order, extension, customer and side
//    records, employee, the 200 line items with their articles and stock records).
// 2. The turnover figures of one customer over 500 000 orders (total, year, quarter,
//    month, day): against reading the order file once, and against SQLite doing the same
//    with SUM and GROUP BY over the same orders loaded into a table.
//
//   build-bench/bench/form_fill_bench [iterations] [orders]
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "base/cp1252.h"
#include "cli/stream_desktop.h"
#include "config/configuration_file.h"
#include "forms/document_form_hooks.h"
#include "forms/form_records.h"
#include "masterdata/customer_records.h"
#include "stats/turnover.h"
#include "store/field_codec.h"
#include "store/position_chain.h"
#include "store/record_store.h"
#include "bench_support.h"
#include "synthetic_data.h"

using namespace bilvano;

namespace {

using bench::bestOf;
using bench::check;
using bench::exec;
using bench::readOnce;

constexpr int kLineItems = 200;
constexpr int kArticles = 50;
constexpr std::int32_t kChosenCustomer = 1234;
const std::string kReferenceDate = "15.06.1995";

std::filesystem::path freshDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bilvano-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::exit(1);
  return pattern;
}

std::int64_t append(RecordStore& store, RecordFileId id, const Record& record) {
  RecordFile& file = store.open(id);
  const std::int64_t n = file.count();
  file.write(n, record.bytes());
  return n;
}

// A customer with its side records, an employee, 50 articles with their stock records and
// order 0 with 200 line items, a fifth of them articles with extra description lines.
void writeInvoice(RecordStore& store) {
  Record customer(layout::customer);
  customer.fillWithBlanks();
  customer.setText("NUMMER", "10042");
  customer.setText("FIRMA", cp1252("Schreinerei Wagner GmbH"));
  customer.setText("NAME", "Wagner");
  customer.setText("VORNAME", "Peter");
  customer.setText("STRASSE", cp1252("Industriestraße 4"));
  customer.setText("PLZ", "50667");
  customer.setText("ORT", cp1252("Köln"));
  customer.setText("UMSATZ", "0");
  customer.setInteger("FLAGS", 0);
  customer.setInteger("SPEZIAL_NR", 0);
  customer.setText("KUNDEN2_NR", "0");
  append(store, RecordFileId::Customers, customer);
  append(store, RecordFileId::Supplements, newSupplement(0));
  append(store, RecordFileId::SecondAddresses, newSecondAddress(0));
  Record employee = blankEmployee();
  employee.setInteger("PERSONALNR", 1);
  employee.setText("NAME1", "Meier");
  append(store, RecordFileId::Employees, employee);

  for (int a = 0; a < kArticles; ++a) {
    Record article = blankArticle();
    article.setText("NUMMER", std::to_string(10000 + a * 10));
    article.setText("BEZEICHNUNG1", "Artikel " + std::to_string(a) + " Buche massiv");
    if (a % 5 == 0) article.setText("BEZEICHNUNG2", "mit zweiter Zeile");
    article.setText("EINHEIT", cp1252("Stück"));
    article.setText("UMSATZSTEUERSATZ", a % 7 == 0 ? "1" : "0");
    article.setText("VK", std::to_string(10 + a) + ".90");
    append(store, RecordFileId::Articles, article);
    append(store, RecordFileId::Stock, gapStock());
  }

  RecordFile& positions = store.open(RecordFileId::LineItems);
  for (int i = 0; i < kLineItems; ++i) {
    Record item = freePosition();
    item.setInteger("ARTIKEL", i % kArticles);
    item.setNumber("ANZAHL", 1 + i % 4);
    item.setNumber("PREIS", 10.9 + i % kArticles);
    item.setNumber("RABATT", i % 3 == 0 ? 5 : 0);
    item.setNumber("NAECHSTE", i + 1 < kLineItems ? i + 1 : -1);
    positions.write(i, item.bytes());
  }
  Record order = blankOrder();
  order.setInteger("KUNDE", 0);
  order.setText("NUMMER", "5001");
  order.setText("DATUM", kReferenceDate);
  order.setNumber("POSITION", 0);
  append(store, RecordFileId::OrderMain, order);
  Record extension = freshOrderExtension();
  extension.setInteger("MITARBEITER", 0);
  store.open(RecordFileId::OrderExtension).write(0, extension.bytes());
  store.closeAll();
}

// The floor of one invoice: the records it involves, each read once.
void readInvoiceRecords(RecordStore& store, std::string& buffer) {
  store.open(RecordFileId::OrderMain).read(0, buffer);
  store.open(RecordFileId::OrderExtension).read(0, buffer);
  store.open(RecordFileId::Customers).read(0, buffer);
  store.open(RecordFileId::Supplements).read(0, buffer);
  store.open(RecordFileId::SecondAddresses).read(0, buffer);
  store.open(RecordFileId::Employees).read(0, buffer);
  RecordFile& positions = store.open(RecordFileId::LineItems);
  RecordFile& articles = store.open(RecordFileId::Articles);
  RecordFile& stock = store.open(RecordFileId::Stock);
  std::string item;
  for (double next = 0; next > -1; next = getDouble(item, 28)) {
    positions.read(static_cast<std::int64_t>(next), item);
    const std::int64_t article = getInt32(item, 0);
    articles.read(article, buffer);
    stock.read(article, buffer);
  }
  store.closeAll();
}


// The orders in SQLite: the fields the figures read, one row per record.
void loadOrders(sqlite3* db, const std::filesystem::path& orderFile) {
  exec(db, "DROP TABLE IF EXISTS orders;"
           "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer INTEGER, status INTEGER, datum TEXT,"
           " offen REAL, beglichen REAL)");
  exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO orders VALUES(?,?,?,?,?,?)", -1, &insert, nullptr), db, "insert");
  std::ifstream in(orderFile, std::ios::binary);
  Record order(layout::order);
  for (std::int64_t n = 0; in.read(order.bytes().data(), static_cast<std::streamsize>(order.bytes().size())); ++n) {
    const std::string date = order.text("DATUM");
    sqlite3_bind_int64(insert, 1, n);
    sqlite3_bind_int(insert, 2, order.integer("KUNDE"));
    sqlite3_bind_int(insert, 3, order.integer("STATUS") & 0xFFFF);
    sqlite3_bind_text(insert, 4, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 5, order.number("OFFEN"));
    sqlite3_bind_double(insert, 6, order.number("BEGLICHEN"));
    check(sqlite3_step(insert), db, "insert");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  exec(db, "COMMIT");
}

// The same figures from SQLite: the customer's counted orders summed per date, the dates
// folded into the periods.
PeriodSums sqliteSums(sqlite3* db) {
  sqlite3_stmt* query = nullptr;
  check(sqlite3_prepare_v2(db,
                           "SELECT datum, SUM(offen + beglichen) FROM orders WHERE customer = ?1"
                           " AND (status & 128) != 0 AND (status & 32) = 0 GROUP BY datum",
                           -1, &query, nullptr),
        db, "query");
  sqlite3_bind_int(query, 1, kChosenCustomer);
  const ReferencePeriods periods(kReferenceDate);
  PeriodSums sums;
  while (sqlite3_step(query) == SQLITE_ROW)
    periods.add(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), sqlite3_column_double(query, 1), sums);
  sqlite3_finalize(query);
  return sums;
}

} // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::atoi(argv[1]) : 1000;
  bench::SyntheticSizes sizes;
  sizes.orders = argc > 2 ? std::atoll(argv[2]) : 500000;
  sizes.customers = 2000; // about 250 orders a customer
  sizes.invoicedOrders = true;

  StreamDesktop desktop(std::cerr);
  FixedDateClock clock({15, 6, 1995});
  Settings settings;

  // 1. The invoice.
  const auto invoiceDirectory = freshDirectory();
  applyDefaults(settings, invoiceDirectory.string(), clock.today());
  settings.bytes[settingsbyte::VatPriceMode] = 1;
  RecordStore invoiceStore(invoiceDirectory.string(), desktop);
  writeInvoice(invoiceStore);
  std::ifstream formFile(BILVANO_DATA "/shipped/Muster_Rechnung.FOR", std::ios::binary);
  const std::string form((std::istreambuf_iterator<char>(formFile)), {});

  std::size_t filledBytes = 0;
  auto fillInvoices = [&] {
    for (int i = 0; i < iterations; ++i) {
      DocumentFormHooks hooks(invoiceStore, settings, clock, desktop);
      FormEnvironment environment{desktop, formSettings(settings), invoiceDirectory.string(), hooks.hooks()};
      std::ostringstream text;
      FormOutput output;
      output.mode = FillMode::Text;
      output.text = &text;
      PrintJob job;
      fillFormText(form, output, {-1, 0, -1}, environment, job);
      invoiceStore.closeAll();
      filledBytes = text.str().size();
    }
  };
  std::string buffer;
  auto readFloor = [&] {
    for (int i = 0; i < iterations; ++i) readInvoiceRecords(invoiceStore, buffer);
  };
  const double fillMs = bestOf(3, fillInvoices);
  const double floorMs = bestOf(3, readFloor);

  // 2. The turnover figures.
  const auto ordersDirectory = freshDirectory();
  bench::writeSyntheticCompany(ordersDirectory, sizes);
  RecordStore orderStore(ordersDirectory.string(), desktop);
  const auto orderFile = ordersDirectory / "Auftrag.ARD";
  sqlite3* db = nullptr;
  check(sqlite3_open((ordersDirectory / "bench.sqlite").c_str(), &db), db, "open");
  loadOrders(db, orderFile);

  PeriodSums ours, theirs;
  const double turnoverFloor = bestOf(5, [&] { readOnce(orderFile); });
  const double turnoverOurs = bestOf(5, [&] {
    ours = turnoverSums(orderStore, settings, TurnoverSubject::Customer, kChosenCustomer, kReferenceDate);
  });
  const double turnoverSqlite = bestOf(5, [&] { theirs = sqliteSums(db); });
  sqlite3_close(db);
  if (std::abs(ours.total - theirs.total) > 0.005 || std::abs(ours.day - theirs.day) > 0.005 ||
      std::abs(ours.quarter - theirs.quarter) > 0.005) {
    std::fprintf(stderr, "The figures differ: ours %.2f, SQLite %.2f\n", ours.total, theirs.total);
    return 1;
  }

  std::printf("invoice: %d line items, %zu bytes of filled text, %d prints (best of 3)\n", kLineItems, filledBytes,
              iterations);
  std::printf("  %-34s %10.3f ms a print\n", "fill + table", fillMs / iterations);
  std::printf("  %-34s %10.3f ms a print\n", "read floor (records involved)", floorMs / iterations);
  std::printf("  %-34s %10.2f x\n", "fill against the floor", fillMs / floorMs);
  std::printf("turnover of customer %d over %lld orders (best of 5): total %.2f, year %.2f, quarter %.2f, "
              "month %.2f, day %.2f\n",
              kChosenCustomer, static_cast<long long>(sizes.orders), ours.total, ours.year, ours.quarter, ours.month,
              ours.day);
  std::printf("  %-34s %10.1f ms\n", "read floor (order file once)", turnoverFloor);
  std::printf("  %-34s %10.1f ms  (%.2f x the floor)\n", "ours", turnoverOurs, turnoverOurs / turnoverFloor);
  std::printf("  %-34s %10.1f ms  (ours %.2f x SQLite)\n", "SQLite SUM ... GROUP BY", turnoverSqlite,
              turnoverOurs / turnoverSqlite);
  std::filesystem::remove_all(invoiceDirectory);
  std::filesystem::remove_all(ordersDirectory);
  return 0;
}
