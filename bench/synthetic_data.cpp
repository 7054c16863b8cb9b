/*
 * Builds each data file in memory as one string of fixed-length records and writes it in a single
 * go. Records refer to each other by position counted from 0, not by their visible numbers, so the
 * order in which they are appended is part of the data: orders point to customers and to their
 * first line item, line items to the next. Two random generators run side by side, and an added,
 * dropped or moved draw changes what follows in its sequence. CompanyDirectory wraps the result in
 * a temporary directory.
 */
#include "synthetic_data.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "masterdata/article_records.h"
#include "store/position_chain.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano::bench {
namespace {

// These names are converted by cp1252() on use. The length of a table takes part in each pick, so
// adding a name changes the data for a given seed.
const std::vector<std::string> kSurnames = {
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber",  "Meyer",  "Wagner", "Becker", "Schulz",
    "Hoffmann", "Schäfer", "Koch",    "Bauer",   "Richter", "Klein", "Wolf",   "Schröder", "Neumann",
    "Schwarz", "Zimmermann", "Braun", "Krüger",  "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner",
    "Krause", "Meier",   "Lehmann",   "Schmid",  "Schulze", "Maier", "Köhler", "Herrmann", "König"};
const std::vector<std::string> kFirstNames = {"Anna", "Jürgen", "Petra", "Klaus", "Sabine", "Michael",
                                              "Monika", "Thomas", "Ursula", "Stefan", "Renate", "Jörg"};
const std::vector<std::string> kStreets = {"Hauptstraße", "Bahnhofstraße", "Gartenweg", "Lindenallee",
                                           "Schulstraße", "Am Markt", "Kirchplatz", "Rosenweg"};
const std::vector<std::string> kTowns = {"Bonn", "Köln", "Düsseldorf", "München", "Hamburg", "Berlin",
                                         "St. Georgen", "Würzburg", "Lübeck", "Freiburg"};

template <typename T>
const T& pick(const std::vector<T>& values, std::mt19937& random) {
  // `values` must not be empty, as its size is the divisor.
  return values[random() % values.size()];
}

void writeRecords(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// How many line items each order gets: all of them spread evenly, then each pair of
// neighbours trades some, so orders hold from 1 to about twice the mean.
std::vector<int> lineCounts(const SyntheticSizes& sizes, std::mt19937& random) {
  std::vector<int> counts(static_cast<std::size_t>(std::max<std::int64_t>(sizes.orders, 0)), 0);
  if (counts.empty()) return counts;
  const auto orders = static_cast<std::int64_t>(counts.size());
  // The remainder goes to the first orders, one each: 10 items over 4 orders give 3, 3, 2, 2.
  for (std::int64_t i = 0; i < orders; ++i)
    counts[static_cast<std::size_t>(i)] =
        static_cast<int>(sizes.positions / orders + (i < sizes.positions % orders ? 1 : 0));
  for (std::size_t i = 0; i + 1 < counts.size(); i += 2) {
    // At most one less than the count moves, so the giver keeps an item: 4 and 4 can end anywhere
    // from 4 and 4 to 1 and 7. The total stays as requested.
    const int moved = counts[i] > 1 ? static_cast<int>(random() % static_cast<unsigned>(counts[i])) : 0;
    counts[i] -= moved;
    counts[i + 1] += moved;
  }
  return counts;
}

} // namespace

void writeSyntheticCompany(const std::filesystem::path& directory, const SyntheticSizes& sizes, unsigned seed) {
  std::mt19937 random(seed);
  // Articles, line items and the exemption from VAT draw from a second sequence, so the
  // first one gives the same customers, orders and stock as ever.
  std::mt19937 items(seed * 31 + 7);
  std::string customers;
  customers.reserve(static_cast<std::size_t>(sizes.customers) * layout::customer.length);
  Record customer(layout::customer);
  for (std::int64_t i = 0; i < sizes.customers; ++i) {
    customer.fillWithBlanks();
    customer.setText("NUMMER", std::to_string(10000 + i));
    customer.setText("NAME", cp1252(pick(kSurnames, random)));
    customer.setText("VORNAME", cp1252(pick(kFirstNames, random)));
    customer.setText("STRASSE", cp1252(pick(kStreets, random) + " " + std::to_string(random() % 120 + 1)));
    customer.setText("PLZ", std::to_string(10000 + random() % 89999));
    customer.setText("ORT", cp1252(pick(kTowns, random)));
    customer.setText("KONTAKT", "01.0" + std::to_string(random() % 9 + 1) + ".199" + std::to_string(random() % 10));
    customer.setText("UMSATZ", "0");
    // Drawn even when the share is 0, so changing the share does not shift later draws from
    // `items`.
    customer.setInteger("FLAGS", std::uniform_real_distribution<double>(0, 1)(items) < sizes.vatFreeShare ? 1 : 0);
    customer.setInteger("SPEZIAL_NR", -1);
    customer.setText("KUNDEN2_NR", "-1");
    if (std::uniform_real_distribution<double>(0, 1)(random) < sizes.deletedShare) customer.markDeleted();
    // Deleted customers are written too, so customer i stays at position i.
    customers += customer.bytes();
  }
  writeRecords(directory / "Kunden.ARD", customers);

  const std::vector<int> counts = lineCounts(sizes, items);
  // At least 1, because it is the divisor when a line item picks its article.
  const auto articleCount = static_cast<unsigned>(std::max<std::int64_t>(sizes.articles, 1));
  std::string orders, extensions, positions;
  positions.reserve(static_cast<std::size_t>(sizes.positions) * layout::lineItem.length);
  Record order(layout::order);
  Record line = freePosition();
  // Appended once per order, which keeps both order files at the same number of records.
  const Record extension = freshOrderExtension();
  for (std::int64_t i = 0; i < sizes.orders; ++i) {
    order.fillWithBlanks();
    // Needs at least one customer whenever there are orders; the stock records below have the same
    // need.
    order.setInteger("KUNDE", static_cast<std::int32_t>(random() % sizes.customers));
    order.setText("NUMMER", std::to_string(i + 1));
    if (!sizes.invoicedOrders) {
      order.setText("DATUM", "15.06.1995");
      order.setNumber("OFFEN", static_cast<double>(random() % 100000) / 100.0);
      order.setNumber("BEGLICHEN", 0);
      order.setInteger("STATUS", 0);
    } else {
      char date[16];
      std::snprintf(date, sizeof date, "%02d.%02d.%04d", static_cast<int>(random() % 28 + 1),
                    static_cast<int>(random() % 12 + 1), static_cast<int>(1993 + random() % 3));
      order.setText("DATUM", date);
      const double amount = static_cast<double>(random() % 100000) / 100.0;
      // About half the orders are paid in full and the rest not at all; OFFEN and BEGLICHEN add up
      // to the amount either way.
      const double paid = random() % 2 ? amount : 0;
      order.setNumber("OFFEN", amount - paid);
      order.setNumber("BEGLICHEN", paid);
      // Of the 100 states, 0 to 9 give 0, 10 to 12 give 0x20 and the other 87 give 0xC0, or 0xC2
      // with a payment. The SQL of the statistics benchmark counts only these 87, by bits 0x80 and
      // 0x20.
      const unsigned state = random() % 100;
      order.setInteger("STATUS", state < 10 ? 0 : state < 13 ? 0x20 : paid > 0 ? 0x80 | 0x40 | 0x02 : 0x80 | 0x40);
    }
    // The order's lines lie one after another, as order entry appends them.
    const int count = counts[static_cast<std::size_t>(i)];
    // The bytes written so far divided by the record length give the position of the next line
    // item.
    const auto first = static_cast<double>(positions.size() / layout::lineItem.length);
    order.setNumber("POSITION", count > 0 ? first : -1);
    for (int k = 0; k < count; ++k) {
      line.setInteger("ARTIKEL", static_cast<std::int32_t>(items() % articleCount));
      line.setNumber("ANZAHL", static_cast<double>(items() % 12 + 1));
      line.setNumber("PREIS", static_cast<double>(items() % 50000 + 50) / 100.0);
      line.setNumber("RABATT", items() % 4 == 0 ? static_cast<double>(items() % 4 * 5) : 0.0);
      // Links the chain forward: an order whose first item is at 40 and that has 3 items stores
      // 41, 42 and -1.
      line.setNumber("NAECHSTE", k + 1 < count ? first + k + 1 : -1);
      positions += line.bytes();
    }
    orders += order.bytes();
    extensions += extension.bytes();
  }
  writeRecords(directory / "Auftrag.ARD", orders);
  writeRecords(directory / "Auftrag2.ARD", extensions);

  std::string stock;
  Record item(layout::stock);
  for (std::int64_t i = 0; i < sizes.stock; ++i) {
    item.fillWithBlanks();
    item.setInteger("LIEFERANT", static_cast<std::int32_t>(random() % sizes.customers));
    item.setNumber("BESTAND", static_cast<double>(random() % 500));
    item.setNumber("MINDESTBESTAND", 10);
    item.setText("NUMMER", std::to_string(i + 1));
    item.setInteger("LAGERFLAGS", 0);
    stock += item.bytes();
  }
  writeRecords(directory / "Lager.ARD", stock);
  writeRecords(directory / "Positionen.ARD", positions);

  std::string articles;
  Settings settings;
  for (std::int64_t i = 0; i < sizes.articles; ++i) {
    // Articles draw from `items` after the line items, so a change to the draws here leaves the
    // line items as they are.
    Record article = newBlankArticle(settings);
    article.setText("NUMMER", std::to_string(1000 + i));
    article.setText("UMSATZSTEUERSATZ", items() % 5 == 0 ? "1" : "0");
    article.setText("BEZEICHNUNG1", "Artikel " + std::to_string(1000 + i));
    article.setText("VK", std::to_string(items() % 500 + 1) + ".90");
    article.setInteger("ARTIKELFLAGS", items() % 10 == 0 ? articleflag::NoCommission : 0);
    articles += article.bytes();
  }
  writeRecords(directory / "Artikel.ARD", articles);
  writeRecords(directory / "Direkt.ARD", "");
}

CompanyDirectory::CompanyDirectory(const SyntheticSizes& sizes, unsigned seed) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bilvano-bench-XXXXXX").string();
  // mkdtemp replaces the six X in the string itself, so `pattern` afterwards holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("kein temporäres Verzeichnis: " + pattern);
  path_ = pattern;
  writeSyntheticCompany(path_, sizes, seed);
}

CompanyDirectory::~CompanyDirectory() {
  // With an error code remove_all reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

} // namespace bilvano::bench
