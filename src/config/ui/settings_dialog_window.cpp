/*
 * Builds the frame shared by the settings dialogs and moves text between its line edits and a
 * SettingsEditor. A caller creates edits through lineEdit() or label(), lays them out, passes the
 * layout to finish() and then calls run(). Taking over reads the edits and the extras into the
 * editor before the editor acts; clearing does the same and then shows the editor's values again.
 * edits_ runs parallel to the editor's inputs and holds null for an input without an edit.
 */
#include "config/ui/settings_dialog_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/checked_input.h"
#include "platform/desktop.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

QPushButton* makeButton(QWidget* parent, const char* captionUtf8, const char* name) {
  auto* button = new QPushButton(QString::fromUtf8(captionUtf8), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Buttons in a dialog are auto-default otherwise, and Enter would press the one with the focus
  // instead of the take-over button.
  button->setAutoDefault(false);
  return button;
}

} // namespace

// edits_ gets its size here once, so the editor must have all its inputs already. Editor and
// desktop are held by reference and must outlive the window; the hooks are copied.
SettingsDialogWindow::SettingsDialogWindow(SettingsEditor& editor, Desktop& desktop,
                                           const SettingsDialogHooks& hooks, QWidget* parent)
    : CommandDialog(parent), editor_(editor), desktop_(desktop), hooks_(hooks),
      edits_(editor.inputs().size(), nullptr) {
  setWindowTitle(toQString(editor.title()));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
}

int SettingsDialogWindow::columns(int n) const { return QFontMetrics(font()).averageCharWidth() * n; }

// Creates the edit on the first call; later calls return the same one, so label() and the layout
// code share it.
QLineEdit* SettingsDialogWindow::lineEdit(std::size_t index, int visible) {
  if (edits_.at(index)) return edits_[index];
  const SettingsInput& in = editor_.inputs().at(index);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(in.key.c_str()));
  // Every character the input takes is one byte of the stored Windows-1252 text.
  edit->setMaxLength(static_cast<int>(in.width));
  edit->setText(toQString(in.text));
  edit->setModified(false);
  // One cell more than the characters, since digits and capitals are wider than the
  // average, and the frame's own margins.
  const int cells = visible > 0 ? visible : static_cast<int>(in.width);
  edit->setFixedWidth(columns(cells + 1) + 8);
  edits_[index] = edit;
  return edit;
}

QLabel* SettingsDialogWindow::label(std::size_t index) {
  auto* text = new QLabel(toQString(editor_.inputs().at(index).caption), this);
  text->setBuddy(lineEdit(index));
  return text;
}

void SettingsDialogWindow::finish(QLayout* body) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* takeOverButton = nullptr;
  if (editor_.buttonRow() == SettingsButtonRow::ClearTakeOverCancel) {
    QPushButton* clearButton = makeButton(this, " &Säubern ", "clear");
    takeOverButton = makeButton(this, " Ü&bernehmen ", "takeOver");
    QPushButton* cancelButton = makeButton(this, " &Abbruch ", "cancel");
    helpButton_ = makeButton(this, "?", "help");
    // At least as wide as it is high, so the one-character button does not become a narrow strip.
    helpButton_->setFixedWidth(std::max(columns(4), helpButton_->minimumSizeHint().height()));
    connect(clearButton, &QPushButton::clicked, this, [this] { clear(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(clearButton);
    buttons->addWidget(takeOverButton);
    buttons->addWidget(cancelButton);
    buttons->addSpacing(columns(2));
    buttons->addWidget(helpButton_);
  } else {
    takeOverButton = makeButton(this, "&OK", "takeOver");
    helpButton_ = makeButton(this, "&Hilfe", "help");
    QPushButton* cancelButton = makeButton(this, "&Abbruch", "cancel");
    for (QPushButton* button : {takeOverButton, helpButton_, cancelButton})
      button->setMinimumWidth(columns(12));
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(takeOverButton);
    buttons->addWidget(helpButton_);
    buttons->addWidget(cancelButton);
  }
  buttons->addStretch(1);
  takeOverButton->setDefault(true);
  connect(takeOverButton, &QPushButton::clicked, this, [this] { takeOver(); });
  connect(helpButton_, &QPushButton::clicked, this, [this] {
    if (hooks_.showHelp) hooks_.showHelp(editor_.helpKeyword());
  });

  auto* layout = new QVBoxLayout(this);
  // The window keeps the size its contents ask for and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  const QFontMetrics metrics(font());
  layout->setContentsMargins(columns(2), metrics.height(), columns(2), metrics.height());
  layout->setSpacing(metrics.height());
  layout->addLayout(body);
  layout->addLayout(buttons);
}

bool SettingsDialogWindow::run() {
  // When the system ends the program while the dialog is open, nothing is taken over.
  if (!runModally()) return false;
  return result() == QDialog::Accepted;
}

// Visits only edits the user changed; setText() resets the modified flag, so text put there by the
// program is skipped. Without quiet it stops at the first text that cannot be stored, and the
// editor already holds the ones before it.
bool SettingsDialogWindow::readInputs(bool quiet) {
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    QLineEdit* edit = edits_[i];
    if (!edit || !edit->isModified()) continue;
    if (quiet) {
      // Closing without asking: what cannot be stored is left as it was.
      if (const auto text = toCp1252(edit->text())) editor_.setText(i, *text);
      continue;
    }
    const auto text = storableInput(*edit, desktop_, editor_.inputName(i));
    if (!text) return false;
    editor_.setText(i, *text);
  }
  return true;
}

void SettingsDialogWindow::showInputs() {
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    QLineEdit* edit = edits_[i];
    if (!edit) continue;
    const std::string& wanted = editor_.inputs()[i].text;
    const auto shown = toCp1252(edit->text());
    // An edit that already shows the wanted text is left alone, which keeps its cursor and
    // modified flag. One with unstorable characters is overwritten.
    if (shown && *shown == wanted) continue;
    edit->setText(toQString(wanted));
    edit->setModified(false);
  }
}

void SettingsDialogWindow::takeOver() {
  if (!readInputs()) return;
  if (readExtras) readExtras();
  bool close = false;
  // The dialog closes only when guarded() answers true and so does the editor; a refused value
  // leaves the window open with its text.
  if (!guarded([&] { close = editor_.takeOver(); })) return;
  if (!close) return;
  accept();
}

void SettingsDialogWindow::clear() {
  // Typed text goes to the editor first, so values that clear() does not reset survive the refresh
  // in showInputs(). Quiet, so that an unstorable character does not hold up clearing.
  readInputs(true);
  if (readExtras) readExtras();
  bool changed = false;
  if (!guarded([&] { changed = editor_.clear(); })) return;
  if (!changed) return;
  showInputs();
  if (showExtras) showExtras();
}

// The editor's cancel() runs only while closing() is false, so a call during closing goes straight
// to QDialog::reject(). When guarded() answers false, this method leaves before QDialog::reject().
void SettingsDialogWindow::reject() {
  // "&Abbruch", Esc and the close box all undo what was not written.
  if (!closing()) {
    beginClosing();
    if (!guarded([&] { editor_.cancel(); })) return;
  }
  QDialog::reject();
}

} // namespace bilvano
