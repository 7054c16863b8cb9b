#pragma once
// The employee form's behaviour ("Mitarbeitereingabe"): one employee record with the
// inputs' rules, the commission kind, " Ü&bernehmen " and " &Säubern ". The window only
// shows it; scripts type into it the same way (type() and take()).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

struct EmployeeFormServices {
  RecordStore& store;
  const Settings& settings;
  Desktop& desktop;
};

// One input of the form, in focus order, with its label's place on the character grid.
struct EmployeeInput {
  const char* field;
  const char* label; // UTF-8
  int labelColumn, labelRow;
  int characters;
};

// The largest personnel number: PERSONALNR is an int32, and -1 marks a free slot.
inline constexpr double kLargestPersonnelNumber = 2147483647.0;

class EmployeeForm {
public:
  // Opens the form on record `record`; -1 (or the record count) is a new employee at the
  // end of the file.
  EmployeeForm(EmployeeFormServices services, std::int64_t record);

  static std::span<const EmployeeInput> inputs();

  std::int64_t recordNumber() const { return n_; }
  bool isNew() const { return isNew_; }
  const Record& employee() const { return employee_; }

  // What the input of `field` shows (Windows-1252).
  std::string shown(std::string_view field) const;
  // What the user typed into the input of `field` (Windows-1252), with the input's rules:
  // "Nummer" is stored as the decimal text of its value (a decimal comma read as the
  // point); a number outside 0 ... 2147483647, or text without a number, is refused with
  // the warning beep and the old value kept. "Provision" is stored with 2 decimals ("12,5"
  // becomes "12.50"), refused the same way when it holds no number or does not fit its 10
  // characters. The other inputs keep their text. False when refused or when the form
  // has no input of that name.
  bool type(std::string_view field, std::string_view typed);

  // The commission kind: per order (radio button 150) or in % per article (151).
  bool commissionPerOrder() const;
  void setCommissionPerOrder(bool perOrder);
  // "Provision => " + the default unit + " pro Auftrag" and "Provision => % pro Artikel"
  // (Windows-1252).
  std::string perOrderCaption() const;
  static std::string perArticleCaption();

  // " Ü&bernehmen ": the personnel number from "Nummer", the record written at its place.
  // A failed write shows message 2 and keeps the form as it is. True when written.
  bool take();
  // " &Säubern ": message 17; on "Ja" a new blank employee (the record number stays).
  void clear();

private:
  RecordFile& file() const;

  EmployeeFormServices services_;
  Record employee_;
  std::int64_t n_;
  bool isNew_ = true;
};

} // namespace bilvano
