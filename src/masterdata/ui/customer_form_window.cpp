#include "masterdata/ui/customer_form_window.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/captions.h"
#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "core/menu_definitions.h"
#include "core/ui/checked_input.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/record_window_buttons.h"
#include "masterdata/ui/side_form_window.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// Where each field and its label sit on the grid, and how many characters it takes.
// The order is the focus order.
struct FieldPlace {
  const char* field;
  const char* label; // UTF-8; nullptr: the field has no label of its own
  int labelColumn, labelRow;
  int column, row;
  int characters;
};

constexpr FieldPlace kFields[] = {
    {"NUMMER", "Nummer", 2, 3, 10, 3, 12},
    {"FLAGS", "MwSt berechnen", 29, 3, 44, 3, 1},
    {"KENNUNG", "Kennung", 50, 3, 58, 3, 12},
    {"ANREDE", "Anrede", 2, 4, 10, 4, 12},
    {"FIRMA", "Firma", 2, 5, 10, 5, 60},
    {"NAME", "Name", 2, 6, 10, 6, 60},
    {"VORNAME", "Vorname", 2, 7, 10, 7, 25},
    {"STRASSE", "Straße", 2, 8, 10, 8, 60},
    {"LAND", nullptr, 0, 0, 10, 10, 4},
    {"PLZ", "PLZ", 2, 10, 15, 10, 9},
    {"ORT", "Ort", 26, 10, 30, 10, 40},
    {"TELEFON", "Telefon", 2, 12, 12, 12, 20},
    {"TELEFAX", "Telefax", 37, 12, 45, 12, 20},
    {"BEMERKUNG1", "1.Bemerkung", 2, 14, 15, 14, 50},
    {"BEMERKUNG2", "2.Bemerkung", 2, 15, 15, 15, 50},
    {"KONTAKT", "Kontakt", 2, 17, 10, 17, 15},
    {"UMSATZ", "bisheriger Umsatz", 31, 17, 50, 17, 15},
};

// The grid's extent: the widest row ends before column 78, the button row is row 19.
constexpr int kGridColumns = 78;
constexpr int kButtonRow = 19;

// An input ends a little before the next field or label on its row (the country code's
// input would otherwise reach into the postal code's, the postal code's into "Ort").
int inputRight(const CharacterGrid& grid, const FieldPlace& place) {
  int right = grid.input(place.column, place.row, place.characters).right();
  const auto limit = [&](int column, int row) {
    if (row == place.row && column > place.column) right = std::min(right, grid.at(column, row).x() - 6);
  };
  for (const FieldPlace& other : kFields) {
    limit(other.column, other.row);
    if (other.label) limit(other.labelColumn, other.labelRow);
  }
  return right;
}

} // namespace

CustomerFormWindow::CustomerFormWindow(CustomerForm& form, const Settings& settings, Desktop& desktop,
                                       std::string titleBase, const Pictures& pictures,
                                       CustomerFormWindowHooks hooks, QWidget* parent)
    : CommandDialog(parent), form_(form), settings_(settings), desktop_(desktop), titleBase_(std::move(titleBase)),
      hooks_(std::move(hooks)), grid_(font()) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  menu_ = new CommandMenuBar(customerFormMenuDefinition(), this);
  connect(menu_, &CommandMenuBar::commandChosen, this, [this](int number) { runCommand(number); });

  auto* sheet = new QWidget(this);
  buildFields(sheet);
  buildButtons(sheet, pictures);
  sheet->setFixedSize(scrollBar_->geometry().right() + 9, grid_.at(0, kButtonRow + 1).y() + 4);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menu_);
  layout->addWidget(sheet);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setAvailability();
  showRecord();
  if (!inputs_.empty()) inputs_.front().edit->setFocus();
}

