#pragma once
// What a backup copies: every record file the program keeps, for all three order families,
// and the configuration file (the program directory's own and, on a workstation with a
// file of its own, that one too). The same set is what a restore puts back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bilvano {

struct BackupItem {
  std::string name;             // the system's name without "\": "Kunden.ARD" (Windows-1252)
  std::filesystem::path source; // where it lives now (found whatever its letter case)
  std::size_t recordLength;     // 0 for a configuration file
};

// In copy order: customers, employees, articles, stock, orders, line items, supplements,
// parts lists, direct-invoicing articles, second addresses, then the order extension,
// subscription and purchase-order files, then the configuration files.
// configurationInUse: the file this run reads and writes; when it is not the program
// directory's "BILVANO.CFG" it is added under its own file name.
std::vector<BackupItem> backupItems(const std::string& programDirectory,
                                    const std::filesystem::path& configurationInUse);

// The record files of the set alone (what a restore needs complete).
std::vector<BackupItem> recordFileItems(const std::string& programDirectory);

// The native path of `name` inside a directory as the user enters it ("D:\SICHER\",
// "/mnt/sicherung"), found whatever its letter case; named as given when absent.
std::filesystem::path fileInDirectory(const std::string& directory, const std::string& name);

// The size of a file in bytes; 0 when it does not exist or is no regular file.
std::uint64_t sizeOfFile(const std::filesystem::path& path);

// Record counts at the moment: whole records of the customer, article and order files
// (the orders of the order family 0, whatever command ran last).
struct RecordCounts {
  double customers = 0;
  double articles = 0;
  double orders = 0;
};
RecordCounts currentRecordCounts(const std::string& programDirectory);

} // namespace bilvano
