/*
 * A modal dialog built from a SideFormDefinition, and the two definitions for a customer's
 * supplement and second address. The window does not know the records: each input brings a value
 * function to read and a store function to write, and the definition adds clear, take and an
 * optional cancel. An input is stored as soon as it is left, so data changes before " Ü&bernehmen
 * " is pressed, and cancel is there to put back what must not stay changed. The functions hold
 * references to the forms and the record, which must therefore outlive the window.
 */
#include "masterdata/ui/side_form_window.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/cp1252.h"
#include "core/ui/character_grid.h"
#include "core/ui/checked_input.h"
#include "platform/qt/qt_text.h"

namespace bilvano {

SideFormWindow::SideFormWindow(SideFormDefinition definition, Desktop& desktop,
                               std::function<void(const std::string& topic)> showHelp, QWidget* parent)
    : CommandDialog(parent), definition_(std::move(definition)), desktop_(desktop) {
  setWindowTitle(toQString(definition_.title));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  const CharacterGrid grid(font());

  // Each line: a label and its input (with its suffix); an input beside the previous one
  // follows on the same line with its own label.
  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(grid.columnWidth() * 2);
  fields->setVerticalSpacing(4);
  // row is the last grid row in use, so ++row opens the next one. line is the layout of the open
  // line, or null when the next input must start a new one.
  int row = -1;
  QHBoxLayout* line = nullptr;
  for (const SideInput& in : definition_.inputs) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(in.key));
    edit->setMaxLength(in.characters);
    edit->setFixedWidth(grid.inputWidth(in.characters));
    moveOnWithEnter(edit);
    const std::size_t index = edits_.size();
    connect(edit, &QLineEdit::editingFinished, this, [this, index] {
      if (!showing_ && !closing()) takeInput(index);
    });
    edits_.push_back(edit);

    auto* label = new QLabel(toQString(in.label), this);
    label->setBuddy(edit);
    // Without an open line, as for the first input or after a hint, besidePrevious has no effect
    // and the input starts its own line.
    if (in.besidePrevious && line) {
      line->addSpacing(grid.columnWidth() * 2);
      line->addWidget(label);
      line->addSpacing(grid.columnWidth());
    } else {
      // The stretch at the end of the finished line holds its widgets to the left.
      if (line) line->addStretch(1);
      // The gap is an empty grid row of its own: after row 3 it takes row 4 and the input goes to
      // row 5.
      if (in.gapAbove) fields->setRowMinimumHeight(++row, grid.rowHeight() / 2);
      line = new QHBoxLayout;
      line->setSpacing(grid.columnWidth() / 2);
      fields->addWidget(label, ++row, 0);
      fields->addLayout(line, row, 1);
    }
    line->addWidget(edit);
    if (!in.suffix.empty()) line->addWidget(new QLabel(toQString(in.suffix), this));
    if (!in.hintBelow.empty()) {
      line->addStretch(1);
      // The hint spans both columns below the line, so nothing may join that line afterwards.
      line = nullptr;
      fields->addWidget(new QLabel(toQString(in.hintBelow), this), ++row, 0, 1, 2);
    }
  }
  if (line) line->addStretch(1);
  for (std::size_t i = 1; i < edits_.size(); ++i) setTabOrder(edits_[i - 1], edits_[i]);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  // With autoDefault off, Enter in an input does not press one of these buttons.
  const auto addButton = [&](const char* text, const std::function<void()>& action) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    buttonRow->addWidget(button);
    buttons_.push_back(button);
  };
  addButton(" &Säubern ", [this] {
    // A click may or may not have moved the focus and ended the edit. If it has, the input is no
    // longer modified and is passed over here.
    if (!takeInputs()) return;
    guarded([this] { definition_.clear(); });
    if (!failed()) showInputs();
  });
  addButton(" Ü&bernehmen ", [this] {
    if (!takeInputs()) return;
    // take() comes first: if it throws, taken_ stays false and the dialog is not accepted.
    guarded([this] {
      definition_.take();
      taken_ = true;
      done(QDialog::Accepted);
    });
  });
  addButton(" &Abbruch ", [this] { reject(); });
  addButton("Hilfe", [this, showHelp = std::move(showHelp)] {
    if (showHelp) showHelp(definition_.helpTopic);
  });
  buttonRow->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  const QFontMetrics metrics(font());
  layout->setContentsMargins(grid.columnWidth() * 3, metrics.height(), grid.columnWidth() * 3, metrics.height());
  layout->setSpacing(metrics.height());
  layout->addLayout(fields);
  layout->addLayout(buttonRow);
  // Ties the window to the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  showInputs();
  if (!edits_.empty()) edits_.front()->setFocus();
}

