// Search by example, building the customer list and the full sort by NAME with the
// reference rewrite, on 100 000 customers and 500 000 orders: our record files against
// SQLite doing the same work on the same data, and against reading the files once.
//
//   build-bench/bench/customer_store_bench [customers] [orders]
#include <sqlite3.h>


#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "cli/stream_desktop.h"
#include "platform/work_progress.h"
#include "store/list_file.h"
#include "store/list_view.h"
#include "store/physical_sort.h"
#include "store/query_by_example.h"
#include "store/record_store.h"
#include "bench_support.h"
#include "synthetic_data.h"

using namespace bilvano;

namespace {

using bench::bestOf;
using bench::check;
using bench::exec;
using bench::readOnce;

// The same records in SQLite: one table per file, text as UTF-8.
void loadSqlite(sqlite3* db, RecordStore& store) {
  // The timed sort in main ends in ROLLBACK, which needs a journal to undo its work; with
  // journal_mode=OFF the runs could not start from equal data.
  exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
  exec(db, "DROP TABLE IF EXISTS customers; DROP TABLE IF EXISTS orders; DROP TABLE IF EXISTS stock;"
           "DROP TABLE IF EXISTS sorted; DROP TABLE IF EXISTS renumber;");
  exec(db, "CREATE TABLE customers(id INTEGER PRIMARY KEY, nummer TEXT, firma TEXT, name TEXT, vorname TEXT,"
           " strasse TEXT, plz TEXT, ort TEXT, kontakt TEXT, raw BLOB);"
           "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer INTEGER, raw BLOB);"
           "CREATE TABLE stock(id INTEGER PRIMARY KEY, supplier INTEGER, raw BLOB);");
  // One transaction spans both loading loops. Without it each insert would be committed, and
  // synced to disk, by itself.
  exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO customers VALUES(?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr), db, "insert");
  RecordFile& customers = store.open(RecordFileId::Customers);
  Record customer(layout::customer);
  for (std::int64_t i = 0; i < customers.count(); ++i) {
    customers.read(i, customer.bytes());
    sqlite3_bind_int64(insert, 1, i);
    // Parameter 1 is the record number, so the eight text fields fill parameters 2 to 9 and the
    // raw record goes to 10.
    int column = 2;
    for (const char* field : {"NUMMER", "FIRMA", "NAME", "VORNAME", "STRASSE", "PLZ", "ORT", "KONTAKT"}) {
      const std::string text = utf8FromCp1252(customer.text(field));
      // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because the string is
      // destroyed at the end of this pass, before sqlite3_step runs.
      sqlite3_bind_text(insert, column++, text.c_str(), -1, SQLITE_TRANSIENT);
    }
    sqlite3_bind_blob(insert, 10, customer.bytes().data(), static_cast<int>(customer.bytes().size()), SQLITE_TRANSIENT);
    check(sqlite3_step(insert), db, "insert customer");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  // Orders and stock records are loaded alike: record number, first field of the layout, raw
  // bytes. That first field is the reference to a customer record which the sort has to renumber.
  for (auto [table, id] : {std::pair{"orders", RecordFileId::OrderMain}, std::pair{"stock", RecordFileId::Stock}}) {
    const std::string sql = std::string("INSERT INTO ") + table + " VALUES(?,?,?)";
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr), db, "insert");
    RecordFile& file = store.open(id);
    Record record(*recordFileInfo(id).layout);
    for (std::int64_t i = 0; i < file.count(); ++i) {
      file.read(i, record.bytes());
      sqlite3_bind_int64(insert, 1, i);
      sqlite3_bind_int(insert, 2, record.integer(record.layout().fields[0].name));
      sqlite3_bind_blob(insert, 3, record.bytes().data(), static_cast<int>(record.bytes().size()), SQLITE_TRANSIENT);
      check(sqlite3_step(insert), db, "insert");
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  exec(db, "COMMIT");
  store.closeAll();
}

// Counts by stepping through the rows rather than by COUNT(*), so SQLite has to deliver each hit.
std::int64_t sqliteCount(sqlite3* db, const char* sql) {
  sqlite3_stmt* query = nullptr;
  check(sqlite3_prepare_v2(db, sql, -1, &query, nullptr), db, sql);
  std::int64_t rows = 0;
  while (sqlite3_step(query) == SQLITE_ROW) ++rows;
  sqlite3_finalize(query);
  return rows;
}

// Reads VmHWM from Linux's /proc, the highest resident memory of the process since it started.
// Gives 0 when the file cannot be opened or has no such line.
std::uintmax_t peakKilobytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  std::uintmax_t kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ju kB", &kb) == 1) break;
  std::fclose(status);
  return kb;
}

} // namespace

