// The order lists and the order sort on 500 000 orders of three years: the invoice journal
// and the open items of one year (the scan writing "\AufList.TMP"), and the order sort by
// order date (both files of the pair rewritten and switched together), against SQLite doing
// the same on the same data loaded in the same run (SELECT ... WHERE ... ORDER BY into the
// list file; CREATE TABLE ... ORDER BY for the sort) and against reading the files once.
//
//   build-bench/bench/order_lists_bench [orders]
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/stream_desktop.h"
#include "config/configuration_file.h"
#include "orders/order_file_runs.h"
#include "orders/order_lists.h"
#include "store/field_codec.h"
#include "store/record_scan.h"
#include "store/record_store.h"
#include "bench_support.h"
#include "synthetic_data.h"

using namespace bilvano;

namespace {

using bench::bestOf;
using bench::check;
using bench::exec;
using bench::readOnce;

// The orders in SQLite: the fields the lists test, the entry date as YYYYMMDD for the
// sort, and the two records' bytes, so the sorted table carries whole orders as the
// sorted files do.
void loadSqlite(sqlite3* db, const std::filesystem::path& dir) {
  exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
  exec(db, "CREATE TABLE orders(id INTEGER PRIMARY KEY, status INTEGER, year INTEGER, ordered TEXT, open REAL,"
           " main BLOB, extension BLOB)");
  exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO orders VALUES(?,?,?,?,?,?,?)", -1, &insert, nullptr), db, "insert");
  std::ifstream main(dir / "Auftrag.ARD", std::ios::binary), extension(dir / "Auftrag2.ARD", std::ios::binary);
  std::string order(373, '\0'), ext(167, '\0');
  for (std::int64_t n = 0; main.read(order.data(), 373) && extension.read(ext.data(), 167); ++n) {
    const std::string entered = getText(order, 33, 16);
    const std::string ordered = getText(order, 17, 16);
    sqlite3_bind_int64(insert, 1, n);
    sqlite3_bind_int(insert, 2, getInt16(order, 371) & 0xFFFF);
    sqlite3_bind_int(insert, 3, std::atoi(entered.substr(6, 4).c_str()));
    const std::string key = ordered.substr(6, 4) + ordered.substr(3, 2) + ordered.substr(0, 2);
    sqlite3_bind_text(insert, 4, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 5, getDouble(order, 123));
    sqlite3_bind_blob(insert, 6, order.data(), 373, SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 7, ext.data(), 167, SQLITE_TRANSIENT);
    check(sqlite3_step(insert), db, "insert order");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  exec(db, "COMMIT");
}

// A SELECT of record numbers written as a list file, as the scan writes it.
void selectIntoList(sqlite3* db, const char* sql, const std::filesystem::path& file) {
  sqlite3_stmt* select = nullptr;
  check(sqlite3_prepare_v2(db, sql, -1, &select, nullptr), db, sql);
  std::string text;
  while (sqlite3_step(select) == SQLITE_ROW) {
    text += std::to_string(sqlite3_column_int64(select, 0));
    text += "\r\n";
  }
  sqlite3_finalize(select);
  std::ofstream(file, std::ios::binary) << text;
}

} // namespace

int main(int argc, char** argv) {
  bench::SyntheticSizes sizes;
  sizes.invoicedOrders = true;
  if (argc > 1) sizes.orders = std::atoll(argv[1]);
  const bench::CompanyDirectory company(sizes);
  const std::filesystem::path& dir = company.path();
  StreamDesktop desktop(std::cerr);
  const std::string program = dir.string();
  // The sort rewrites the pair: a copy of it is put back before each run.
  const std::string mainBytes = [&] {
    std::ifstream f(dir / "Auftrag.ARD", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  const std::string extensionBytes = [&] {
    RecordStore store(program, desktop);
    store.open(RecordFileId::OrderExtension); // filled up to the main file's length
    store.closeAll();
    std::ifstream f(dir / "Auftrag2.ARD", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  auto restorePair = [&] {
    std::ofstream(dir / "Auftrag.ARD", std::ios::binary) << mainBytes;
    std::ofstream(dir / "Auftrag2.ARD", std::ios::binary) << extensionBytes;
  };

  Settings settings;
  applyDefaults(settings, program, {16, 12, 2026});

  // Best of 15: on a machine shared with other work the best of few runs is seldom the
  // quiet one.
  const double floorMain = bestOf(15, [&] { readOnce(dir / "Auftrag.ARD"); });
  const double floorPair = bestOf(5, [&] {
    readOnce(dir / "Auftrag.ARD");
    readOnce(dir / "Auftrag2.ARD");
  });

  std::int64_t journalLines = 0, openLines = 0;
  auto ourList = [&](OrderList list, std::int64_t& lines) {
    return bestOf(15, [&] {
      RecordStore store(program, desktop);
      const OrderListServices services{store, settings, desktop, {16, 12, 2026}, program};
      lines = prepareOrderList(services, list, "  .  .1995").value_or(0);
    });
  };
  const double ourJournal = ourList(OrderList::Journal, journalLines);
  const double ourOpen = ourList(OrderList::OpenItems, openLines);
  NoWorkProgress progress;
  const double ourSort = bestOf(3, restorePair, [&] {
    SortEnvironment environment{program, desktop, progress, {}, {}};
    sortOrders(environment, OrderFamily::Orders, {"BESTELLDATUM", false, true});
  });
  restorePair();

  sqlite3* db = nullptr;
  check(sqlite3_open((dir / "bench.sqlite").c_str(), &db), db, "open");
  loadSqlite(db, dir);
  const double sqlJournal = bestOf(5, [&] {
    selectIntoList(db, "SELECT id FROM orders WHERE status & 128 AND year = 1995 ORDER BY id", dir / "sql.TMP");
  });
  const double sqlOpen = bestOf(5, [&] {
    selectIntoList(db, "SELECT id FROM orders WHERE status & 128 AND NOT status & 2 AND year = 1995 ORDER BY id",
                   dir / "sql.TMP");
  });
  const double sqlSort = bestOf(3, [] {}, [&] {
    exec(db, "BEGIN");
    exec(db, "CREATE TABLE sorted AS SELECT main, extension FROM orders"
             " WHERE NOT (status = 0 AND open = 0) ORDER BY ordered, id");
    exec(db, "COMMIT");
    exec(db, "DROP TABLE sorted");
  });
  sqlite3_close(db);

  std::printf("%lld orders; journal %lld lines, open items %lld lines\n", static_cast<long long>(sizes.orders),
              static_cast<long long>(journalLines), static_cast<long long>(openLines));
  std::printf("| work (ms) | read floor | ours | SQLite | ours / floor | ours / SQLite |\n");
  std::printf("|---|---|---|---|---|---|\n");
  auto row = [](const char* work, double floor, double ours, double sql) {
    std::printf("| %s | %.1f | %.1f | %.1f | %.2f | %.2f |\n", work, floor, ours, sql, ours / floor, ours / sql);
  };
  row("invoice journal 1995", floorMain, ourJournal, sqlJournal);
  row("open items 1995", floorMain, ourOpen, sqlOpen);
  row("order sort by order date", floorPair, ourSort, sqlSort);
  return 0;
}
