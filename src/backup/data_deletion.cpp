/*
 * Deletes the record files of the groups the user ticked, asking before each group. deleteData
 * settles the orders first, because whether they went in this run decides if customers and
 * articles may go at all. Each removal runs through removeGroup, which takes its names from
 * dataGroupFiles and finds them on disk with filesNamed. When the customers went and the articles
 * stayed, forgetSuppliers rewrites the stock file, the one step here that opens a record file.
 */
#include "backup/data_deletion.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/paths.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {
namespace {

// Every file of the directory named `name` in any letter case ("BESTELL.ARD" and
// "Bestell.ARD" are the same file to the program).
std::vector<std::filesystem::path> filesNamed(const std::filesystem::path& directory, std::string_view name) {
  std::vector<std::filesystem::path> found;
  const std::string wanted = capitals(name);
  std::error_code error;
  // With the error_code overloads a directory that cannot be read does not throw: the loop ends
  // and the matches found so far are returned, possibly none.
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
    if (capitals(displayPath(it->path().filename())) == wanted) found.push_back(it->path());
  return found;
}

void removeGroup(RecordStore& records, DataGroup group, std::vector<std::string>& removed) {
  const auto directory = nativePath(records.programDirectory());
  for (const auto& name : dataGroupFiles(group)) {
    // substr(1) drops the leading backslash, so "\Kunden.ARD" is looked up as "Kunden.ARD". The
    // matches are collected before the first unlink, so the directory is not changed while it is
    // being listed. A name without a match is skipped silently.
    for (const auto& path : filesNamed(directory, std::string_view(name).substr(1))) {
      // unlink, not remove: a directory of that name is not ours to delete.
      if (::unlink(path.c_str()) != 0) throw fileFailure(errno, cp1252("Löschen von"), displayPath(path));
      removed.push_back(displayPath(path.filename()));
    }
  }
}

void stopBox(Desktop& desktop, std::string_view whatUtf8) {
  desktop.showNotice(cp1252("Wenn Sie die ") + cp1252(whatUtf8) + cp1252(" löschen möchten,|"
                                                                          "müssen Sie auch die Aufträge löschen!"),
                     MessageIcon::Stop, "&Abbruch");
}

// Stock records name their supplier by customer record; with the customers gone, the
// numbers would point past the end, and later at new customers.
void forgetSuppliers(RecordStore& records) {
  RecordFile& stock = records.open(RecordFileId::Stock);
  Record record(layout::stock);
  for (std::int64_t n = 0; n < stock.count(); ++n) {
    stock.read(n, record.bytes());
    // A record that already has no supplier is not written again.
    if (record.integer("LIEFERANT") == -1) continue;
    record.setInteger("LIEFERANT", -1);
    stock.write(n, record.bytes());
  }
  records.closeAll();
}

} // namespace

const std::vector<std::string>& dataGroupFiles(DataGroup group) {
  static const std::vector<std::string> orders = {"\\Auftrag.ARD", "\\Auftrag2.ARD", "\\Positionen.ARD",
                                                  "\\Abo.ARD",     "\\Abo2.ARD",     "\\BESTELL.ARD",
                                                  "\\Bestell2.ARD", "\\Direkt.ARD"};
  static const std::vector<std::string> customers = {"\\Kunden.ARD", "\\Kunden2.ARD", "\\Spezial.ARD"};
  static const std::vector<std::string> articles = {"\\Artikel.ARD", "\\Lager.ARD", "\\StListe.ARD"};
  switch (group) {
  case DataGroup::Orders: return orders;
  case DataGroup::Customers: return customers;
  case DataGroup::Articles: return articles;
  }
  return orders;
}

DataDeletionResult deleteData(RecordStore& records, Desktop& desktop, const DataDeletionChoice& choice) {
  DataDeletionResult result;
  bool ordersRemoved = false;
  if (choice.orders) {
    // 1 is the answer that lets the removal go on; any other leaves the files alone and marks the
    // run as stopped.
    if (showMessage(desktop, 24, ButtonSet::YesNo) == 1) {
      removeGroup(records, DataGroup::Orders, result.removed);
      ordersRemoved = true;
    } else {
      result.stopped = true;
    }
  }
  bool customersRemoved = false;
  if (choice.customers) {
    // With all three boxes ticked and the orders question declined, ordersRemoved stays false, so
    // a stop box follows for the customers and another for the articles, and nothing is removed.
    if (!ordersRemoved) {
      stopBox(desktop, "Kunden");
      result.stopped = true;
    } else if (showMessage(desktop, 22, ButtonSet::YesNo) == 1) {
      removeGroup(records, DataGroup::Customers, result.removed);
      customersRemoved = true;
    } else {
      result.stopped = true;
    }
  }
  bool articlesRemoved = false;
  if (choice.articles) {
    if (!ordersRemoved) {
      stopBox(desktop, "Artikel");
      result.stopped = true;
    } else if (showMessage(desktop, 23, ButtonSet::YesNo) == 1) {
      removeGroup(records, DataGroup::Articles, result.removed);
      articlesRemoved = true;
    } else {
      result.stopped = true;
    }
  }
  // Must come last, since only now is the fate of the articles known. If they went, the stock file
  // went with them and holds no supplier numbers to clear.
  if (customersRemoved && !articlesRemoved) forgetSuppliers(records);
  return result;
}

} // namespace bilvano
