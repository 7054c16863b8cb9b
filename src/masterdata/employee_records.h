#pragma once
// Employee records of "\Mitarbei.ARD": new blank records, free slots, the lines of the
// management list and deleting.
#include <cstdint>
#include <string>
#include <vector>

#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

// A new blank employee in a file of `recordCount` records: a free slot (PERSONALNR -1)
// proposing record count + 1 as number, commission rate "0.00".
Record newBlankEmployee(std::int64_t recordCount);

// PERSONALNR -1: a free slot, which reads as a new blank record.
bool isFreeSlot(const Record& employee);

// Record n, or a new blank employee when n lies outside the file or is a free slot. The
// flag says which.
struct LoadedEmployee {
  Record record;
  bool isNew;
};
LoadedEmployee loadEmployee(const RecordFile& employees, std::int64_t n);

// The management list and the order form's choice: one line per employee with a
// personnel number of 1 or more, in record order, at most 101.
inline constexpr std::size_t kMaxListedEmployees = 101;
struct EmployeeListLine {
  std::int64_t record;
  std::string text; // PERSONALNR|NAME1|NAME2|STRASSE|PLZ ORT, each trimmed (Windows-1252)
};
std::vector<EmployeeListLine> employeeList(const RecordFile& employees);

// "&Löschen": a new blank record at `n`, so the slot becomes free (and stays unused).
// Throws Failure.
void freeEmployeeSlot(RecordFile& employees, std::int64_t n);

} // namespace bilvano
