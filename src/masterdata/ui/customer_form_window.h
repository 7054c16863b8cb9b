#pragma once
// The customer form window: the fields of one customer on the character grid, the picture
// buttons, the navigation buttons, the scroll bar over the whole file and the form's menu.
// What a command does is the CustomerForm's; the window hands it what was typed, runs the
// command and shows the record again.
#include "core/ui/character_grid.h"
#include "core/ui/command_dialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "masterdata/customer_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace bilvano {

class CommandMenuBar;
class Pictures;
class PictureButton;
class RecordWindowButtons;

struct CustomerFormWindowHooks {
  // The help at a topic (Windows-1252) and the help on the help.
  std::function<void(const std::string& topic)> showHelp;
  std::function<void()> helpOnHelp;
  // "&Sammelrechnung": the collective invoice of the customer record given. Empty: the
  // entry stays greyed.
  std::function<void(std::int64_t customer)> collectiveInvoice = {};
  // The statistics button: the turnover statistics of the customer record shown; the
  // button stays greyed without it.
  std::function<void(std::int64_t customer)> showStatistics = {};
  // The orders button (edit and order-entry modes): the orders of the customer record
  // given, an order picked there opened for editing. The button stays greyed without it.
  std::function<void(std::int64_t customer)> showOrders = {};
  // Printing: `command` is customerform::Take for the main button of the print mode, or a
  // print entry of "Werk&zeuge". Answers whether it prints (greyed otherwise); with `run`,
  // prints. Empty: nothing prints.
  std::function<bool(int command, bool run)> print = {};
  // The orders picture button of the print mode: chooses the main button's form file.
  std::function<void()> chooseForm = {};
};

class CustomerFormWindow : public CommandDialog {
  Q_OBJECT

public:
  // The commands of the buttons that have no menu entry of the same meaning.
  enum ButtonCommand { Forward10 = 100, Back10, Supplement, SecondAddress, Statistics, Orders, ChooseForm };

  // `titleBase` (Windows-1252) is followed by " [n. Datensatz]".
  CustomerFormWindow(CustomerForm& form, const Settings& settings, Desktop& desktop, std::string titleBase,
                     const Pictures& pictures, CustomerFormWindowHooks hooks, QWidget* parent = nullptr);

  ~CustomerFormWindow() override;

  // Runs the form modally until it is closed. The customer chosen in the order-entry and
  // select modes, -1 otherwise. A failure that ended the form is thrown on from here.
  std::int64_t run();

  // The input of a record field ("NAME"); nullptr for a name the form does not show.
  QLineEdit* input(const char* field) const;
  CommandMenuBar& menu() const { return *menu_; }
  QPushButton* button(const QString& caption) const;

  // Runs a menu command (customerform::...) or a ButtonCommand, as a click would.
  void runCommand(int number);

private:
  struct Input {
    const char* field;
    std::string name; // the label, naming the input in messages (Windows-1252)
    QLineEdit* edit;
  };

  void buildFields(QWidget* sheet);
  void buildButtons(QWidget* sheet, const Pictures& pictures);
  void setAvailability();

  // Hands every changed input to the form; false when one holds what cannot be stored.
  bool takeInputs();
  bool takeInput(Input& input);
  // What the input of `field` shows of the record.
  std::string shownText(std::string_view field) const;
  // Shows the form's record, title and scroll position.
  void showRecord();
  void takeCaption(const std::string& caption, bool salutation);
  void openSideForm(bool secondAddress);
  bool printable(int command) const;

  CustomerForm& form_;
  const Settings& settings_;
  Desktop& desktop_;
  std::string titleBase_;
  CustomerFormWindowHooks hooks_;
  CharacterGrid grid_; // of the window's font, fixed while the form is open
  CommandMenuBar* menu_ = nullptr;
  std::vector<Input> inputs_;
  std::unique_ptr<RecordWindowButtons> buttons_;
  QScrollBar* scrollBar_ = nullptr;
  QPushButton* mainButton_ = nullptr;
  PictureButton* statistics_ = nullptr;
  PictureButton* orders_ = nullptr;
  std::int64_t chosen_ = -1;
  bool showing_ = false;
};

} // namespace bilvano
