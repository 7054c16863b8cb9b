#pragma once
// The window every settings dialog shares: it shows a SettingsEditor's inputs on the
// character grid of the dialog font, its button row, and hands what was typed to the
// editor. What the buttons do is the editor's; the window only shows the result.

#include <functional>
#include <vector>

#include "config/settings_editors.h"
#include "config/ui/settings_dialogs.h"
#include "core/ui/command_dialog.h"

class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace bilvano {

class Desktop;

class SettingsDialogWindow : public CommandDialog {
  Q_OBJECT

public:
  SettingsDialogWindow(SettingsEditor& editor, Desktop& desktop, const SettingsDialogHooks& hooks,
                       QWidget* parent);

  // The width in pixels of n character cells of the dialog font.
  int columns(int n) const;

  // The input of the editor's input `index`: named by its key, taking `width` characters,
  // `visible` of them shown (0: all).
  QLineEdit* lineEdit(std::size_t index, int visible = 0);
  // The label of input `index`, with the input as its buddy.
  QLabel* label(std::size_t index);

  // Places the inputs and the button row below `body`; call once, after building the body.
  void finish(QLayout* body);

  // Values besides the inputs (check boxes, choices): read into the editor before taking
  // over or clearing, shown again after clearing.
  std::function<void()> readExtras;
  std::function<void()> showExtras;

  // Runs the dialog modally; rethrows a failure that ended it. True when taken over.
  bool run();

  // Hands every edited input to the editor. When one holds a character Windows-1252 cannot
  // hold, shows why, marks the character and answers false (`quiet`: skips such inputs).
  bool readInputs(bool quiet = false);
  // Shows the editor's texts again where they differ from what the inputs hold.
  void showInputs();

public slots:
  void reject() override;

private:
  void takeOver();
  void clear();

  SettingsEditor& editor_;
  Desktop& desktop_;
  SettingsDialogHooks hooks_;
  std::vector<QLineEdit*> edits_;
  QPushButton* helpButton_ = nullptr;
};

} // namespace bilvano
