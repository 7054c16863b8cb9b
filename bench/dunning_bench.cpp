// The dunning selection ("&Liste zeigen" with every level and the lawyer's letters) on
// 500 000 orders of three years with their letters partly printed and a tenth of the
// customers on their own terms, against SQLite selecting the same orders by the same
// rules on the same data loaded in the same run (the age computed in SQL with the
// program's own day count), and against reading the two files it needs (orders and
// customers) once.
//
//   build-bench/bench/dunning_bench [orders]
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "base/dates.h"
#include "cli/stream_desktop.h"
#include "config/configuration_file.h"
#include "orders/dunning.h"
#include "store/field_codec.h"
#include "store/record.h"
#include "store/record_store.h"
#include "bench_support.h"
#include "synthetic_data.h"

using namespace bilvano;

namespace {

using bench::bestOf;
using bench::check;
using bench::exec;
using bench::readOnce;

constexpr CalendarDate kToday{16, 12, 1996};

// Each invoiced, unclosed order gets a last processing date in 1995 or 1996 and the
// letters of a random level; every tenth customer dunning terms of his own.
void addDunningState(const std::string& program, StreamDesktop& desktop) {
  std::mt19937 random(17);
  RecordStore store(program, desktop);
  RecordFile& customers = store.open(RecordFileId::Customers);
  Record customer(layout::customer);
  for (std::int64_t n = 0; n < customers.count(); n += 10) {
    customers.read(n, customer.bytes());
    customer.setText("MAHN1", std::to_string(random() % 20 + 5));
    customer.setText("MAHN2", n % 20 == 0 ? std::string("0") : std::to_string(random() % 20 + 5));
    customers.write(n, customer.bytes());
  }
  constexpr std::uint16_t kLetters[] = {0, 0x0004, 0x000C, 0x001C, 0x021C, 0x061C, 0x0E1C};
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  for (std::int64_t n = 0; n < orders.count(); ++n) {
    orders.read(n, order.bytes());
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", static_cast<int>(random() % 28 + 1),
                  static_cast<int>(random() % 12 + 1), static_cast<int>(1995 + random() % 2));
    order.setText("BEARDATUM", date);
    const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
    if ((status & 0x0080) && !(status & 0x0002)) order.setInteger("STATUS", status | kLetters[random() % 7]);
    orders.write(n, order.bytes());
  }
  store.closeAll();
}

