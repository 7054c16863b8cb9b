#pragma once
// The employee windows: the management dialog "Mitarbeiterverwaltung" (the list of the
// employees with "&Neu", "&Bearbeiten", "&Löschen") and the employee form
// "Mitarbeitereingabe". The behaviour is EmployeeForm's and employee_records'.
#include "core/ui/command_dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "masterdata/employee_form.h"
#include "masterdata/employee_records.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace bilvano {

using ShowHelp = std::function<void(const std::string& topic)>; // Windows-1252 topic

class EmployeeFormWindow : public CommandDialog {
  Q_OBJECT

public:
  EmployeeFormWindow(EmployeeForm& form, Desktop& desktop, ShowHelp showHelp, QWidget* parent = nullptr);
  ~EmployeeFormWindow() override;

  // Runs modally; true when taken over. A failure that ended the form is thrown on.
  bool run();

  QLineEdit* input(const char* field) const;
  QRadioButton* perOrder() const { return perOrder_; }
  QRadioButton* perArticle() const { return perArticle_; }
  QPushButton* button(const QString& caption) const;

private:
  bool takeInput(std::size_t index);
  bool takeInputs();
  void showRecord();

  EmployeeForm& form_;
  Desktop& desktop_;
  std::vector<QLineEdit*> edits_;
  std::vector<std::string> names_;
  std::vector<QPushButton*> buttons_;
  QRadioButton* perOrder_ = nullptr;
  QRadioButton* perArticle_ = nullptr;
  bool showing_ = false;
  bool taken_ = false;
};

struct EmployeeManagementHooks {
  ShowHelp showHelp;
  // Runs the employee form on a record (-1: a new employee), as "&Neu" and "&Bearbeiten" do.
  std::function<void(std::int64_t record)> editEmployee;
  // "&Löschen" of the selected record, after message 36 was answered "Ja".
  std::function<void(std::int64_t record)> deleteEmployee;
  // The list lines, read anew after every edit or deletion.
  std::function<std::vector<EmployeeListLine>()> listEmployees;
  // The evaluations, run after the dialog has closed: "&Auftragsliste" of the selected
  // employee's record and "&Provisionsliste". A button without its hook stays greyed.
  std::function<void(std::int64_t record)> showOrderList;
  std::function<void()> showCommissionList;
};

class EmployeeManagementWindow : public CommandDialog {
  Q_OBJECT

public:
  EmployeeManagementWindow(Desktop& desktop, EmployeeManagementHooks hooks, QWidget* parent = nullptr);

  // Runs modally; an evaluation chosen runs after the dialog has closed. A failure is
  // thrown on.
  void run();

  QListWidget* list() const { return list_; }
  QPushButton* button(const QString& caption) const;
  // The record of the selected line (with none selected, the first line); -1 for none.
  std::int64_t selectedRecord() const;

private:
  void refill();

  Desktop& desktop_;
  EmployeeManagementHooks hooks_;
  QListWidget* list_ = nullptr;
  std::vector<QPushButton*> buttons_;
  std::vector<EmployeeListLine> lines_;
  std::function<void()> evaluation_; // chosen with the dialog's closing
};

} // namespace bilvano
