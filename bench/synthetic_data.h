#pragma once
// Synthetic company data for the benchmarks: plausible German customers, orders with
// their line items, articles and stock records written straight into record files of a
// program directory.
#include <cstdint>
#include <filesystem>

namespace bilvano::bench {

struct SyntheticSizes {
  std::int64_t customers = 100000;
  std::int64_t orders = 500000;
  std::int64_t stock = 20000;
  std::int64_t articles = 0;  // 20 000 for the order totals
  std::int64_t positions = 0; // line items, spread over the orders (2 000 000 for the totals)
  double deletedShare = 0.02; // customers marked deleted
  double vatFreeShare = 0;    // customers exempt from VAT
  // Orders of three years (1993 ... 1995) in every state, 90 % of them invoiced and 3 %
  // of those cancelled, partly paid; otherwise every order is dated 15.06.1995, open and
  // unprocessed.
  bool invoicedOrders = false;
};

// Writes "Kunden.ARD", "Auftrag.ARD" (+ "Auftrag2.ARD"), "Lager.ARD", "Artikel.ARD",
// "Positionen.ARD" and an empty "Direkt.ARD" into `directory`. The same seed gives the
// same files; articles, line items and the exemption from VAT draw from a sequence of
// their own, so names, the orders' customers, their amounts and the stock do not depend
// on how many of those there are.
void writeSyntheticCompany(const std::filesystem::path& directory, const SyntheticSizes& sizes,
                           unsigned seed = 4711);

// A fresh temporary program directory holding the synthetic company, removed with the
// object (also when a benchmark ends early with an exception).
class CompanyDirectory {
public:
  explicit CompanyDirectory(const SyntheticSizes& sizes, unsigned seed = 4711);
  ~CompanyDirectory();
  CompanyDirectory(const CompanyDirectory&) = delete;
  CompanyDirectory& operator=(const CompanyDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

} // namespace bilvano::bench
