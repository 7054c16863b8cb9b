/*
 * Keeps one employee record in memory while it is edited and writes it back on request. Typed text
 * passes the rules of its input before it reaches the record, so a refused entry leaves the old
 * value in place. Typing does not touch PERSONALNR; take() derives it from the NUMMER text just
 * before the write, and that turns a blank record into an occupied slot. The record number is set
 * when the form opens and changes later only when the file has become shorter.
 */
#include "masterdata/employee_form.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "masterdata/employee_records.h"

namespace bilvano {
namespace {

constexpr EmployeeInput kInputs[] = {
    {"NUMMER", "Nummer", 2, 1, 12},          {"ANREDE", "Anrede", 2, 2, 12},
    {"NAME1", "Name 1", 2, 4, 60},           {"NAME2", "Name 2", 2, 5, 60},
    {"STRASSE", "Straße", 2, 6, 60},         {"PLZ", "Plz", 2, 8, 9},
    {"ORT", "Ort", 35, 8, 40},               {"TELEFON", "Telefon", 2, 10, 20},
    {"TELEFAX", "Telefax", 35, 10, 20},      {"BANK", "Bank", 2, 12, 30},
    {"BANKLEITZAHL", "BLZ", 2, 13, 12},      {"KONTONUMMER", "Kontonummer", 41, 13, 12},
    {"PROVISIONSSATZ", "Provision", 2, 15, 10}, {"BEMERKUNG", "Bemerkung", 2, 17, 50},
};

// nullptr for a name outside the table makes type() refuse it, so typing reaches no other field of
// the record.
const EmployeeInput* inputOf(std::string_view field) {
  for (const EmployeeInput& input : kInputs)
    if (field == input.field) return &input;
  return nullptr;
}

// The value of a typed number; empty text is 0, text without a number is nothing.
std::optional<double> typedOrZero(std::string_view typed) {
  if (trim(typed).empty()) return 0.0;
  return typedNumber(typed);
}

// A personnel number the record can keep: -1 would make the record a free slot and lose
// the employee, and PERSONALNR holds no more than an int32.
std::optional<double> personnelNumber(std::string_view text) {
  const auto value = typedOrZero(text);
  // The negated comparison refuses NaN as well as negative values. The upper limit is tested after
  // rounding because take() rounds before it converts: 2147483647.4 passes, 2147483647.6 rounds to
  // 2147483648 and is refused.
  if (!value || !(*value >= 0) || std::nearbyint(*value) > kLargestPersonnelNumber) return std::nullopt;
  return value;
}

} // namespace

EmployeeForm::EmployeeForm(EmployeeFormServices services, std::int64_t record)
    : services_(services), employee_(layout::employee) {
  const RecordFile& employees = file();
  // In a file of 5 records, -1 and 9 both give 5, the place behind the last record.
  n_ = record < 0 ? employees.count() : std::min(record, employees.count());
  LoadedEmployee loaded = loadEmployee(employees, n_);
  // When record n_ is a free slot, this is a blank employee but n_ still names the slot, so take()
  // fills it again.
  employee_ = std::move(loaded.record);
  isNew_ = loaded.isNew;
}

std::span<const EmployeeInput> EmployeeForm::inputs() { return kInputs; }

RecordFile& EmployeeForm::file() const { return services_.store.open(RecordFileId::Employees); }

std::string EmployeeForm::shown(std::string_view field) const { return std::string(trimRight(employee_.text(field))); }

bool EmployeeForm::type(std::string_view field, std::string_view typed) {
  const EmployeeInput* input = inputOf(field);
  if (!input) return false;
  // The cut comes before the number rules, which therefore see only the first 12 characters of
  // NUMMER and the first 10 of PROVISIONSSATZ.
  typed = typed.substr(0, static_cast<std::size_t>(input->characters));
  if (field == "NUMMER") {
    const auto value = personnelNumber(typed);
    if (!value) {
      services_.desktop.beep();
      return false;
    }
    // The fraction is kept here: "12,5" is stored as "12.5", and rounding to a whole PERSONALNR
    // waits for take().
    employee_.setText(field, formatPlain(*value));
    return true;
  }
  if (field == "PROVISIONSSATZ") {
    const auto value = typedOrZero(typed);
    const std::string text = value ? formatAmount(*value, 2) : std::string();
    // The length is tested after formatting, since the two decimals lengthen the text: "12345678"
    // fits 10 characters, "12345678.00" does not and is refused.
    if (!value || text.size() > static_cast<std::size_t>(input->characters)) {
      services_.desktop.beep();
      return false;
    }
    employee_.setText(field, text);
    return true;
  }
  employee_.setText(field, typed);
  return true;
}

bool EmployeeForm::commissionPerOrder() const { return (employee_.integer("MITARBEITERFLAGS") & 1) != 0; }

void EmployeeForm::setCommissionPerOrder(bool perOrder) {
  // Bit 0 alone holds the commission kind; the other bits are carried over, so flags 5 become 4
  // and back.
  const std::int32_t flags = employee_.integer("MITARBEITERFLAGS") & ~1;
  employee_.setInteger("MITARBEITERFLAGS", perOrder ? flags | 1 : flags);
}

std::string EmployeeForm::perOrderCaption() const {
  return "Provision => " + std::string(trim(services_.settings.forms[slot::DefaultUnit])) + " pro Auftrag";
}

std::string EmployeeForm::perArticleCaption() { return "Provision => % pro Artikel"; }

bool EmployeeForm::take() {
  // A number that came from the file (a damaged record) passes the same check as a typed one.
  const auto number = personnelNumber(employee_.text("NUMMER"));
  if (!number) {
    services_.desktop.beep();
    return false;
  }
  // The check above keeps the rounded value within int32, and a value of 0 or more replaces the -1
  // of a free slot.
  employee_.setInteger("PERSONALNR", static_cast<std::int32_t>(std::nearbyint(*number)));
  try {
    RecordFile& employees = file();
    // The file may have shrunk since the form opened; the limit makes the record replace an
    // existing one or follow directly on the last.
    n_ = std::min(n_, employees.count());
    employees.write(n_, employee_.bytes());
  } catch (const Failure& failure) {
    MessageValues values;
    values.failureDescription = failure.description();
    showMessage(services_.desktop, 2, ButtonSet::Abort, values);
    return false;
  }
  isNew_ = false;
  return true;
}

void EmployeeForm::clear() {
  if (showMessage(services_.desktop, 17, ButtonSet::YesNo) != 1) return;
  // The proposed number follows the size of the file, not n_: clearing record 3 of 20 proposes 21,
  // yet a later take() still writes at 3.
  employee_ = newBlankEmployee(file().count());
  isNew_ = true;
}

} // namespace bilvano
