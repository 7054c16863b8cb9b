#pragma once
// "&Info..." ("Folgende Datenmengen existieren"): the number of records and the size of
// each main record file, as the window shows them.
#include <string>
#include <vector>

namespace bilvano {

struct DataVolume {
  std::string label; // "Kunden:" (Windows-1252)
  std::string count; // "20"; the parts lists and line items as a decimal number ("2.02777777777778")
  std::string size;  // "10.6 K-Byte"
};

// The eight rows in the window's order: customers, supplements, articles, parts lists,
// stock, orders (of the order family 0), line items, direct-invoicing articles. A missing
// file reads as empty.
std::vector<DataVolume> dataVolumes(const std::string& programDirectory);

} // namespace bilvano
