#pragma once
// The record-file set of a program directory: which file holds what, with which record
// length and layout, and the files a command has open. Files are open only while a
// command runs; the command wrapper closes them all when it ends.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

enum class RecordFileId {
  Customers,
  Articles,
  Stock,
  OrderMain,       // of the current order family
  OrderExtension,  // of the current order family
  LineItems,
  Supplements,
  SecondAddresses,
  PartsLists,
  DirectArticles,
  Employees,
};
inline constexpr std::size_t kRecordFileCount = 11;

// Orders, subscription orders and purchase orders share one layout in three file pairs.
enum class OrderFamily { Orders = 0, Subscriptions = 1, Purchases = 2 };

struct RecordFileInfo {
  RecordFileId id;
  int channel;           // the fixed channel number of the file set
  const char* name;      // "\Kunden.ARD"; empty for the order pair (see orderFileName)
  const RecordLayout* layout;
};

const RecordFileInfo& recordFileInfo(RecordFileId id);
// "\Auftrag.ARD", "\Abo2.ARD", ...
const char* orderFileName(OrderFamily family, bool extension);

// A fresh order extension record: blanks, no employee, no schedule.
Record freshOrderExtension();

class RecordStore {
public:
  RecordStore(std::string programDirectory, Desktop& desktop);
  ~RecordStore();

  OrderFamily orderFamily() const { return family_; }
  // Selects the order pair that OrderMain/OrderExtension open; closes an open pair of
  // another family.
  void setOrderFamily(OrderFamily family);

  // Opens a file (created empty when missing) and returns it; opening either file of the
  // order pair opens both and fills up a lagging extension file. Throws Failure.
  RecordFile& open(RecordFileId id);
  bool isOpen(RecordFileId id) const;

  // Flushes and closes every open file. Throws Failure when a flush fails (all files are
  // closed even then).
  void closeAll();

  // The native path of a file of the set.
  std::filesystem::path pathOf(RecordFileId id) const;
  const std::string& programDirectory() const { return programDirectory_; }

  // Every record file of the set, for all three order families.
  std::vector<std::filesystem::path> allPaths() const;

private:
  void openOrderPair();
  void openOne(RecordFileId id);
  void warnAboutIncompleteTail(const RecordFile& file);

  std::string programDirectory_;
  Desktop& desktop_;
  OrderFamily family_ = OrderFamily::Orders;
  std::array<RecordFile, kRecordFileCount> files_;
  bool interruptedChangesChecked_ = false;
};

} // namespace bilvano
