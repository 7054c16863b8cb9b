#pragma once
// The two small forms beside the customer form: "Kundendatenergänzung" (supplementary
// data) and "2.Anschrift + Ansprechpartner" (second address and contact persons). Both
// edit one side record of the shown customer and store it with " Ü&bernehmen ".
#include "core/ui/command_dialog.h"

#include <functional>
#include <string>
#include <vector>

#include "masterdata/customer_form.h"

class QLineEdit;
class QPushButton;

namespace bilvano {

// One input of a side form.
struct SideInput {
  const char* key;    // the object name of the input
  std::string label;  // Windows-1252; also names the input in messages
  std::string suffix; // shown after the input ("Tagen"); may be empty
  int characters = 0;
  std::function<std::string()> value;             // what the input shows
  std::function<void(const std::string&)> store;  // what was typed, to the record
  bool besidePrevious = false;                    // on the previous input's line
  bool gapAbove = false;                          // starts a group: a little space above
  std::string hintBelow;                          // a line of text under the input
};

struct SideFormDefinition {
  std::string title;     // Windows-1252, with its " [slot. Datensatz]"
  std::string helpTopic; // Windows-1252
  std::vector<SideInput> inputs;
  std::function<void()> clear; // " &Säubern "
  std::function<void()> take;  // " Ü&bernehmen ": writes the record and the customer
  std::function<void()> cancel; // " &Abbruch " and Escape: what was edited is dropped
};

class SideFormWindow : public CommandDialog {
  Q_OBJECT

public:
  SideFormWindow(SideFormDefinition definition, Desktop& desktop,
                 std::function<void(const std::string& topic)> showHelp, QWidget* parent = nullptr);

  ~SideFormWindow() override;

  // Runs modally; true when taken over. A failure that ended the form is thrown on.
  bool run();

  QLineEdit* input(const char* key) const;
  QPushButton* button(const QString& caption) const;

public slots:
  void reject() override;

private:
  bool takeInput(std::size_t index);
  bool takeInputs();
  void showInputs();

  SideFormDefinition definition_;
  Desktop& desktop_;
  std::vector<QLineEdit*> edits_;
  std::vector<QPushButton*> buttons_;
  bool showing_ = false;
  bool taken_ = false;
};

// The definitions of the two forms over a side record that CustomerForm opened.
SideFormDefinition supplementForm(CustomerForm& form, SideRecordForm& side, const Settings& settings);
SideFormDefinition secondAddressForm(CustomerForm& form, SideRecordForm& side);

} // namespace bilvano
