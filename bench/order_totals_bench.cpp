// The amount payable of every order, a journal's worth of totals, on 100 000 customers,
// 20 000 articles, 500 000 orders and 2 000 000 line items: our amount functions over the
// record files against SQLite computing the same sums with a JOIN and GROUP BY over the
// same data loaded in the same run, and against reading the files once.
//
//   build-bench/bench/order_totals_bench [orders] [positions]
#include <sqlite3.h>


#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/stream_desktop.h"
#include "config/configuration_file.h"
#include "masterdata/article_prices.h"
#include "orders/order_amounts.h"
#include "store/field_codec.h"
#include "store/record_scan.h"
#include "store/record_store.h"
#include "bench_support.h"
#include "synthetic_data.h"

using namespace bilvano;

namespace {

// The files the read floor goes through, one after the other. The floor only reads them with
// readOnce, so the ours/floor ratio shows what the pricing and rounding cost on top of plain
// reading.
const char* const kFiles[] = {"Auftrag.ARD", "Positionen.ARD", "Artikel.ARD", "Kunden.ARD"};

using bench::bestOf;
using bench::check;
using bench::exec;
using bench::readOnce;

// ROUND of the amount functions (ties to even), for SQLite to round as we do.
void roundEven(sqlite3_context* context, int, sqlite3_value** values) {
  // Both sides round through the same roundAmount, so a difference between their sums cannot come
  // from the rounding rule. The second argument is the number of decimals, 2 in the query below.
  sqlite3_result_double(context, roundAmount(sqlite3_value_double(values[0]), sqlite3_value_int(values[1])));
}

// The same data in SQLite: customers with their exemption, articles with their VAT rate,
// orders with their customer and every line item with its order (the chains walked once
// while loading, which is not timed).
void loadSqlite(sqlite3* db, RecordStore& store, const Settings& settings) {
  // Set before BEGIN, because SQLite does not change the journal mode inside an open transaction.
  exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
  exec(db, "CREATE TABLE customers(id INTEGER PRIMARY KEY, vatfree INTEGER);"
           "CREATE TABLE articles(id INTEGER PRIMARY KEY, rate REAL);"
           "CREATE TABLE orders(id INTEGER PRIMARY KEY, customer INTEGER);"
           "CREATE TABLE positions(id INTEGER PRIMARY KEY, ordered INTEGER, article INTEGER, quantity REAL,"
           " price REAL, discount REAL);");
  // One transaction spans the whole load. Without it every INSERT would commit, and sync to disk,
  // on its own.
  exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO customers VALUES(?,?)", -1, &insert, nullptr), db, "insert");
  OrderLines lines(store, settings);
  lines.readFilesOnce();
  const std::int64_t customers = store.open(RecordFileId::Customers).count();
  // Ids are record numbers counted from 0, the same numbers the orders hold, so the joins need no
  // translation.
  for (std::int64_t i = 0; i < customers; ++i) {
    sqlite3_bind_int64(insert, 1, i);
    sqlite3_bind_int(insert, 2, lines.rulesFor(static_cast<std::int32_t>(i)).vatFree ? 1 : 0);
    check(sqlite3_step(insert), db, "insert customer");
    sqlite3_reset(insert);
  }
  // Finalized before the handle is reused for the next table. A statement left open would also
  // keep sqlite3_close from closing the database.
  sqlite3_finalize(insert);

  check(sqlite3_prepare_v2(db, "INSERT INTO articles VALUES(?,?)", -1, &insert, nullptr), db, "insert");
  RecordFile& articles = store.open(RecordFileId::Articles);
  Record article(layout::article);
  for (std::int64_t i = 0; i < articles.count(); ++i) {
    // One record buffer serves all articles; each read overwrites the one before, so the rate has
    // to be bound before the next round.
    articles.read(i, article.bytes());
    sqlite3_bind_int64(insert, 1, i);
    // The rate is a percentage, which the query turns into a divisor: at 19, an exempt customer's
    // 11.90 becomes 11.90 / 1.19 = 10.00.
    sqlite3_bind_double(insert, 2, vatRate(settings, article));
    check(sqlite3_step(insert), db, "insert article");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);

  // A second statement is needed because each order's row and its line items are inserted
  // alternately within one scan.
  sqlite3_stmt* insertLine = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO orders VALUES(?,?)", -1, &insert, nullptr), db, "insert");
  check(sqlite3_prepare_v2(db, "INSERT INTO positions VALUES(?,?,?,?,?,?)", -1, &insertLine, nullptr), db, "insert");
  scanRecords(store.open(RecordFileId::OrderMain), layout::order, 0, [&](std::int64_t n, std::string_view order) {
    sqlite3_bind_int64(insert, 1, n);
    sqlite3_bind_int(insert, 2, getInt32(order, 0));
    check(sqlite3_step(insert), db, "insert order");
    sqlite3_reset(insert);
    // The double at offset 363 of the order is where its chain of line items starts; the timed run
    // below passes the same field, so both sides work on the same lines.
    for (const PricedLine& line : lines.lines(getDouble(order, 363))) {
      // The line item's own number is the primary key, so one reached through two chains would
      // fail the insert instead of being counted twice.
      sqlite3_bind_int64(insertLine, 1, line.position);
      sqlite3_bind_int64(insertLine, 2, n);
      sqlite3_bind_int64(insertLine, 3, line.article);
      sqlite3_bind_double(insertLine, 4, line.quantity);
      sqlite3_bind_double(insertLine, 5, line.price);
      sqlite3_bind_double(insertLine, 6, line.discount);
      check(sqlite3_step(insertLine), db, "insert line");
      sqlite3_reset(insertLine);
    }
    return true;
  });
  sqlite3_finalize(insert);
  sqlite3_finalize(insertLine);
  // Built after the rows are in, which is cheaper than updating it at every insert. The query's
  // join on p.ordered = o.id can look up an order's lines through it.
  exec(db, "CREATE INDEX positions_of_order ON positions(ordered)");
  exec(db, "COMMIT");
  store.closeAll();
}

} // namespace

