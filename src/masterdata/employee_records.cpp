/*
 * Creates, loads, lists and frees employee records, where PERSONALNR -1 marks a slot as free. The
 * blank record carries this mark, so it serves both as the start of a new employee and as the
 * content written over a deleted one. Freed slots stay in the file, so the record numbers of the
 * other employees do not shift.
 */
#include "masterdata/employee_records.h"

#include "base/cp1252.h"
#include "store/record_scan.h"

namespace bilvano {

Record newBlankEmployee(std::int64_t recordCount) {
  Record employee(layout::employee);
  employee.fillWithBlanks();
  employee.setInteger("PERSONALNR", -1);
  employee.setText("NUMMER", std::to_string(recordCount + 1));
  employee.setInteger("MITARBEITERFLAGS", 0);
  employee.setText("PROVISIONSSATZ", "0.00");
  employee.setInteger("RESERVE619", 0);
  employee.setInteger("RESERVE623", 0);
  return employee;
}

bool isFreeSlot(const Record& employee) { return employee.integer("PERSONALNR") == -1; }

LoadedEmployee loadEmployee(const RecordFile& employees, std::int64_t n) {
  if (n >= 0 && n < employees.count()) {
    Record employee(layout::employee);
    employees.read(n, employee.bytes());
    // A free slot falls through to a fresh blank, whose proposed number fits the present file
    // size.
    if (!isFreeSlot(employee)) return {std::move(employee), false};
  }
  return {newBlankEmployee(employees.count()), true};
}

std::vector<EmployeeListLine> employeeList(const RecordFile& employees) {
  std::vector<EmployeeListLine> lines;
  Record employee(layout::employee);
  scanRecords(employees, layout::employee, 0, [&](std::int64_t n, std::string_view bytes) {
    employee.bytes().assign(bytes);
    const std::int32_t number = employee.integer("PERSONALNR");
    // True continues the scan without adding a line; this passes over free slots and also number
    // 0.
    if (number < 1) return true;
    const auto field = [&](const char* name) { return std::string(trim(employee.text(name))); };
    lines.push_back({n, std::to_string(number) + "|" + field("NAME1") + "|" + field("NAME2") + "|" +
                            field("STRASSE") + "|" + field("PLZ") + " " + field("ORT")});
    return lines.size() < kMaxListedEmployees;
  });
  return lines;
}

void freeEmployeeSlot(RecordFile& employees, std::int64_t n) {
  // Without this test a number at the end of the file could add a record instead of freeing one.
  if (n < 0 || n >= employees.count()) return;
  employees.write(n, newBlankEmployee(employees.count()).bytes());
}

} // namespace bilvano