// Finds an input by its key, which the constructor set as object name; null when no input has it.
QLineEdit* SideFormWindow::input(const char* key) const {
  for (QLineEdit* edit : edits_)
    if (edit->objectName() == QLatin1String(key)) return edit;
  return nullptr;
}

// Compares the whole caption with its blanks and ampersand; null without a match.
QPushButton* SideFormWindow::button(const QString& text) const {
  for (QPushButton* button : buttons_)
    if (button->text() == text) return button;
  return nullptr;
}

// False when the text cannot be stored or the dialog has failed; the actions then stop. An
// unchanged input is not stored again.
bool SideFormWindow::takeInput(std::size_t index) {
  QLineEdit* edit = edits_[index];
  if (!edit->isModified()) return true;
  const SideInput& in = definition_.inputs[index];
  const auto text = storableInput(*edit, desktop_, in.label);
  if (!text) return false;
  // Cleared before storing, so that the same text is not stored twice should the edit end again
  // meanwhile.
  edit->setModified(false);
  guarded([&] { in.store(*text); });
  // The record may keep something else than was typed (a price level of 4 becomes 1).
  showing_ = true;
  // Compared as Windows-1252, the encoding of the records' text. An equal text is left alone,
  // which keeps the cursor where it is.
  const std::string shown = in.value();
  if (toCp1252Lossy(edit->text()) != shown) edit->setText(toQString(shown));
  showing_ = false;
  return !failed();
}

// Goes in the order of the inputs and stops at the first failure; earlier inputs are stored by
// then.
bool SideFormWindow::takeInputs() {
  for (std::size_t i = 0; i < edits_.size(); ++i)
    if (!takeInput(i)) return false;
  return true;
}

// Replaces everything typed with what the value functions return and marks it unmodified, so that
// takeInput sees later typing as the only change.
void SideFormWindow::showInputs() {
  showing_ = true;
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    edits_[i]->setText(toQString(definition_.inputs[i].value()));
    edits_[i]->setModified(false);
    edits_[i]->setCursorPosition(0);
  }
  showing_ = false;
}

SideFormWindow::~SideFormWindow() {
  // Hiding the window (in QDialog's destructor) takes the focus from its input; this part
  // of the object is gone by then and must not hear of it.
  beginClosing();
  for (QLineEdit* edit : edits_) edit->disconnect(this);
}

// By QDialog's default, Escape and the window's close box arrive here as well as " &Abbruch ", so
// they undo in the same way.
void SideFormWindow::reject() {
  // What the inputs hold is dropped, not taken: closing marks them as no edits any more.
  const bool undo = !taken_ && !failed() && definition_.cancel;
  // The dialog closes before cancel runs, so the values put back come last and are not overwritten
  // by an input losing the focus.
  QDialog::reject();
  if (undo) definition_.cancel();
}

// Only a completed take sets taken_; every other way out returns false.
bool SideFormWindow::run() {
  runModally();
  return taken_;
}

namespace {

// The functions keep the field pointer and a reference to the record, not copies: field must be a
// string that lasts, such as a literal. Trailing blanks are trimmed for display only.
SideInput textInput(const char* field, const char* labelUtf8, int characters, Record& record) {
  SideInput in;
  in.key = field;
  in.label = cp1252(labelUtf8);
  in.characters = characters;
  in.value = [&record, field] { return std::string(trimRight(record.text(field))); };
  in.store = [&record, field](const std::string& text) { record.setText(field, text); };
  return in;
}

std::string numberShown(std::int32_t value) { return std::to_string(value); }

} // namespace