void CustomerFormWindow::buildFields(QWidget* sheet) {
  const bool countryField = settings_.countryField;
  for (const FieldPlace& place : kFields) {
    auto* edit = new QLineEdit(sheet);
    edit->setObjectName(QString::fromLatin1(place.field));
    // Every character the input takes is one byte of the stored Windows-1252 text.
    edit->setMaxLength(place.characters);
    QRect area = grid_.input(place.column, place.row, place.characters);
    area.setRight(inputRight(grid_, place));
    edit->setGeometry(area);
    moveOnWithEnter(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this, index = inputs_.size()] {
      if (!showing_ && !closing()) takeInput(inputs_[index]);
    });

    std::string name = place.label ? cp1252(place.label) : cp1252("Land");
    if (place.label) {
      auto* label = new QLabel(QString::fromUtf8(place.label), sheet);
      label->move(grid_.at(place.labelColumn, place.labelRow) + QPoint(0, (area.height() - label->sizeHint().height()) / 2));
      label->setBuddy(edit);
    }
    // Without the country option the form skips the country code entirely.
    if (std::string_view(place.field) == "LAND" && !countryField) edit->hide();
    inputs_.push_back({place.field, std::move(name), edit});
  }
  for (std::size_t i = 1; i < inputs_.size(); ++i) setTabOrder(inputs_[i - 1].edit, inputs_[i].edit);
}

void CustomerFormWindow::buildButtons(QWidget* sheet, const Pictures& pictures) {
  buttons_ = std::make_unique<RecordWindowButtons>(sheet, grid_, [this](int number) { runCommand(number); });
  // The picture buttons along the top, in the order of the record windows.
  const RecordWindowButtons::Picture pictureButtons[] = {
      {"Such", "Suchen", customerform::Search},
      {"Stat", "Umsatzstatistik des Kunden", Statistics},
      {"Auft", form_.mode() == CustomerFormMode::Print ? "Formular auswählen" : "Aufträge des Kunden",
       form_.mode() == CustomerFormMode::Print ? ChooseForm : Orders},
      {"Leer", "Säubern", customerform::Clear},
      {"Kopie", "Kopieren", customerform::Copy},
      {"Papie", "Löschen", customerform::Delete},
  };
  buttons_->addPictures(pictureButtons, pictures);
  statistics_ = buttons_->picture("Stat");
  orders_ = buttons_->picture("Auft");

  // Navigation, right-aligned on the same line, and the help button.
  const RecordWindowButtons::Step navigation[] = {
      {"|<<", customerform::First}, {"<<", Back10},           {"<", customerform::Previous},
      {">", customerform::Next},    {">>", Forward10},        {">>|", customerform::Last},
      {"?", customerform::Help},
  };
  buttons_->addNavigation(navigation, 49);

  // Salutation buttons beside the salutation, identifier buttons under the identifier.
  QPoint at = grid_.at(26, 4);
  for (const char* salutation : {"&Herrn", "&Frau", "Fir&ma"}) {
    QPushButton* button = buttons_->add(QString::fromUtf8(salutation), at, -1);
    connect(button, &QPushButton::clicked, this, [this, text = cp1252(salutation)] { takeCaption(text, true); });
    at.rx() += button->width() + 4;
  }
  at = grid_.at(50, 4);
  for (std::size_t index : {caption::CustomerIdentifier, caption::DealerIdentifier, caption::SupplierIdentifier}) {
    const std::string& text = settings_.captions[index];
    QPushButton* button = buttons_->add(toQString(text), at, -1);
    connect(button, &QPushButton::clicked, this, [this, text] { takeCaption(text, false); });
    at.rx() += button->width() + 4;
  }

  // The row of the form's own buttons.
  mainButton_ = buttons_->addToRow(QString::fromUtf8(form_.mainButtonCaption().c_str()), kButtonRow, customerform::Take);
  buttons_->addToRow(QStringLiteral(" &Spezial "), kButtonRow, Supplement);
  buttons_->addToRow(QStringLiteral("&2.Anschrift"), kButtonRow, SecondAddress);
  buttons_->addToRow(QStringLiteral(" &Abbruch "), kButtonRow, customerform::Cancel);

  // The scroll bar over the whole file, along the right edge of the fields.
  scrollBar_ = new QScrollBar(Qt::Vertical, sheet);
  scrollBar_->setRange(0, 1000);
  scrollBar_->setPageStep(100);
  // Identifier captions are the user's own texts: a long one pushes the bar to the right.
  const QPoint top(std::max(grid_.at(kGridColumns, 3).x(), at.x() + 4), grid_.at(kGridColumns, 3).y());
  scrollBar_->setGeometry(top.x(), top.y(), scrollBar_->sizeHint().width(), grid_.at(0, 18).y() - top.y());
  // A click or a page step moves at once; a dragged thumb moves when it is let go, so that
  // dragging does not load every record on its way.
  connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
    if (action == QAbstractSlider::SliderMove || showing_) return;
    const int position = scrollBar_->sliderPosition();
    if (!takeInputs()) return;
    guarded([&] { form_.scrollTo(position); });
    showRecord();
  });
  connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] {
    if (!takeInputs()) return;
    guarded([&] { form_.scrollTo(scrollBar_->sliderPosition()); });
    showRecord();
  });
}

