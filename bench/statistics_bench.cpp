// The turnover statistics of the whole business over 500 000 orders of three years: the
// line data of 36 months (the buckets, the labels and "Linien.TMP" written) and the five
// pie sums (total, year, quarter, month, day). Against reading the order file once, and
// against SQLite computing the same with SUM ... GROUP BY over the same orders loaded into
// a table in the same run.
//
//   build-bench/bench/statistics_bench [orders]
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cli/stream_desktop.h"
#include "config/configuration_file.h"
#include "stats/line_chart.h"
#include "stats/turnover.h"
#include "store/record_store.h"
#include "bench_support.h"
#include "synthetic_data.h"

using namespace bilvano;

namespace {

using bench::bestOf;
using bench::check;
using bench::exec;
using bench::readOnce;

// The same day is also written out in the settings made in main and, as year, months and full
// date, in the SQL of sqlitePie. All must change together, or the comparison fails.
const std::string kReferenceDate = "15.06.1995";

// The orders in SQLite: the fields the statistics read, one row per record.
void loadOrders(sqlite3* db, const std::filesystem::path& orderFile) {
  exec(db, "CREATE TABLE orders(id INTEGER PRIMARY KEY, nummer TEXT, status INTEGER, datum TEXT,"
           " offen REAL, beglichen REAL)");
  // One transaction encloses the whole loop, as SQLite would otherwise commit each row on its own.
  exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO orders VALUES(?,?,?,?,?,?)", -1, &insert, nullptr), db, "insert");
  std::ifstream in(orderFile, std::ios::binary);
  Record order(layout::order);
  // A single buffer serves each record in turn, and an incomplete record at the end of the file
  // ends the loop. `n` counts from 0 and becomes the row's id.
  for (std::int64_t n = 0; in.read(order.bytes().data(), static_cast<std::streamsize>(order.bytes().size())); ++n) {
    const std::string number = order.text("NUMMER");
    const std::string date = order.text("DATUM");
    sqlite3_bind_int64(insert, 1, n);
    // SQLITE_TRANSIENT makes SQLite copy the text, since the bindings outlast the strings of this
    // pass.
    sqlite3_bind_text(insert, 2, number.c_str(), -1, SQLITE_TRANSIENT);
    // Only the low 16 bits are kept, so a negative value arrives unsigned: -1 becomes 65535.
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

// An order counts with bit 128 set, bit 32 clear and a number other than the deletion text: 192
// counts, 160 and 0 do not. This has to pick the same orders as lineData and turnoverSums, or the
// results cannot agree.
constexpr const char* kCounted = "(status & 128) != 0 AND (status & 32) = 0 AND trim(nummer) != '**gelöscht**'";

// The 36 months from SQLite: the counted orders of the three years summed per month.
std::vector<double> sqliteMonths(sqlite3* db) {
  // Dates are text such as 15.06.1995, so position 7 gives the year 1995 and position 4 the month
  // 06. GROUP BY 1, 2 refers to these first two columns.
  const std::string sql = std::string("SELECT substr(datum, 7, 4), substr(datum, 4, 2), SUM(offen + beglichen)"
                                      " FROM orders WHERE ") +
                          kCounted + " AND substr(datum, 7, 4) BETWEEN '1993' AND '1995' GROUP BY 1, 2";
  sqlite3_stmt* query = nullptr;
  check(sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr), db, "months");
  std::vector<double> months(36, 0.0);
  while (sqlite3_step(query) == SQLITE_ROW) {
    const int year = std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    const int month = std::atoi(reinterpret_cast<const char*>(sqlite3_column_text(query, 1)));
    // Index 0 is January 1993; June 1995 goes to (1995 - 1993) * 12 + 6 - 1 = 29. The year filter
    // in the query and the month check here keep the index within 0 to 35, and months without a
    // row stay 0.
    if (month >= 1 && month <= 12) months[static_cast<std::size_t>((year - 1993) * 12 + month - 1)] += sqlite3_column_double(query, 2);
  }
  sqlite3_finalize(query);
  return months;
}

// The five pie sums from SQLite, one pass with a sum per period.
PeriodSums sqlitePie(sqlite3* db) {
  // The inner query cuts each date up once; the outer one adds the value to the periods it falls
  // into. A CASE without a match gives NULL, which SUM skips, and a period with no orders at all
  // is NULL and read back as 0. June puts the quarter at months 04 to 06.
  const std::string sql =
      std::string("SELECT SUM(v), SUM(CASE WHEN y = '1995' THEN v END),"
                  " SUM(CASE WHEN y = '1995' AND m IN ('04', '05', '06') THEN v END),"
                  " SUM(CASE WHEN y = '1995' AND m = '06' THEN v END), SUM(CASE WHEN d = '15.06.1995' THEN v END)"
                  " FROM (SELECT offen + beglichen AS v, substr(datum, 7, 4) AS y, substr(datum, 4, 2) AS m,"
                  " trim(datum) AS d FROM orders WHERE ") +
      kCounted + ")";
  sqlite3_stmt* query = nullptr;
  check(sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr), db, "pie");
  PeriodSums sums;
  if (sqlite3_step(query) == SQLITE_ROW) {
    sums.total = sqlite3_column_double(query, 0);
    sums.year = sqlite3_column_double(query, 1);
    sums.quarter = sqlite3_column_double(query, 2);
    sums.month = sqlite3_column_double(query, 3);
    sums.day = sqlite3_column_double(query, 4);
  }
  sqlite3_finalize(query);
  return sums;
}

// Adding the same amounts in another order rounds differently, so half a cent is allowed up to a
// million and proportionally more beyond: 0.025 at 5 million.
bool near(double a, double b) { return std::fabs(a - b) < 0.005 * std::max(1.0, std::fabs(a) / 1e6); }

} // namespace