int main(int argc, char** argv) {
  bench::SyntheticSizes sizes;
  if (argc > 1) sizes.customers = std::atoll(argv[1]);
  if (argc > 2) sizes.orders = std::atoll(argv[2]);
  const bench::CompanyDirectory company(sizes);
  const std::filesystem::path& dir = company.path();
  // Sorting rewrites the record files, so copies are set aside before the first run and restore()
  // puts them back over the changed ones.
  const std::filesystem::path pristine = dir / "pristine";
  std::filesystem::create_directory(pristine);
  for (const char* name : {"Kunden.ARD", "Auftrag.ARD", "Auftrag2.ARD", "Lager.ARD"})
    std::filesystem::copy_file(dir / name, pristine / name);
  auto restore = [&] {
    for (const char* name : {"Kunden.ARD", "Auftrag.ARD", "Auftrag2.ARD", "Lager.ARD"})
      std::filesystem::copy_file(pristine / name, dir / name, std::filesystem::copy_options::overwrite_existing);
  };

  StreamDesktop desktop(std::cerr);
  desktop.answerYes(true);
  const std::string program = dir.string();
  Record template_(layout::customer);
  template_.fillWithBlanks();
  // The records hold CP1252 text, so the search word is converted from the source's UTF-8 before
  // it goes into the template.
  template_.setText("NAME", cp1252("müller"));
  const CalendarDate today{16, 12, 2026};
  std::size_t hits = 0, listed = 0;

  // This floor serves both the search and the customer list, as each of them works on the customer
  // file alone.
  const double readFloor = bestOf(5, [] {}, [&] { readOnce(dir / "Kunden.ARD"); });
  const double ourSearch = bestOf(5, [] {}, [&] {
    // The store is created inside the timed work, so each run pays for opening the file and starts
    // without state from the run before.
    RecordStore store(program, desktop);
    hits = findAllByExample(store.open(RecordFileId::Customers), example::customers, template_, today).size();
  });
  const double ourList = bestOf(5, [] {}, [&] {
    RecordStore store(program, desktop);
    const auto records = undeletedRecords(store.open(RecordFileId::Customers), layout::customer);
    listed = records.size();
    writeListFile(listFilePath(program, listfile::Customers), records);
  });
  // Restoring before the floor runs too gives them the same freshly copied files that the sort
  // runs start from.
  const double sortFloor = bestOf(3, restore, [&] {
    for (const char* name : {"Kunden.ARD", "Auftrag.ARD", "Lager.ARD"}) readOnce(dir / name);
  });
  NoWorkProgress progress;
  const double ourSort = bestOf(3, restore, [&] {
    SortEnvironment environment{program, desktop, progress, {}, {}};
    // A sort that ends in any other way would give a meaningless time, so the benchmark stops with
    // status 1.
    if (sortCustomers(environment, {"NAME"}) != SortResult::Sorted) std::exit(1);
  });
  // Taken before SQLite is opened, because the high-water mark never falls and would then include
  // SQLite's memory. It does cover everything earlier in the process, generating the data
  // included.
  const std::uintmax_t ourPeak = peakKilobytes();

  // The last sort left the files in NAME order; SQLite has to be loaded from the unsorted data.
  restore();
  sqlite3* db = nullptr;
  check(sqlite3_open((dir / "bench.sqlite").c_str(), &db), db, "open");
  {
    RecordStore store(program, desktop);
    loadSqlite(db, store);
  }
  std::int64_t sqliteHits = 0;
  const double sqliteSearch = bestOf(5, [] {}, [&] {
    // LIKE ignores case for ASCII letters alone by default: "Müller" matches, "MÜLLER" does not,
    // as Ü and ü stay different. The second condition leaves out deleted customers, which are
    // marked in NUMMER.
    sqliteHits = sqliteCount(db, "SELECT id FROM customers WHERE name LIKE '%müller%' AND nummer <> '**gelöscht**'");
  });
  const double sqliteList = bestOf(5, [] {}, [&] {
    sqlite3_stmt* query = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT id FROM customers WHERE nummer <> '**gelöscht**' ORDER BY id", -1, &query, nullptr),
          db, "list");
    std::vector<std::int64_t> records;
    while (sqlite3_step(query) == SQLITE_ROW) records.push_back(sqlite3_column_int64(query, 0));
    sqlite3_finalize(query);
    // SQLite's run writes the same list file through the same function, so both sides pay equally
    // for the output.
    writeListFile(listFilePath(program, listfile::Customers), records);
  });
  const double sqliteSort = bestOf(
      3,
      [&] { exec(db, "DROP TABLE IF EXISTS sorted; DROP TABLE IF EXISTS renumber;"); },
      [&] {
        exec(db, "BEGIN");
        exec(db, "CREATE TABLE sorted AS SELECT * FROM customers WHERE nummer <> '**gelöscht**' ORDER BY name");
        exec(db, "CREATE TABLE renumber(old INTEGER PRIMARY KEY, new INTEGER)");
        // The new table's rows get rowids from 1 in NAME order, while record numbers count from 0.
        // If old record 7 comes first by name, it has rowid 1 and is entered as 7 -> 0.
        exec(db, "INSERT INTO renumber SELECT id, rowid - 1 FROM sorted");
        // A reference to a deleted customer finds no row in renumber, so the subquery yields NULL
        // and coalesce stores -1. References that are already negative are left alone.
        exec(db, "UPDATE orders SET customer = coalesce((SELECT new FROM renumber WHERE old = customer), -1)"
                 " WHERE customer >= 0");
        exec(db, "UPDATE stock SET supplier = coalesce((SELECT new FROM renumber WHERE old = supplier), -1)"
                 " WHERE supplier >= 0");
        exec(db, "ROLLBACK"); // the next run starts from the same data
      });
  sqlite3_close(db);

  // Both hit counts are printed side by side for the reader to compare; a difference does not
  // change the exit status.
  std::printf("customers %lld, orders %lld, stock %lld (hits: ours %zu, SQLite %lld; listed %zu)\n",
              static_cast<long long>(sizes.customers), static_cast<long long>(sizes.orders),
              static_cast<long long>(sizes.stock), hits, static_cast<long long>(sqliteHits), listed);
  std::printf("%-28s %10s %10s %10s %8s %8s\n", "work (ms, best run)", "read floor", "ours", "SQLite", "ours/floor",
              "ours/SQLite");
  // The last two columns are ratios of our time. With a floor of 10 ms, ours 15 and SQLite 30 they
  // show 1.50 and 0.50; below 1 in the last column means we were faster.
  auto row = [](const char* what, double floor, double ours, double sqlite) {
    std::printf("%-28s %10.1f %10.1f %10.1f %8.2f %8.2f\n", what, floor, ours, sqlite, ours / floor, ours / sqlite);
  };
  row("search NAME=müller", readFloor, ourSearch, sqliteSearch);
  row("customer list", readFloor, ourList, sqliteList);
  row("sort by NAME + references", sortFloor, ourSort, sqliteSort);
  std::printf("peak memory of our runs: %ju kB\n", ourPeak);
  return 0;
}
