#pragma once
// Synthetic company data for the benchmarks: plausible German customers, orders and
// stock records written straight into record files of a program directory.
#include <cstdint>
#include <filesystem>

namespace bilvano::bench {

struct SyntheticSizes {
  std::int64_t customers = 100000;
  std::int64_t orders = 500000;
  std::int64_t stock = 20000;
  double deletedShare = 0.02; // customers marked deleted
  // Orders of three years (1993 ... 1995) in every state, 90 % of them invoiced and 3 %
  // of those cancelled, partly paid; otherwise every order is dated 15.06.1995, open and
  // unprocessed.
  bool invoicedOrders = false;
};

// Writes "Kunden.ARD", "Auftrag.ARD" (+ "Auftrag2.ARD") and "Lager.ARD" into `directory`.
// The same seed gives the same files.
void writeSyntheticCompany(const std::filesystem::path& directory, const SyntheticSizes& sizes,
                           unsigned seed = 4711);

} // namespace bilvano::bench
