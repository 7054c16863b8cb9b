#pragma once
// What a list window shows: the records of a working list (or all records of the file
// when the list is empty), each turned into its line on demand, so only the lines on
// screen are ever read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/list_file.h"
#include "store/list_lines.h"
#include "store/record_store.h"

namespace bilvano {

// The record numbers of every record that is not deleted, in file order: what the list
// commands write before they open the list window.
std::vector<std::int64_t> undeletedRecords(const RecordFile& file, const RecordLayout& layout);

class ListView {
public:
  // The status of an order as the order lists name it (Windows-1252).
  using StatusNames = std::function<std::string(std::uint16_t status)>;

  // Reads the list file (a missing or empty one lists every record of the file, deleted
  // ones included). An order list names the statuses with `statusNames`.
  ListView(RecordStore& store, ListKind kind, const std::filesystem::path& listFile, StatusNames statusNames = {});

  ListKind kind() const { return kind_; }
  // Lines of the list (1-based in the window; 0-based here).
  std::int64_t count() const;
  // The record number shown on line `index`.
  std::int64_t recordAt(std::int64_t index) const;
  // The text of line `index`; a record number that names no record shows as an empty
  // record.
  std::string line(std::int64_t index, ListMode mode) const;
  std::string header(ListMode mode) const { return listHeader(kind_, mode); }
  // Lines of the list file that named no record number (skipped).
  std::size_t unreadableLines() const { return unreadableLines_; }
  // Every record number in list order, for "&Drucken...".
  std::vector<std::int64_t> allRecords() const;

private:
  Record readOrBlank(RecordFileId id, std::int64_t n) const;

  RecordStore& store_;
  ListKind kind_;
  StatusNames statusNames_;
  std::vector<std::int64_t> records_;
  bool allOfFile_ = false;
  std::size_t unreadableLines_ = 0;
};

// "&Drucken..." of a list window: writes "\DruckLst.TMP" in the temporary directory with
// the view's kind and every record it lists, in list order (for an empty list file every
// record of the file). Throws Failure.
void writePrintListOf(const ListView& view, const std::string& temporaryDirectory);

} // namespace bilvano