void CustomerFormWindow::setAvailability() {
  // In the print mode the orders button chooses the form file instead.
  const bool printMode = form_.mode() == CustomerFormMode::Print;
  const bool collective = static_cast<bool>(hooks_.collectiveInvoice);
  mainButton_->setEnabled(!printMode || printable(customerform::Take));
  statistics_->setEnabled(static_cast<bool>(hooks_.showStatistics));
  const bool ordersShown = form_.mode() == CustomerFormMode::Edit || form_.mode() == CustomerFormMode::OrderEntry;
  orders_->setEnabled(printMode ? static_cast<bool>(hooks_.chooseForm)
                                : ordersShown && static_cast<bool>(hooks_.showOrders));
  menu_->setAvailability([this, printMode, collective](int number) {
    switch (number) {
    case customerform::ParcelLabel:
    case customerform::ParcelCard:
    case customerform::LetterA4:
    case customerform::LetterA5:
    case customerform::OwnForm: return printable(number);
    case customerform::CollectiveInvoice: return collective;
    case customerform::Take: return !printMode || printable(number);
    default: return true;
    }
  });
  menu_->ungrey();
}

bool CustomerFormWindow::printable(int command) const { return hooks_.print && hooks_.print(command, false); }

QLineEdit* CustomerFormWindow::input(const char* field) const {
  for (const Input& in : inputs_)
    if (std::string_view(in.field) == field) return in.edit;
  return nullptr;
}

QPushButton* CustomerFormWindow::button(const QString& text) const { return buttons_->find(text); }

bool CustomerFormWindow::takeInput(Input& input) {
  if (!input.edit->isModified()) return true;
  const auto text = storableInput(*input.edit, desktop_, input.name);
  if (!text) return false;
  const std::string_view field = input.field;
  if (field == "FLAGS") form_.setVatField(*text);
  else if (field == "UMSATZ") form_.setTurnover(*text);
  else form_.customer().setText(field, *text); // kept as typed
  input.edit->setModified(false);
  // The form may have changed what was typed ("x" in the VAT field shows "J").
  showing_ = true;
  const std::string shown = shownText(field);
  if (toCp1252Lossy(input.edit->text()) != shown) input.edit->setText(toQString(shown));
  showing_ = false;
  return true;
}

std::string CustomerFormWindow::shownText(std::string_view field) const {
  if (field == "FLAGS") return form_.vatField();
  return std::string(trimRight(form_.customer().text(field)));
}

bool CustomerFormWindow::takeInputs() {
  for (Input& input : inputs_)
    if (!takeInput(input)) return false;
  return true;
}

void CustomerFormWindow::showRecord() {
  showing_ = true;
  for (Input& input : inputs_) {
    input.edit->setText(toQString(shownText(input.field)));
    input.edit->setModified(false);
    input.edit->setCursorPosition(0);
  }
  setWindowTitle(toQString(form_.title(titleBase_)));
  scrollBar_->setValue(form_.scrollThumb());
  showing_ = false;
}