// Mixes two targets: the dunning days belong to the customer in form, the other inputs to the
// record in side.
SideFormDefinition supplementForm(CustomerForm& form, SideRecordForm& side, const Settings& settings) {
  SideFormDefinition definition;
  definition.title = side.title("Kundendatenergänzung");
  definition.helpTopic = "Kunden-Spezial Formular";

  // The dunning days are fields of the customer itself; " &Abbruch " puts them back.
  const Record customerBefore = form.customer();
  // level is 1 for the first reminder and 2 for the following ones. Two characters limit the input
  // to 99 days.
  const auto dunning = [&form](const char* key, const char* label, int level) {
    SideInput in;
    in.key = key;
    in.label = cp1252(label);
    in.suffix = "Tagen";
    in.characters = 2;
    in.value = [&form, level] { return std::string(trim(form.dunningDays(level))); };
    in.store = [&form, level](const std::string& text) { form.setDunningDays(level, text); };
    return in;
  };
  definition.inputs.push_back(dunning("MAHN1", "erste Mahnung nach", 1));
  definition.inputs.push_back(dunning("MAHN2", "folgende Mahnungen nach", 2));
  definition.inputs.back().hintBelow = cp1252("mit den Mahnangaben 0 Tagen werden die Standarteinstellungen benutzt");

  SideInput priceLevel;
  priceLevel.key = "VK";
  priceLevel.label = cp1252("Verkaufspreis");
  priceLevel.suffix = cp1252("(1,2 oder 3)");
  priceLevel.characters = 1;
  // Read from the record at each call, so after a store the window shows the level that was really
  // kept.
  priceLevel.value = [&side] { return numberShown(side.record().integer("VK")); };
  priceLevel.store = [&form, &side](const std::string& text) { form.setPriceLevel(side, text); };
  definition.inputs.push_back(priceLevel);

  SideInput discount;
  discount.key = "RABATT";
  discount.label = cp1252("Normalrabatt");
  discount.suffix = cp1252("in %");
  discount.characters = 2;
  discount.value = [&side] { return numberShown(side.record().integer("RABATT")); };
  discount.store = [&form, &side](const std::string& text) { form.setDiscount(side, text); };
  definition.inputs.push_back(discount);

  Record& record = side.record();
  // The caption comes from the settings and replaces the empty label without a conversion by
  // cp1252, which is meant for the UTF-8 literals here. It is copied now, so settings need not
  // outlive this call.
  const auto labelled = [&](const char* field, std::size_t caption, int characters) {
    SideInput in = textInput(field, "", characters, record);
    in.label = settings.captions[caption];
    return in;
  };
  definition.inputs.push_back(labelled("ZUSATZNR", caption::ExtraNumberLabel, 12));
  definition.inputs.push_back(labelled("ZUSATZ1", caption::Extra1Label, 30));
  definition.inputs.push_back(labelled("ZUSATZ2", caption::Extra2Label, 30));
  definition.inputs.push_back(textInput("EGID", "EG-ID-Nummer", 15, record));
  definition.inputs.push_back(textInput("BANK", "Bank", 30, record));
  definition.inputs.push_back(textInput("BANKLEITZAHL", "BLZ", 12, record));
  definition.inputs.push_back(textInput("KONTONUMMER", "Kontonummer", 12, record));

  definition.clear = [&form, &side] { form.clearSideRecord(side, false); };
  definition.take = [&form, &side] { form.takeSupplement(side); };
  // customerBefore is captured by value because the local copy ends with this function. Just the
  // two dunning fields go back; other fields of the customer stay as they are.
  definition.cancel = [&form, customerBefore] {
    form.customer().setText("MAHN1", customerBefore.text("MAHN1"));
    form.customer().setText("MAHN2", customerBefore.text("MAHN2"));
  };
  return definition;
}

// Sets no cancel: its inputs write to the side record alone, so the customer itself has nothing to
// be put back.
SideFormDefinition secondAddressForm(CustomerForm& form, SideRecordForm& side) {
  SideFormDefinition definition;
  definition.title = side.title("2.Anschrift + Ansprechpartner");
  definition.helpTopic = "Kunden-Zusatz Formular";
  Record& record = side.record();
  definition.inputs.push_back(textInput("STRASSE2", "Straße", 60, record));
  definition.inputs.push_back(textInput("PLZ2", "PLZ", 9, record));
  definition.inputs.push_back(textInput("ORT2", "Ort", 40, record));
  definition.inputs.push_back(textInput("TELEFON2", "Telefon", 20, record));
  definition.inputs.push_back(textInput("TELEFAX2", "Telefax", 20, record));
  definition.inputs.back().besidePrevious = true;
  static const char* const partners[][4] = {
      {"ANSPRECHPARTNER1", "ANTELEFON1", "ANTELEFAX1", "1.Partner"},
      {"ANSPRECHPARTNER2", "ANTELEFON2", "ANTELEFAX2", "2.Partner"},
      {"ANSPRECHPARTNER3", "ANTELEFON3", "ANTELEFAX3", "3.Partner"},
  };
  // Each partner takes three grid rows: the gap, the name, and telephone with telefax. The address
  // above fills rows 0 to 3, so the first partner has its gap in row 4, the name in 5 and the
  // numbers in 6.
  for (const auto& partner : partners) {
    // The contact names fill their 60 bytes without a terminator.
    definition.inputs.push_back(textInput(partner[0], partner[3], 60, record));
    definition.inputs.back().gapAbove = true;
    definition.inputs.push_back(textInput(partner[1], "Telefon", 20, record));
    definition.inputs.push_back(textInput(partner[2], "Telefax", 20, record));
    definition.inputs.back().besidePrevious = true;
  }
  // The flag is true here and false for the supplement, so clearSideRecord can tell the two forms
  // apart.
  definition.clear = [&form, &side] { form.clearSideRecord(side, true); };
  definition.take = [&form, &side] { form.takeSecondAddress(side); };
  return definition;
}

} // namespace bilvano
