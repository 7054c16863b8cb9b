#pragma once
// The stock form window ("Lager-Formular"): the inputs of one stock record on the
// character grid, the two check boxes, the boxes of the supplier and the article, the
// picture and navigation buttons, the scroll bar and the form's menu. What a command does
// is the StockForm's; the window hands it what was typed, runs the command and shows the
// record again.
#include "core/ui/character_grid.h"
#include "core/ui/command_dialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "masterdata/stock_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace bilvano {

class CommandMenuBar;
class Pictures;
class PictureButton;
class RecordWindowButtons;

struct StockFormWindowHooks {
  std::function<void(const std::string& topic)> showHelp; // Windows-1252 topic
  std::function<void()> helpOnHelp;
  // "&Lieferant": the customer form in select mode titled "Lieferant auswählen"; the
  // customer chosen, nullopt when none was.
  std::function<std::optional<std::int64_t>()> chooseSupplier;
  // The show-article picture button: the article form in show mode ("Artikel zeigen") on
  // the record. Unset (the button greyed) where no article form can be shown.
  std::function<void(std::int64_t record)> showArticle;
  // The print mode's "&Drucken": prints with the form's content and record number (the
  // print command's form); the button stays greyed without it.
  std::function<void(const Record& shown, std::int64_t current)> print = {};
  // The purchase-order picture button: set where the single-article purchase order can be
  // printed (else the button is greyed). The window saves the record and closes; the
  // caller prints after the form has closed (articleToOrder()).
  bool canOrderArticle = false;
};

class StockFormWindow : public CommandDialog {
  Q_OBJECT

public:
  // The commands of the buttons that have no menu entry of the same meaning.
  enum ButtonCommand { Forward10 = 100, Back10, Supplier, DeliveryDateToday, ShowArticle, OrderArticle };

  // `titleBase` (Windows-1252) is followed by " [n. Datensatz]".
  StockFormWindow(StockForm& form, Desktop& desktop, std::string titleBase, const Pictures& pictures,
                  StockFormWindowHooks hooks, QWidget* parent = nullptr);
  ~StockFormWindow() override;

  // Runs the form modally until it is closed. A failure that ended it is thrown on.
  void run();
  // The stock record whose purchase order was asked for by the picture button, if any.
  std::optional<std::int64_t> articleToOrder() const { return articleToOrder_; }

  QLineEdit* input(const char* field) const;
  QCheckBox* checkBox(std::int32_t flag) const;
  QPushButton* button(const QString& caption) const;
  CommandMenuBar& menu() const { return *menu_; }
  // The text of the supplier box and of the article box, one line each.
  QString supplierText() const;
  QString articleText() const;

  // Runs a menu command (articleform::...) or a ButtonCommand, as a click would.
  void runCommand(int number);

private:
  struct Input {
    const char* field;
    std::string name; // the label, naming the input in messages (Windows-1252)
    QLineEdit* edit;
  };

  void buildFields(QWidget* sheet);
  void buildBoxes(QWidget* sheet);
  void buildButtons(QWidget* sheet, const Pictures& pictures);
  void setAvailability();
  bool takeInputs();
  bool takeInput(Input& input);
  void showRecord();
  void chooseSupplier();

  StockForm& form_;
  Desktop& desktop_;
  std::string titleBase_;
  StockFormWindowHooks hooks_;
  CharacterGrid grid_;
  CommandMenuBar* menu_ = nullptr;
  std::vector<Input> inputs_;
  std::unique_ptr<RecordWindowButtons> buttons_;
  QCheckBox* automatic_ = nullptr;
  QCheckBox* ordered_ = nullptr;
  std::vector<QLabel*> supplierLines_;
  QLabel* articleNumber_ = nullptr;
  std::vector<QLabel*> articleLines_;
  QScrollBar* scrollBar_ = nullptr;
  QPushButton* mainButton_ = nullptr;
  PictureButton* showArticle_ = nullptr;
  PictureButton* purchaseOrder_ = nullptr;
  bool showing_ = false;
  std::optional<std::int64_t> articleToOrder_;
};

} // namespace bilvano
