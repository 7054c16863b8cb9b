/*
 * Maps each file id to a name and layout and opens the files on demand. An open goes through
 * openOne, which first settles interrupted replacements, once per store, and then checks the file
 * for a torn end. The two order files are opened together, because record n of the extension
 * belongs to record n of the main file. Which pair that is depends on family_, so a change of
 * family closes the old pair first.
 */
#include "store/record_store.h"

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/paths.h"
#include "store/replacement_set.h"

namespace bilvano {
namespace {

// Rows must stand in the order of RecordFileId, because recordFileInfo indexes by the enum value
// and does not look at the id column. The channel is no index: Stock is row 2 but channel 3.
const RecordFileInfo kFiles[kRecordFileCount] = {
    {RecordFileId::Customers, 1, "\\Kunden.ARD", &layout::customer},
    {RecordFileId::Articles, 2, "\\Artikel.ARD", &layout::article},
    {RecordFileId::Stock, 3, "\\Lager.ARD", &layout::stock},
    {RecordFileId::OrderMain, 4, "", &layout::order},
    {RecordFileId::OrderExtension, 21, "", &layout::orderExtension},
    {RecordFileId::LineItems, 5, "\\Positionen.ARD", &layout::lineItem},
    {RecordFileId::Supplements, 6, "\\Spezial.ARD", &layout::supplement},
    {RecordFileId::SecondAddresses, 7, "\\Kunden2.ARD", &layout::secondAddress},
    {RecordFileId::PartsLists, 8, "\\StListe.ARD", &layout::lineItem},
    {RecordFileId::DirectArticles, 9, "\\Direkt.ARD", &layout::article},
    {RecordFileId::Employees, 20, "\\Mitarbei.ARD", &layout::employee},
};

std::size_t indexOf(RecordFileId id) { return static_cast<std::size_t>(id); }

} // namespace

const RecordFileInfo& recordFileInfo(RecordFileId id) { return kFiles[indexOf(id)]; }

const char* orderFileName(OrderFamily family, bool extension) {
  switch (family) {
  case OrderFamily::Orders: return extension ? "\\Auftrag2.ARD" : "\\Auftrag.ARD";
  case OrderFamily::Subscriptions: return extension ? "\\Abo2.ARD" : "\\Abo.ARD";
  case OrderFamily::Purchases: return extension ? "\\Bestell2.ARD" : "\\Bestell.ARD";
  }
  // Reached only by a value outside the three families.
  return "";
}

Record freshOrderExtension() {
  Record record(layout::orderExtension);
  // The blanks go in first so that they cannot overwrite the numbers set below.
  record.fillWithBlanks();
  record.setInteger("MITARBEITER", -1);
  record.setInteger("RESERVE4", -1);
  record.setInteger("TURNUS", -1);
  record.setInteger("RESERVE161", -1);
  record.setInteger("RESERVE165", 0);
  return record;
}

RecordStore::RecordStore(std::string programDirectory, Desktop& desktop)
    : programDirectory_(std::move(programDirectory)), desktop_(desktop) {}

RecordStore::~RecordStore() {
  // An exception leaving a destructor ends the program. A caller that must know whether the last
  // flush worked calls closeAll itself beforehand.
  try {
    closeAll();
  } catch (const Failure&) {
    // The command that wrote has already been reported; nothing more can be done here.
  }
}

void RecordStore::setOrderFamily(OrderFamily family) {
  if (family == family_) return;
  // Left open, the old pair would satisfy openOrderPair, and open would hand out files of the
  // previous family.
  files_[indexOf(RecordFileId::OrderMain)].close();
  files_[indexOf(RecordFileId::OrderExtension)].close();
  family_ = family;
}

std::filesystem::path RecordStore::pathOf(RecordFileId id) const {
  const char* name = recordFileInfo(id).name;
  if (id == RecordFileId::OrderMain) name = orderFileName(family_, false);
  if (id == RecordFileId::OrderExtension) name = orderFileName(family_, true);
  return nativePath(programFileName(programDirectory_, name));
}

bool RecordStore::isOpen(RecordFileId id) const { return files_[indexOf(id)].isOpen(); }

// The reference stays valid as long as the store, but the file behind it is closed by closeAll
// and, for the order pair, by a change of family.
RecordFile& RecordStore::open(RecordFileId id) {
  if (id == RecordFileId::OrderMain || id == RecordFileId::OrderExtension) openOrderPair();
  else if (!isOpen(id)) openOne(id);
  return files_[indexOf(id)];
}

std::vector<std::filesystem::path> RecordStore::allPaths() const {
  std::vector<std::filesystem::path> paths;
  // The two order rows have empty names and are skipped; 9 fixed files plus 3 pairs make 15 paths,
  // whatever the current family.
  for (const auto& info : kFiles)
    if (*info.name) paths.push_back(nativePath(programFileName(programDirectory_, info.name)));
  for (auto family : {OrderFamily::Orders, OrderFamily::Subscriptions, OrderFamily::Purchases})
    for (bool extension : {false, true})
      paths.push_back(nativePath(programFileName(programDirectory_, orderFileName(family, extension))));
  return paths;
}

void RecordStore::openOne(RecordFileId id) {
  // Files that a crash left half switched (a sort) are put in order before anything reads
  // them.
  if (!interruptedChangesChecked_) {
    interruptedChangesChecked_ = true;
    // Runs before this store has opened its first file, so no rename replaces a file that is
    // already open here.
    finishInterruptedReplacements(nativePath(programDirectory_), allPaths());
  }
  RecordFile& file = files_[indexOf(id)];
  file.open(pathOf(id), recordFileInfo(id).layout->length);
  // With 36-byte records, a file of 118 bytes holds 3 records and a tail of 10. The next append
  // starts at 3 x 36 = 108 and so covers the tail.
  if (file.incompleteTail() > 0) warnAboutIncompleteTail(file);
}

void RecordStore::openOrderPair() {
  if (isOpen(RecordFileId::OrderMain) && isOpen(RecordFileId::OrderExtension)) return;
  openOne(RecordFileId::OrderMain);
  openOne(RecordFileId::OrderExtension);
  RecordFile& main = files_[indexOf(RecordFileId::OrderMain)];
  RecordFile& extension = files_[indexOf(RecordFileId::OrderExtension)];

  // An extension file that lags behind (a failure between the two writes of a new
  // order) is filled up with fresh extension records.
  const std::int64_t orders = main.count();
  std::int64_t extensions = extension.count();
  if (extensions >= orders) return;
  desktop_.setBusy(true);
  const Record fresh = freshOrderExtension();
  try {
    // Each write appends, since the number equals the extension's current count: with 12 orders
    // and 10 extensions, records 10 and 11 are added.
    for (; extensions < orders; ++extensions) extension.write(extensions, fresh.bytes());
  } catch (...) {
    // The busy state has to be ended on the failure path as well, before the exception goes on.
    desktop_.setBusy(false);
    throw;
  }
  desktop_.setBusy(false);
}

void RecordStore::warnAboutIncompleteTail(const RecordFile& file) {
  const std::string name = displayPath(file.path().filename());
  desktop_.showMessage(cp1252("Die Datei ") + name + cp1252(" endet mit ") +
                           std::to_string(file.incompleteTail()) +
                           cp1252(" Bytes, die keinen|ganzen Datensatz bilden (ein abgebrochenes Speichern).|") +
                           cp1252("Sie werden nicht gelesen; der nächste neue Datensatz|") +
                           cp1252("wird an ihrer Stelle gespeichert."),
                       MessageIcon::Exclamation, ButtonSet::Ok);
}

void RecordStore::closeAll() {
  // Kept as a copy, so that a failed close does not stop the loop and the remaining files are
  // still closed; the first failure is the one reported.
  std::optional<Failure> firstFailure;
  for (auto& file : files_) {
    try {
      file.close();
    } catch (const Failure& failure) {
      if (!firstFailure) firstFailure = failure;
    }
  }
  if (firstFailure) throw *firstFailure;
}

} // namespace bilvano
