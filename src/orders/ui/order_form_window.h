#pragma once
// The order form window: the order's customer, its fields on the character grid with the
// radio buttons of the order and delivery kinds, the employee choice, the status line (in
// subscription orders the schedule), the picture buttons, the navigation buttons and the
// form's menu. What a command does is the OrderForm's; the window hands it what was typed,
// runs the command and shows the order again. "Po&steneingabe" closes the window: the
// caller runs the line-item entry and opens the form again on the same order.
#include "core/ui/character_grid.h"
#include "core/ui/command_dialog.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orders/order_form.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bilvano {

class CommandMenuBar;
class Pictures;
class RecordWindowButtons;

struct OrderFormWindowHooks {
  // The help at a topic (Windows-1252) and the help on the help.
  std::function<void(const std::string& topic)> showHelp;
  std::function<void()> helpOnHelp;
  // Prints over the order shown: `command` is orderform::Take for the main button of a
  // print action, or the "Fakturieru&ng" entry chosen. Answers whether that document's
  // printing is built (its entry or button is greyed otherwise). Empty: nothing prints.
  std::function<bool(int command, bool run, std::int64_t order)> print;
  // The statistics button (outside the print action): the pie of the order shown; the
  // button stays greyed without it.
  std::function<void(std::int64_t order)> showStatistics;
  // The same button in the print action: chooses the form file the main button prints with.
  std::function<void()> chooseForm = {};
};

// One entry of the "Mitarbeiter" choice after "(keiner)": the employee's record and its
// line (Windows-1252).
struct EmployeeChoice {
  std::int32_t record;
  std::string text;
};

class OrderFormWindow : public CommandDialog {
  Q_OBJECT

public:
  // The commands of the buttons that have no menu entry of the same meaning.
  enum ButtonCommand { Forward10 = 100, Back10, ChooseCustomer, LineItems, Delete, Statistics };

  // `titleBase` (Windows-1252) is followed by " [n. Datensatz]".
  OrderFormWindow(OrderForm& form, const Settings& settings, Desktop& desktop, std::string titleBase,
                  const Pictures& pictures, std::vector<EmployeeChoice> employees, OrderFormWindowHooks hooks,
                  QWidget* parent = nullptr);
  ~OrderFormWindow() override;

  // Runs the form modally until it is closed. True when it closed for the line-item entry
  // of form.current() (the order was written). A failure that ended the form is thrown on.
  bool run();

  // The input of an order field ("NUMMER", "ZUSATZ"); nullptr for one the form does not show.
  QLineEdit* input(const char* field) const;
  // The radio button of input-form caption 0 ... 7.
  QRadioButton* kindButton(int caption) const { return kinds_.at(static_cast<std::size_t>(caption)); }
  QComboBox* employees() const { return employees_; }
  QComboBox* schedule() const { return schedule_; } // subscription orders only
  QLabel* status() const { return status_; }
  QLabel* customerLine(int line) const { return customer_.at(static_cast<std::size_t>(line)); }
  CommandMenuBar& menu() const { return *menu_; }
  QPushButton* button(const QString& caption) const;

  // Runs a menu command (orderform::...) or a ButtonCommand, as a click would.
  void runCommand(int number);

private:
  struct Input {
    const OrderInput* place;
    std::string name; // the label, naming the input in messages (Windows-1252)
    QLineEdit* edit;
  };

  void buildCustomer(QWidget* sheet);
  void buildFields(QWidget* sheet);
  void buildKinds(QWidget* sheet, int firstCaption, int row);
  void buildChoices(QWidget* sheet, std::vector<EmployeeChoice> employees);
  void buildButtons(QWidget* sheet, const Pictures& pictures);
  void setAvailability();
  // Whether hooks_.print prints for a command, and printing it over the order shown.
  bool printable(int command) const;
  void printOrder(int command);

  // Hands every changed input to the form; false when one was refused.
  bool takeInputs();
  bool takeInput(Input& input);
  void showInputs(const QLineEdit* keep = nullptr);
  // Shows the form's order: customer, fields, kinds, choices, status and title.
  void showRecord();
  void chooseKind(int caption);

  OrderForm& form_;
  const Settings& settings_;
  Desktop& desktop_;
  std::string titleBase_;
  OrderFormWindowHooks hooks_;
  CharacterGrid grid_; // of the window's font, fixed while the form is open
  CommandMenuBar* menu_ = nullptr;
  std::vector<Input> inputs_;
  std::array<QLabel*, 4> customer_{};
  std::array<QRadioButton*, 8> kinds_{};
  std::array<QButtonGroup*, 2> kindGroups_{};
  QComboBox* employees_ = nullptr;
  QComboBox* schedule_ = nullptr;
  QLabel* status_ = nullptr;
  std::unique_ptr<RecordWindowButtons> buttons_;
  QPushButton* mainButton_ = nullptr;
  bool showing_ = false;
  bool lineItemsRequested_ = false;
};

// The delete button's alert: "Aktuellen Auftrag löschen" / "oder stornieren ?" with the
// buttons " Löschen ", " Stornieren " (the default) and " Abbruch " (also Esc).
DeleteChoice askDeleteOrCancel(const std::string& cp1252Caption);

} // namespace bilvano
