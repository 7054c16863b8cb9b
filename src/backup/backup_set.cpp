/*
 * Turns one fixed table of record files into the ordered list that the backup run copies, and
 * measures files for its space check and record counts. backupItems starts from recordFileItems
 * and appends the configuration files, so the table's order is also the copy order. Nothing here
 * opens a record file or keeps state between calls; sizes are read from disk each time.
 */
#include "backup/backup_set.h"

#include <system_error>

#include "base/cp1252.h"
#include "base/paths.h"
#include "store/record_layout.h"
#include "store/record_store.h"

namespace bilvano {
namespace {

struct SetEntry {
  const char* name; // with its leading "\"
  const RecordLayout* layout;
};

// The copy order of the classic backup first, then the files it used to leave out.
const SetEntry kRecordFiles[] = {
    {"\\Kunden.ARD", &layout::customer},      {"\\Mitarbei.ARD", &layout::employee},
    {"\\Artikel.ARD", &layout::article},      {"\\Lager.ARD", &layout::stock},
    {"\\Auftrag.ARD", &layout::order},        {"\\Positionen.ARD", &layout::lineItem},
    {"\\Spezial.ARD", &layout::supplement},   {"\\StListe.ARD", &layout::lineItem},
    {"\\Direkt.ARD", &layout::article},       {"\\Kunden2.ARD", &layout::secondAddress},
    {"\\Auftrag2.ARD", &layout::orderExtension}, {"\\Abo.ARD", &layout::order},
    {"\\Abo2.ARD", &layout::orderExtension},  {"\\Bestell.ARD", &layout::order},
    {"\\Bestell2.ARD", &layout::orderExtension},
};

constexpr const char* kDefaultConfiguration = "\\BILVANO.CFG";

std::filesystem::path inProgramDirectory(const std::string& programDirectory, const char* name) {
  return nativePath(programFileName(programDirectory, name));
}

// The integer division drops a torn last record: 700 bytes at a length of 318 count as 2. A
// missing file counts as 0.
double wholeRecords(const std::filesystem::path& path, std::size_t length) {
  return static_cast<double>(sizeOfFile(path) / length);
}

} // namespace

std::vector<BackupItem> recordFileItems(const std::string& programDirectory) {
  std::vector<BackupItem> items;
  // The item's name skips the leading "\", while the path lookup gets the name with it.
  for (const auto& entry : kRecordFiles)
    items.push_back({entry.name + 1, inProgramDirectory(programDirectory, entry.name), entry.layout->length});
  return items;
}

std::vector<BackupItem> backupItems(const std::string& programDirectory,
                                    const std::filesystem::path& configurationInUse) {
  std::vector<BackupItem> items = recordFileItems(programDirectory);
  const auto standard = inProgramDirectory(programDirectory, kDefaultConfiguration);
  std::error_code error;
  // The plain path comparison also works before the file has been written; equivalent then yields
  // false instead of throwing, because it is given an error code.
  const bool standardInUse = configurationInUse.empty() || configurationInUse == standard ||
                             std::filesystem::equivalent(configurationInUse, standard, error);
  const std::string ownName = displayPath(configurationInUse.filename());
  // A workstation's own file of the same name wins: it is the one this run works with.
  if (standardInUse || capitals(ownName) != capitals(kDefaultConfiguration + 1))
    items.push_back({kDefaultConfiguration + 1, standard, 0});
  // Both configurations would otherwise share one target: a "bilvano.cfg" from elsewhere leaves a
  // single entry, any other name gives two.
  if (!standardInUse) items.push_back({ownName, configurationInUse, 0});
  return items;
}

std::filesystem::path fileInDirectory(const std::string& directory, const std::string& name) {
  std::string stored = directory;
  // "D:\SICHER" and "Kunden.ARD" give "D:\SICHER\Kunden.ARD"; a directory already ending in either
  // separator is left alone.
  if (stored.empty() || (stored.back() != '\\' && stored.back() != '/')) stored += '\\';
  return nativePath(stored + name);
}

std::uint64_t sizeOfFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return 0;
  const auto size = std::filesystem::file_size(path, error);
  // On failure file_size returns the largest possible value, which would wreck the sums in
  // spaceFor.
  return error ? 0 : size;
}

RecordCounts currentRecordCounts(const std::string& programDirectory) {
  RecordCounts counts;
  counts.customers = wholeRecords(inProgramDirectory(programDirectory, "\\Kunden.ARD"), layout::customer.length);
  counts.articles = wholeRecords(inProgramDirectory(programDirectory, "\\Artikel.ARD"), layout::article.length);
  counts.orders = wholeRecords(
      inProgramDirectory(programDirectory, orderFileName(OrderFamily::Orders, false)), layout::order.length);
  return counts;
}

} // namespace bilvano
