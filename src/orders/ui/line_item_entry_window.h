#pragma once
// The line-item entry window ("Posteneingabe", for parts lists "Stücklisteneingabe"): the
// list of the lines with "G-Preis=" under it, the edit row, the picture buttons, the
// buttons "Artikel&suche", "Ü&bernehmen" and "&Zurück" and the entry's menu. What a
// command does is the LineItemEntry's; leaving the window leaves the entry.
#include "core/ui/character_grid.h"
#include "core/ui/command_dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orders/line_item_entry.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace bilvano {

class CommandMenuBar;
class Pictures;
class RecordWindowButtons;

struct LineItemEntryWindowHooks {
  // The help at a topic (Windows-1252) and the help on the help.
  std::function<void(const std::string& topic)> showHelp;
  std::function<void()> helpOnHelp;
};

class LineItemEntryWindow : public CommandDialog {
  Q_OBJECT

public:
  // The commands of the buttons that have no menu entry of the same meaning.
  enum ButtonCommand { ArticleList = 100 };

  LineItemEntryWindow(LineItemEntry& entry, Desktop& desktop, const Pictures& pictures,
                      LineItemEntryWindowHooks hooks, QWidget* parent = nullptr);
  ~LineItemEntryWindow() override;

  // Runs the window modally until it is closed, then leaves the entry. A failure that
  // ended the window is thrown on.
  void run();

  // The inputs of the edit row: "NUMMER", "BEZEICHNUNG1" ... "BEZEICHNUNG4", "ANZAHL",
  // "PREIS", "RABATT".
  QLineEdit* input(const char* name) const;
  QTreeWidget* lines() const { return lines_; }
  QLabel* total() const { return total_; }
  QLabel* lineAmount() const { return lineAmount_; }
  CommandMenuBar& menu() const { return *menu_; }
  QPushButton* button(const QString& caption) const;

  // Runs a menu command (lineitems::...) or a ButtonCommand, as a click would.
  void runCommand(int number);

private:
  struct Input {
    const char* name;
    std::string label; // Windows-1252, naming the input in messages
    QLineEdit* edit;
  };

  void buildList(QWidget* sheet);
  void buildRow(QWidget* sheet);
  void buildButtons(QWidget* sheet, const Pictures& pictures);

  bool takeInputs();
  bool takeInput(Input& input);
  std::string shownText(std::string_view name) const;
  void showRow();
  // Shows the lines, the total, the edit row and the title.
  void showAll();

  LineItemEntry& entry_;
  Desktop& desktop_;
  LineItemEntryWindowHooks hooks_;
  CharacterGrid grid_;
  CommandMenuBar* menu_ = nullptr;
  QTreeWidget* lines_ = nullptr;
  QLabel* total_ = nullptr;
  QLabel* lineAmount_ = nullptr;
  std::vector<Input> inputs_;
  std::unique_ptr<RecordWindowButtons> buttons_;
  bool showing_ = false;
};

} // namespace bilvano
