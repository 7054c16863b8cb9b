/*
 * Maps the lines of a list window to record numbers and reads the records behind a line when its
 * text is asked for. The list file is read once, at construction; after that an index leads
 * through the stored numbers or, when the whole file is listed, directly to the record of the same
 * number. A number that names no record yields a blank one, so a stale list can still be shown.
 * Printing hands over the same numbers in the same order.
 */
#include "store/list_view.h"

#include "store/record_scan.h"

namespace bilvano {

std::vector<std::int64_t> undeletedRecords(const RecordFile& file, const RecordLayout& layout) {
  std::vector<std::int64_t> records;
  // The file's count is an upper limit, since deleted records are left out.
  records.reserve(static_cast<std::size_t>(file.count()));
  scanRecords(file, layout, 0, [&](std::int64_t n, std::string_view) {
    records.push_back(n);
    return true;
  });
  return records;
}

namespace {

// The file whose records a list shows.
RecordFileId mainFileOf(ListKind kind) {
  // Stock lists are counted by the article file, because article n and stock record n belong
  // together.
  switch (kind) {
  case ListKind::Customers: return RecordFileId::Customers;
  case ListKind::Articles:
  case ListKind::Stock: return RecordFileId::Articles;
  case ListKind::Orders: return RecordFileId::OrderMain;
  case ListKind::Employees: return RecordFileId::Employees;
  }
  return RecordFileId::Customers;
}

} // namespace

ListView::ListView(RecordStore& store, ListKind kind, const std::filesystem::path& listFile, StatusNames statusNames)
    : store_(store), kind_(kind), statusNames_(std::move(statusNames)) {
  ListFileContent content = readListFile(listFile);
  unreadableLines_ = content.unreadableLines;
  records_ = std::move(content.records);
  // A file with nothing but unreadable lines is not an empty list: it shows no lines, where
  // treating it as empty would list the whole file.
  allOfFile_ = records_.empty() && unreadableLines_ == 0;
}

std::int64_t ListView::count() const {
  if (!allOfFile_) return static_cast<std::int64_t>(records_.size());
  return store_.open(mainFileOf(kind_)).count();
}

std::int64_t ListView::recordAt(std::int64_t index) const {
  // The index is passed on unchecked here; readOrBlank() catches one beyond the file.
  if (allOfFile_) return index;
  if (index < 0 || index >= static_cast<std::int64_t>(records_.size())) return -1;
  return records_[static_cast<std::size_t>(index)];
}

Record ListView::readOrBlank(RecordFileId id, std::int64_t n) const {
  const RecordFile& file = store_.open(id);
  Record record(*recordFileInfo(id).layout);
  if (n >= 0 && n < file.count()) file.read(n, record.bytes());
  else record.fillWithBlanks();
  return record;
}

std::string ListView::line(std::int64_t index, ListMode mode) const {
  const std::int64_t n = recordAt(index);
  if (kind_ == ListKind::Customers) return customerLine(readOrBlank(RecordFileId::Customers, n), mode);
  if (kind_ == ListKind::Employees) return employeeLine(readOrBlank(RecordFileId::Employees, n), mode);
  if (kind_ == ListKind::Orders) {
    const Record order = readOrBlank(RecordFileId::OrderMain, n);
    // KUNDE holds the customer's record number; -1 or a number past the end gives blank customer
    // columns.
    const Record customer = readOrBlank(RecordFileId::Customers, order.integer("KUNDE"));
    const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
    // Deletion takes precedence over the stored status, and without a name function the status
    // column stays blank.
    const std::string name = order.isDeleted() ? deletedMarker() : statusNames_ ? statusNames_(status) : std::string();
    return orderLine(order, customer, name, mode);
  }
  const Record article = readOrBlank(RecordFileId::Articles, n);
  Record stock = readOrBlank(RecordFileId::Stock, n);
  // The amounts are set explicitly so that they print as zero and do not depend on the blank fill.
  if (n < 0 || n >= store_.open(RecordFileId::Stock).count()) {
    stock.setNumber("BESTAND", 0); // a stock record beyond the file reads as a new one
    stock.setNumber("MINDESTBESTAND", 0);
  }
  return kind_ == ListKind::Articles ? articleLine(article, stock, mode) : stockLine(article, stock, mode);
}

std::vector<std::int64_t> ListView::allRecords() const {
  std::vector<std::int64_t> records;
  // The count is taken once, so the loop and the reserved space agree on one length.
  const std::int64_t n = count();
  records.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) records.push_back(recordAt(i));
  return records;
}

void writePrintListOf(const ListView& view, const std::string& temporaryDirectory) {
  // Articles and stock share their record numbers, and list printing tells them apart by
  // the form it is given, not by the list.
  PrintListKind kind = PrintListKind::ArticlesAndStock;
  if (view.kind() == ListKind::Customers) kind = PrintListKind::Customers;
  if (view.kind() == ListKind::Orders) kind = PrintListKind::Orders;
  if (view.kind() == ListKind::Employees) kind = PrintListKind::Employees;
  writePrintList(listFilePath(temporaryDirectory, listfile::Print), kind, view.allRecords());
}

} // namespace bilvano
