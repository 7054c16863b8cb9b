#pragma once
// The article form window: the inputs of one article on the character grid, the eight
// unit buttons, the margin beside each sales price, the picture buttons, the navigation
// buttons, the scroll bar over the whole file and the form's menu. What a command does is
// the ArticleForm's; the window hands it what was typed, runs the command and shows the
// record again. "&Kalkulation" opens the price calculation over it.
#include "core/ui/character_grid.h"
#include "core/ui/command_dialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "masterdata/article_form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace bilvano {

class CommandMenuBar;
class Pictures;
class PictureButton;
class RecordWindowButtons;

struct ArticleFormWindowHooks {
  // The help at a topic (Windows-1252) and the help on the help.
  std::function<void(const std::string& topic)> showHelp;
  std::function<void()> helpOnHelp;
  // The statistics button: the turnover statistics of the article record shown; the
  // button stays greyed without it.
  std::function<void(std::int64_t article)> showStatistics;
  // "Stücklist&e": the line-item entry on the parts list of an article record.
  std::function<void(std::int64_t article)> editPartsList;
  // The print mode's "&Drucken": prints with the form's content and record number (the
  // print command's form); the button stays greyed without it.
  std::function<void(const Record& shown, std::int64_t current)> print = {};
};

class ArticleFormWindow : public CommandDialog {
  Q_OBJECT

public:
  // The commands of the buttons that have no menu entry of the same meaning.
  enum ButtonCommand { Forward10 = 100, Back10, Calculation, PartsList, Statistics };

  // `titleBase` (Windows-1252) is followed by " [n. Datensatz]".
  ArticleFormWindow(ArticleForm& form, const Settings& settings, Desktop& desktop, std::string titleBase,
                    const Pictures& pictures, ArticleFormWindowHooks hooks, QWidget* parent = nullptr);

  ~ArticleFormWindow() override;

  // Runs the form modally until it is closed. A failure that ended the form is thrown on.
  void run();

  // The input of a form field ("EK", "RABATTF"); nullptr for a name the form does not show.
  QLineEdit* input(const char* field) const;
  // The margin shown beside sales price `level` (1 ... 3): "Gewinn" and the margin.
  QLabel* margin(int level) const;
  CommandMenuBar& menu() const { return *menu_; }
  QPushButton* button(const QString& caption) const;

  // Runs a menu command (articleform::...) or a ButtonCommand, as a click would.
  void runCommand(int number);

private:
  struct Input {
    const ArticleInput* place;
    std::string name; // the label, naming the input in messages (Windows-1252)
    QLineEdit* edit;
  };

  void buildFields(QWidget* sheet);
  void buildButtons(QWidget* sheet, const Pictures& pictures);
  void setAvailability();

  // Hands every changed input to the form; false when one was refused.
  bool takeInputs();
  bool takeInput(Input& input);
  // Shows the form's record, margins, title and scroll position.
  void showRecord();
  void showMargins();
  void takeUnit(const std::string& caption);
  void openCalculation();
  void editPartsList();

  ArticleForm& form_;
  const Settings& settings_;
  Desktop& desktop_;
  std::string titleBase_;
  ArticleFormWindowHooks hooks_;
  CharacterGrid grid_; // of the window's font, fixed while the form is open
  CommandMenuBar* menu_ = nullptr;
  std::vector<Input> inputs_;
  std::vector<QLabel*> margins_;
  std::unique_ptr<RecordWindowButtons> buttons_;
  QScrollBar* scrollBar_ = nullptr;
  QPushButton* mainButton_ = nullptr;
  bool showing_ = false;
};

} // namespace bilvano
