#pragma once
// "&Neu" ("Datenlöschen"): removes whole groups of record files so that the user can start
// with empty data. The next command that opens a removed file creates it empty. The
// employee file, the configuration, the next numbers and the backup counts stay.
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace bilvano {

class RecordStore;

// The check boxes of the dialog.
struct DataDeletionChoice {
  bool customers = false; // "&Kunden"
  bool articles = false;  // "&Artikel"
  bool orders = false;    // "Auf&träge"
};

enum class DataGroup { Orders, Customers, Articles };

// The files of a group in the order they are removed (with their leading "\").
const std::vector<std::string>& dataGroupFiles(DataGroup group);

struct DataDeletionResult {
  std::vector<std::string> removed; // the names of the files removed, as on disk
  bool stopped = false;             // a question was answered "Nein" or a stop box shown
};

// Runs "&Löschen" for the boxes checked: the orders after message 24; the customers after
// message 22 and the articles after message 23, each only when the orders were removed in
// this run (else the stop box: kept orders would point at customer and article numbers
// that new records reuse). Files are found whatever their letter case. When the customers
// go and the articles stay, every stock record's supplier becomes -1 (none).
// Throws Failure when a file cannot be removed; the files removed before stay removed.
// `records` must have no file open; it is used for the stock file and closed again.
DataDeletionResult deleteData(RecordStore& records, Desktop& desktop, const DataDeletionChoice& choice);

} // namespace bilvano
