#include "synthetic_data.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/cp1252.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano::bench {
namespace {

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
  return values[random() % values.size()];
}

void writeRecords(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

void writeSyntheticCompany(const std::filesystem::path& directory, const SyntheticSizes& sizes, unsigned seed) {
  std::mt19937 random(seed);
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
    customer.setInteger("FLAGS", 0);
    customer.setInteger("SPEZIAL_NR", -1);
    customer.setText("KUNDEN2_NR", "-1");
    if (std::uniform_real_distribution<double>(0, 1)(random) < sizes.deletedShare) customer.markDeleted();
    customers += customer.bytes();
  }
  writeRecords(directory / "Kunden.ARD", customers);

  std::string orders, extensions;
  Record order(layout::order);
  const Record extension = freshOrderExtension();
  for (std::int64_t i = 0; i < sizes.orders; ++i) {
    order.fillWithBlanks();
    order.setInteger("KUNDE", static_cast<std::int32_t>(random() % sizes.customers));
    order.setText("NUMMER", std::to_string(i + 1));
    order.setNumber("POSITION", -1);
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
      const double paid = random() % 2 ? amount : 0;
      order.setNumber("OFFEN", amount - paid);
      order.setNumber("BEGLICHEN", paid);
      const unsigned state = random() % 100;
      order.setInteger("STATUS", state < 10 ? 0 : state < 13 ? 0x20 : paid > 0 ? 0x80 | 0x40 | 0x02 : 0x80 | 0x40);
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
}

} // namespace bilvano::bench