void CustomerFormWindow::takeCaption(const std::string& text, bool salutation) {
  if (!takeInputs()) return;
  if (salutation) form_.setSalutation(text);
  else form_.setIdentifier(text);
  showRecord();
  // A salutation is followed by the company; an identifier stays in its field.
  input(salutation ? "FIRMA" : "KENNUNG")->setFocus();
}

void CustomerFormWindow::runCommand(int number) {
  // These neither need what was typed nor change the record.
  switch (number) {
  case customerform::Cancel: reject(); return;
  case customerform::Help:
    if (hooks_.showHelp) hooks_.showHelp("Kunden-Formular");
    return;
  case customerform::HelpOnHelp:
    if (hooks_.helpOnHelp) hooks_.helpOnHelp();
    return;
  case ChooseForm:
    if (hooks_.chooseForm) hooks_.chooseForm();
    return;
  case Statistics:
    // Of the customer shown, as it is stored.
    if (hooks_.showStatistics) guarded([&] { hooks_.showStatistics(form_.current()); });
    return;
  default: break;
  }
  if (!takeInputs()) return;
  guarded([&] {
    switch (number) {
    case customerform::Search: form_.search(); break;
    case customerform::Next: form_.move(CustomerForm::Move::Next); break;
    case customerform::Previous: form_.move(CustomerForm::Move::Previous); break;
    case customerform::First: form_.move(CustomerForm::Move::First); break;
    case customerform::Last: form_.move(CustomerForm::Move::Last); break;
    case Forward10: form_.move(CustomerForm::Move::Forward10); break;
    case Back10: form_.move(CustomerForm::Move::Back10); break;
    case customerform::Copy: form_.copy(); break;
    case customerform::Clear: form_.clear(); break;
    case customerform::Delete: form_.remove(); break;
    case Orders:
      if (!orders_->isEnabled()) break;
      if (const auto customer = form_.customerForOrders()) {
        hooks_.showOrders(*customer);
        form_.reload(); // an order edited may have changed the customer's turnover
      } else {
        desktop_.beep();
      }
      break;
    case Supplement: openSideForm(false); break;
    case SecondAddress: openSideForm(true); break;
    case customerform::CollectiveInvoice:
      if (!hooks_.collectiveInvoice) break;
      if (const auto customer = form_.customerForCollectiveInvoice()) {
        hooks_.collectiveInvoice(*customer);
        // Message 54: "Nein" ends the form.
        if (showMessage(desktop_, 54, ButtonSet::YesNo) != 1) done(QDialog::Rejected);
      }
      break;
    case customerform::ParcelLabel:
    case customerform::ParcelCard:
    case customerform::LetterA4:
    case customerform::LetterA5:
    case customerform::OwnForm:
      if (printable(number)) hooks_.print(number, true);
      break;
    case customerform::Take:
      if (form_.mode() == CustomerFormMode::Print) {
        // The form stays open after printing.
        if (printable(number)) hooks_.print(number, true);
        break;
      }
      if (const CustomerForm::Outcome outcome = form_.mainButton(); outcome.close) {
        chosen_ = outcome.chosen;
        done(QDialog::Accepted);
      }
      break;
    default: break;
    }
  });
  if (!failed() && !closing()) showRecord();
}

void CustomerFormWindow::openSideForm(bool secondAddress) {
  // The customer is saved first; when that cannot be done, message 39 has been shown.
  std::optional<SideRecordForm> side = secondAddress ? form_.openSecondAddress() : form_.openSupplement();
  if (!side) return;
  showRecord(); // a new customer now has its place in the file
  SideFormWindow window(secondAddress ? secondAddressForm(form_, *side) : supplementForm(form_, *side, settings_),
                        desktop_, hooks_.showHelp, this);
  window.run();
}

CustomerFormWindow::~CustomerFormWindow() {
  // Hiding the window (in QDialog's destructor) takes the focus from its field; this part
  // of the object is gone by then and must not hear of it.
  beginClosing();
  for (const Input& input : inputs_) input.edit->disconnect(this);
}

std::int64_t CustomerFormWindow::run() {
  const bool closed = runModally();
  return closed && result() == QDialog::Accepted ? chosen_ : -1;
}

} // namespace bilvano
