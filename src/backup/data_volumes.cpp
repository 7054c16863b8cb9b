/*
 * Works out the figures of the volumes window from file sizes alone, without reading a record.
 * dataVolumes walks kRows in order, and the record length of each row turns the size into a count.
 */
#include "backup/data_volumes.h"

#include <cmath>

#include "backup/backup_set.h"
#include "base/cp1252.h"
#include "base/paths.h"
#include "config/configuration_file.h"
#include "store/record_layout.h"

namespace bilvano {
namespace {

struct VolumeRow {
  const char* labelUtf8;
  const char* file;
  std::size_t recordLength;
  bool fractional; // files of 36-byte items count as a decimal number
};

const VolumeRow kRows[] = {
    {"Kunden:", "\\Kunden.ARD", layout::customer.length, false},
    {"Zusätze:", "\\Spezial.ARD", layout::supplement.length, false},
    {"Artikel:", "\\Artikel.ARD", layout::article.length, false},
    {"Stückliste:", "\\StListe.ARD", layout::lineItem.length, true},
    {"Lager:", "\\Lager.ARD", layout::stock.length, false},
    {"Aufträge:", "\\Auftrag.ARD", layout::order.length, false},
    {"Posten:", "\\Positionen.ARD", layout::lineItem.length, true},
    {"Direktfak.:", "\\Direkt.ARD", layout::article.length, false},
};

} // namespace

std::vector<DataVolume> dataVolumes(const std::string& programDirectory) {
  std::vector<DataVolume> volumes;
  for (const auto& row : kRows) {
    const std::uint64_t size = sizeOfFile(nativePath(programFileName(programDirectory, row.file)));
    // Integer division drops an incomplete record at the end, while the fractional rows keep it:
    // with 36-byte items, 73 bytes count as 73 / 36 = 2.02777777777778.
    const double count = row.fractional ? static_cast<double>(size) / static_cast<double>(row.recordLength)
                                        : static_cast<double>(size / row.recordLength);
    // Rounded to one decimal: 10854 bytes are 10.5996 K-Byte, times ten 105.996, rounded 106,
    // shown as 10.6.
    const double kilobytes = std::round(static_cast<double>(size) / 1024.0 * 10.0) / 10.0;
    volumes.push_back({cp1252(row.labelUtf8), formatConfigDecimal(count), formatConfigDecimal(kilobytes) + " K-Byte"});
  }
  return volumes;
}

} // namespace bilvano