void loadSqlite(sqlite3* db, const std::string& program, StreamDesktop& desktop) {
  exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
  exec(db, "CREATE TABLE customers(id INTEGER PRIMARY KEY, mahn1 TEXT, mahn2 TEXT)");
  exec(db, "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer INTEGER, status INTEGER, open REAL,"
           " d INTEGER, m INTEGER, y INTEGER)");
  exec(db, "BEGIN");
  RecordStore store(program, desktop);
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO customers VALUES(?,?,?)", -1, &insert, nullptr), db, "customers");
  const RecordFile& customers = store.open(RecordFileId::Customers);
  Record customer(layout::customer);
  for (std::int64_t n = 0; n < customers.count(); ++n) {
    customers.read(n, customer.bytes());
    if (customer.isDeleted()) continue;
    sqlite3_bind_int64(insert, 1, n);
    sqlite3_bind_text(insert, 2, customer.text("MAHN1").c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, customer.text("MAHN2").c_str(), -1, SQLITE_TRANSIENT);
    check(sqlite3_step(insert), db, "insert customer");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(sqlite3_prepare_v2(db, "INSERT INTO orders VALUES(?,?,?,?,?,?,?)", -1, &insert, nullptr), db, "orders");
  const RecordFile& orders = store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  for (std::int64_t n = 0; n < orders.count(); ++n) {
    orders.read(n, order.bytes());
    const CalendarDate date = parseDate(order.text("BEARDATUM"));
    sqlite3_bind_int64(insert, 1, n);
    sqlite3_bind_int(insert, 2, order.integer("KUNDE"));
    sqlite3_bind_int(insert, 3, order.integer("STATUS") & 0xFFFF);
    sqlite3_bind_double(insert, 4, order.number("OFFEN"));
    sqlite3_bind_int(insert, 5, date.day);
    sqlite3_bind_int(insert, 6, date.month);
    sqlite3_bind_int(insert, 7, date.year);
    check(sqlite3_step(insert), db, "insert order");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  exec(db, "COMMIT");
}

// The days before month m (February 28) and the days of month m, as CASE expressions.
std::string monthCase(const std::string& m, bool before) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::string sql = std::string("(CASE ") + m;
  int sum = 0;
  for (int k = 1; k <= 12; ++k) {
    sql += " WHEN " + std::to_string(k) + " THEN " + std::to_string(before ? sum : kDays[k - 1]);
    sum += kDays[k - 1];
  }
  return sql + " ELSE 0 END)";
}

// The selection in SQL: the program's day count (360 days a year, its month table) from
// the last processing date, the customer's terms over the configured days, the first
// level whose letter is not printed yet and whose days have passed.
std::string dunningQuery(const Settings& settings) {
  const std::string td = std::to_string(kToday.day), tm = std::to_string(kToday.month),
                    ty = std::to_string(kToday.year);
  const std::string age =
      "(CASE WHEN y > " + ty + " OR (y = " + ty + " AND m > " + tm + ") OR (y = " + ty + " AND m = " + tm +
      " AND d > " + td + ") THEN -1"
      " WHEN y = " + ty + " AND m = " + tm + " THEN " + td + " - d"
      " WHEN y = " + ty + " THEN " + monthCase("(" + tm + " - 1)", true) +
      " - " + monthCase("m", true) + " + " + monthCase("m", false) + " - d + " + td +
      " ELSE 360 * (" + ty + " - y - 1) + 334 - " + monthCase("m", true) + " + " + monthCase(tm, true) +
      " + (CASE WHEN m = " + tm + " THEN " + td + " - d ELSE " + monthCase("m", false) + " - d + " + td +
      " END) END)";
  const auto days = [&](std::size_t i) { return std::to_string(settings.dunningDays[i]); };
  const std::string first = "(CASE WHEN CAST(c.mahn1 AS INTEGER) >= 1 THEN CAST(c.mahn1 AS INTEGER) ELSE " + days(1) + " END)";
  const auto later = [&](std::size_t i) {
    return "(CASE WHEN CAST(c.mahn2 AS INTEGER) >= 1 THEN CAST(c.mahn2 AS INTEGER) ELSE " + days(i) + " END)";
  };
  return "SELECT id, CASE"
         " WHEN status & 4 = 0 THEN CASE WHEN " + first + " < age THEN 2 END"
         " WHEN status & 8 = 0 THEN CASE WHEN " + later(2) + " < age THEN 3 END"
         " WHEN status & 16 = 0 THEN CASE WHEN " + later(3) + " < age THEN 4 END"
         " WHEN status & 512 = 0 THEN CASE WHEN " + later(4) + " < age THEN 9 END"
         " WHEN status & 1024 = 0 THEN CASE WHEN " + later(5) + " < age THEN 10 END"
         " WHEN status & 2048 = 0 THEN CASE WHEN " + later(0) + " < age THEN 11 END"
         " END AS kind FROM (SELECT o.id, o.status, c.mahn1, c.mahn2, " + age + " AS age FROM orders o"
         " LEFT JOIN customers c ON c.id = o.customer"
         " WHERE o.status & 128 AND NOT o.status & 2 AND NOT o.status & 32 AND o.open > 0) AS c"
         " WHERE kind IS NOT NULL ORDER BY id";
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
  addDunningState(program, desktop);
  Settings settings;
  applyDefaults(settings, program, kToday);

  // The selection must read the order file and, for the customers' terms, the customer
  // file: the floor reads both once; the order file alone is shown beside it.
  const double orderFloor = bestOf(5, [&] { readOnce(dir / "Auftrag.ARD"); });
  const double floor = bestOf(5, [&] {
    readOnce(dir / "Auftrag.ARD");
    readOnce(dir / "Kunden.ARD");
  });
  std::vector<std::pair<std::int64_t, int>> ours;
  const double ourTime = bestOf(5, [&] {
    RecordStore store(program, desktop);
    ours.clear();
    for (const DueLetter& letter : dueLetters(store, settings, kToday, dunningFlags({true, {}, true})))
      ours.emplace_back(letter.record, letter.level->kind);
  });

  sqlite3* db = nullptr;
  check(sqlite3_open((dir / "bench.sqlite").c_str(), &db), db, "open");
  loadSqlite(db, program, desktop);
  const std::string sql = dunningQuery(settings);
  std::vector<std::pair<std::int64_t, int>> theirs;
  const double sqlTime = bestOf(5, [&] {
    theirs.clear();
    sqlite3_stmt* select = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), db, "select");
    while (sqlite3_step(select) == SQLITE_ROW)
      theirs.emplace_back(sqlite3_column_int64(select, 0), sqlite3_column_int(select, 1));
    sqlite3_finalize(select);
  });
  sqlite3_close(db);

  std::printf("%lld orders; %zu letters due (SQLite: %zu, %s)\n", static_cast<long long>(sizes.orders), ours.size(),
              theirs.size(), ours == theirs ? "the same" : "DIFFERENT");
  std::printf("| work (ms) | read floor (orders + customers) | orders alone | ours | SQLite | ours / floor | ours / orders alone | ours / SQLite |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  std::printf("| dunning selection | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %.2f |\n", floor, orderFloor, ourTime,
              sqlTime, ourTime / floor, ourTime / orderFloor, ourTime / sqlTime);
  return ours == theirs ? 0 : 1;
}