int main(int argc, char** argv) {
  bench::SyntheticSizes sizes;
  sizes.orders = argc > 1 ? std::atoll(argv[1]) : 500000;
  sizes.customers = 2000;
  sizes.invoicedOrders = true; // three years, 1993 ... 1995
  const bench::CompanyDirectory company(sizes);
  const std::filesystem::path& dir = company.path();

  StreamDesktop desktop(std::cerr);
  Settings settings;
  applyDefaults(settings, dir.string(), {15, 6, 1995});
  const auto orderFile = dir / "Auftrag.ARD";
  const auto lineFile = lineFilePath(dir.string());

  const double floor = bestOf(15, [&] { readOnce(orderFile); });
  LineData line;
  const double lineOurs = bestOf(15, [&] {
    // Opened anew in each run, so opening is part of the time and no run profits from a store
    // object an earlier one used.
    RecordStore store(dir.string(), desktop);
    line = lineData(store, settings, TurnoverSubject::Business, -1, kReferenceDate, LineKind::ThreeYears);
    writeLineFile(lineFile, line);
  });
  PeriodSums pie;
  const double pieOurs = bestOf(15, [&] {
    RecordStore store(dir.string(), desktop);
    pie = turnoverSums(store, settings, TurnoverSubject::Business, -1, kReferenceDate);
  });

  sqlite3* db = nullptr;
  // The database lies in the company's directory and is removed with it; loading happens outside
  // the timed runs.
  check(sqlite3_open((dir / "bench.sqlite").c_str(), &db), db, "open");
  loadOrders(db, orderFile);
  std::vector<double> months;
  const double lineSqlite = bestOf(5, [&] { months = sqliteMonths(db); });
  PeriodSums theirs;
  const double pieSqlite = bestOf(5, [&] { theirs = sqlitePie(db); });
  sqlite3_close(db);

  for (std::size_t k = 0; k < 36; ++k)
    if (!near(line.values[k], months[k])) {
      // Returning from main, unlike std::exit, still destroys `company` and with it the temporary
      // directory.
      std::fprintf(stderr, "Month %zu differs: ours %.2f, SQLite %.2f\n", k + 1, line.values[k], months[k]);
      return 1;
    }
  if (!near(pie.total, theirs.total) || !near(pie.year, theirs.year) || !near(pie.quarter, theirs.quarter) ||
      !near(pie.month, theirs.month) || !near(pie.day, theirs.day)) {
    std::fprintf(stderr, "The pie sums differ: total ours %.2f, SQLite %.2f\n", pie.total, theirs.total);
    return 1;
  }

  std::printf("business over %lld orders of 1993 ... 1995, reference date %s (best of 15; SQLite best of 5)\n",
              static_cast<long long>(sizes.orders), kReferenceDate.c_str());
  std::printf("pie sums: total %.2f, year %.2f, quarter %.2f, month %.2f, day %.2f\n", pie.total, pie.year,
              pie.quarter, pie.month, pie.day);
  std::printf("%-34s %10s %10s %10s %10s %11s\n", "work (ms, best run)", "read floor", "ours", "SQLite", "ours/floor",
              "ours/SQLite");
  // A ratio below 1 against SQLite means our run was faster.
  std::printf("%-34s %10.1f %10.1f %10.1f %10.2f %11.2f\n", "line data, 36 months", floor, lineOurs, lineSqlite,
              lineOurs / floor, lineOurs / lineSqlite);
  std::printf("%-34s %10.1f %10.1f %10.1f %10.2f %11.2f\n", "pie sums T, Y, Q, M, D", floor, pieOurs, pieSqlite,
              pieOurs / floor, pieOurs / pieSqlite);
  return 0;
}