// The order of the steps matters: our run fills the list of amounts that every SQLite run is then
// compared with, and the SQLite load comes after our timing.
int main(int argc, char** argv) {
  bench::SyntheticSizes sizes;
  sizes.articles = 20000;
  sizes.positions = 2000000;
  sizes.vatFreeShare = 0.05;
  // Arguments go by position, so a number of line items can only be given after a number of
  // orders.
  if (argc > 1) sizes.orders = std::atoll(argv[1]);
  if (argc > 2) sizes.positions = std::atoll(argv[2]);
  const bench::CompanyDirectory company(sizes);
  const std::filesystem::path& dir = company.path();

  StreamDesktop desktop(std::cerr);
  const std::string program = dir.string();
  Settings settings;
  applyDefaults(settings, program, {16, 12, 2026});

  const double readFloor = bestOf(5, [&] {
    for (const char* name : kFiles) readOnce(dir / name);
  });

  // Ours: the files read once, then every order's amount payable from its chain.
  double ourSum = 0;
  // Indexed by order number: the scan starts at record 0 and appends one amount per order, also
  // for an order without lines. runQuery relies on this when it looks up ours[n] by SQLite's id.
  std::vector<double> ours;
  const double ourTime = bestOf(5, [&] {
    // Store and lines are created inside the timed body, so every run pays for opening and reading
    // the files again.
    RecordStore store(program, desktop);
    OrderLines lines(store, settings);
    lines.readFilesOnce();
    // Emptied for each run; otherwise five runs would leave five amounts per order and a sum five
    // times too large.
    ours.clear();
    ourSum = 0;
    scanRecords(store.open(RecordFileId::OrderMain), layout::order, 0, [&](std::int64_t, std::string_view order) {
      const double payable = amountPayable(lines.lines(getDouble(order, 363)), lines.rulesFor(getInt32(order, 0)));
      ours.push_back(payable);
      ourSum += payable;
      return true;
    });
  });

  sqlite3* db = nullptr;
  check(sqlite3_open((dir / "bench.sqlite").c_str(), &db), db, "open");
  // Registered on this connection before the query is prepared, since preparing fails on an
  // unknown function name.
  check(sqlite3_create_function(db, "round_even", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, roundEven, nullptr,
                                nullptr),
        db, "function");
  {
    RecordStore store(program, desktop);
    loadSqlite(db, store, settings);
  }
  // Prices include VAT (the defaults): an exempt customer pays them without it.
  const char* query =
      "SELECT id, round_even(SUM(round_even(amount - amount * discount / 100, 2)), 2) FROM"
      " (SELECT o.id AS id, p.discount AS discount, CASE WHEN c.vatfree"
      "   THEN p.quantity * p.price / (1 + a.rate / 100) ELSE p.quantity * p.price END AS amount"
      "  FROM orders o JOIN positions p ON p.ordered = o.id JOIN articles a ON a.id = p.article"
      "  JOIN customers c ON c.id = o.customer)"
      " GROUP BY id ORDER BY id";
  double sqliteSum = 0;
  std::size_t differing = 0;
  const auto runQuery = [&](const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), db, "totals");
    sqliteSum = 0;
    // Reset with the sum, so that after several runs both hold the figures of the last run only.
    differing = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const double payable = sqlite3_column_double(statement, 1);
      const auto n = static_cast<std::size_t>(sqlite3_column_int64(statement, 0));
      // Amounts are rounded to cents, so real differences are at least 0.01, while floating-point
      // noise stays far below the limit of 0.005. The joins return no row for an order without
      // line items, so such an order is not compared.
      if (n < ours.size() && std::fabs(ours[n] - payable) > 0.005) ++differing;
      sqliteSum += payable;
    }
    sqlite3_finalize(statement);
  };
  // SQLite's own ROUND rounds halves away from zero: faster, but not our sums everywhere.
  std::string ownRound = query;
  // Ends once no "round_even" is left, as the replacement does not contain that name; 10 is its
  // length. A tie shows the effect: 0.125 becomes 0.13 with ROUND but 0.12 with ties to even.
  for (std::size_t at; (at = ownRound.find("round_even")) != std::string::npos;) ownRound.replace(at, 10, "ROUND");
  const double sqliteOwnRound = bestOf(3, [&] { runQuery(ownRound); });
  // Kept aside now, because the next runQuery overwrites the count.
  const std::size_t differingOwnRound = differing;
  // Runs last, so that the sum and the count printed below belong to the query with our rounding.
  const double sqliteTime = bestOf(3, [&] { runQuery(query); });
  sqlite3_close(db);

  std::printf("orders %lld, line items %lld, articles %lld, customers %lld\n", static_cast<long long>(sizes.orders),
              static_cast<long long>(sizes.positions), static_cast<long long>(sizes.articles),
              static_cast<long long>(sizes.customers));
  std::printf("sum of the amounts payable: ours %.2f, SQLite %.2f (%zu orders differ by a cent or more)\n", ourSum,
              sqliteSum, differing);
  std::printf("%-34s %10s %10s %10s %10s %11s\n", "work (ms, best run)", "read floor", "ours", "SQLite", "ours/floor",
              "ours/SQLite");
  // The last two columns are ratios of times: below 1.00 in the last one means ours was faster
  // than SQLite.
  std::printf("%-34s %10.1f %10.1f %10.1f %10.2f %11.2f\n", "amount payable of every order", readFloor, ourTime,
              sqliteTime, ourTime / readFloor, ourTime / sqliteTime);
  // Floor and our time are left blank, being those of the row above; the ratio divides that same
  // time of ours by the run with ROUND.
  std::printf("%-34s %10s %10s %10.1f %10s %11.2f   (%zu orders differ)\n", "  SQLite with its own ROUND", "", "",
              sqliteOwnRound, "", ourTime / sqliteOwnRound, differingOwnRound);
  return 0;
}
