#include "masterdata/ui/article_form_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/captions.h"
#include "base/cp1252.h"
#include "core/menu_definitions.h"
#include "core/ui/checked_input.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/record_window_buttons.h"
#include "masterdata/article_prices.h"
#include "masterdata/ui/price_calculation_window.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// Where each input and its label sit on the grid, in the form's focus order.
struct Place {
  const char* field;
  int labelColumn, labelRow;
  int column, row;
};

constexpr Place kPlaces[] = {
    {"NUMMER", 2, 3, 19, 3},        {"UMSATZSTEUERSATZ", 38, 3, 55, 3},
    {"BEZEICHNUNG1", 2, 5, 19, 5},  {"BEZEICHNUNG2", 2, 6, 19, 6},
    {"BEZEICHNUNG3", 2, 7, 19, 7},  {"BEZEICHNUNG4", 2, 8, 19, 8},
    {"EINHEIT", 2, 10, 19, 10},     {"RABATTF", 2, 12, 19, 12},
    {"LAGERARTIKEL", 26, 12, 40, 12}, {"PROVISIONSF", 48, 12, 63, 12},
    {"WARENGRUPPE", 2, 14, 19, 14}, {"EK", 2, 16, 19, 16},
    {"VK", 2, 17, 19, 17},          {"VK2", 2, 18, 19, 18},
    {"VK3", 2, 19, 19, 19},         {"BEMERKUNG", 2, 21, 19, 21},
};

const Place& placeOf(std::string_view field) {
  for (const Place& place : kPlaces)
    if (field == place.field) return place;
  return kPlaces[0];
}

// The grid's extent: the fields end before column 78, the button row is row 23.
constexpr int kGridColumns = 78;
constexpr int kButtonRow = 23;
constexpr int kMarginColumn = 33; // the margins beside the sales prices
constexpr int kUnitColumn = 30;   // the unit buttons beside the unit

} // namespace

ArticleFormWindow::ArticleFormWindow(ArticleForm& form, const Settings& settings, Desktop& desktop,
                                     std::string titleBase, const Pictures& pictures, ArticleFormWindowHooks hooks,
                                     QWidget* parent)
    : CommandDialog(parent), form_(form), settings_(settings), desktop_(desktop), titleBase_(std::move(titleBase)),
      hooks_(std::move(hooks)), grid_(font()) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  menu_ = new CommandMenuBar(articleStockFormMenuDefinition(), this);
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

void ArticleFormWindow::buildFields(QWidget* sheet) {
  for (const ArticleInput& field : articleInputs()) {
    const Place& place = placeOf(field.field);
    auto* edit = new QLineEdit(sheet);
    edit->setObjectName(QString::fromLatin1(field.field));
    // Every character the input takes is one byte of the stored Windows-1252 text.
    edit->setMaxLength(field.characters);
    const QRect area = grid_.input(place.column, place.row, field.characters);
    edit->setGeometry(area);
    moveOnWithEnter(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this, index = inputs_.size()] {
      if (!showing_ && !closing()) takeInput(inputs_[index]);
    });
    std::string name = form_.label(field);
    auto* label = new QLabel(toQString(name), sheet);
    label->move(grid_.at(place.labelColumn, place.labelRow) + QPoint(0, (area.height() - label->sizeHint().height()) / 2));
    label->setBuddy(edit);
    inputs_.push_back({&field, std::move(name), edit});
  }
  for (std::size_t i = 1; i < inputs_.size(); ++i) setTabOrder(inputs_[i - 1].edit, inputs_[i].edit);

  // Beside each sales price its margin.
  for (int level = 1; level <= 3; ++level) {
    auto* margin = new QLabel(sheet);
    margin->setObjectName(QStringLiteral("Gewinn%1").arg(level));
    const QRect area = grid_.cells(kMarginColumn, placeOf(salesPriceField(level)).row, 20);
    margin->setGeometry(area);
    margins_.push_back(margin);
  }
}

void ArticleFormWindow::buildButtons(QWidget* sheet, const Pictures& pictures) {
  buttons_ = std::make_unique<RecordWindowButtons>(sheet, grid_, [this](int number) { runCommand(number); });
  // The picture buttons along the top, in the order of the record windows; the print-form
  // choice comes with its part of the program.
  const RecordWindowButtons::Picture pictureButtons[] = {
      {"Such", "Suchen", articleform::Search},
      {"Stat", "Umsatzstatistik des Artikels", Statistics},
      {"Form", "Formular wählen", -1},
      {"Leer", "Säubern", articleform::Clear},
      {"Kopie", "Kopieren", articleform::Copy},
      {"Papie", "Löschen", articleform::Delete},
  };
  buttons_->addPictures(pictureButtons, pictures);
  // Navigation, right-aligned on the same line, and the help button.
  const RecordWindowButtons::Step navigation[] = {
      {"|<<", articleform::First}, {"<<", Back10},     {"<", articleform::Previous},
      {">", articleform::Next},    {">>", Forward10},  {">>|", articleform::Last},
      {"?", articleform::Help},
  };
  buttons_->addNavigation(navigation, 49);

  // The eight unit buttons beside the unit, captioned with the user's own texts.
  QPoint at = grid_.at(kUnitColumn, placeOf("EINHEIT").row);
  for (std::size_t i = 0; i < caption::UnitCount; ++i) {
    const std::string& text = settings_.captions[caption::FirstUnit + i];
    QPushButton* button = buttons_->add(toQString(text), at, -1);
    button->setMinimumWidth(0);
    button->setFixedWidth(std::max(QFontMetrics(font()).horizontalAdvance(toQString(text)) + 12, 3 * grid_.columnWidth()));
    connect(button, &QPushButton::clicked, this, [this, text] { takeUnit(text); });
    at.rx() += button->width() + 3;
  }

  // The row of the form's own buttons.
  mainButton_ = buttons_->addToRow(QString::fromUtf8(form_.mainButtonCaption().c_str()), kButtonRow, articleform::Take);
  buttons_->addToRow(QStringLiteral("&Kalkulation"), kButtonRow, Calculation);
  // The parts list is entered with the line-item entry of the orders.
  buttons_->addToRow(QStringLiteral("Stücklist&e"), kButtonRow, PartsList)
      ->setEnabled(static_cast<bool>(hooks_.editPartsList));
  buttons_->addToRow(QStringLiteral(" &Abbruch "), kButtonRow, articleform::Cancel);

  // The scroll bar over the whole file, along the right edge of the fields; long unit
  // captions push it to the right.
  scrollBar_ = new QScrollBar(Qt::Vertical, sheet);
  scrollBar_->setRange(0, 1000);
  scrollBar_->setPageStep(100);
  const QPoint top(std::max(grid_.at(kGridColumns, 3).x(), at.x() + 4), grid_.at(kGridColumns, 3).y());
  scrollBar_->setGeometry(top.x(), top.y(), scrollBar_->sizeHint().width(), grid_.at(0, kButtonRow - 1).y() - top.y());
  // A click or a page step moves at once; a dragged thumb moves when it is let go.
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

void ArticleFormWindow::setAvailability() {
  // The print mode's main button prints through the print command's hook.
  const bool printMode = form_.mode() == ArticleFormMode::Print;
  const bool printable = static_cast<bool>(hooks_.print);
  mainButton_->setEnabled(!printMode || printable);
  buttons_->picture("Stat")->setEnabled(static_cast<bool>(hooks_.showStatistics));
  menu_->setAvailability(
      [printMode, printable](int number) { return number != articleform::Take || !printMode || printable; });
  menu_->ungrey();
}

QLineEdit* ArticleFormWindow::input(const char* field) const {
  for (const Input& in : inputs_)
    if (std::string_view(in.place->field) == field) return in.edit;
  return nullptr;
}

QLabel* ArticleFormWindow::margin(int level) const { return margins_.at(static_cast<std::size_t>(level - 1)); }

QPushButton* ArticleFormWindow::button(const QString& text) const { return buttons_->find(text); }

bool ArticleFormWindow::takeInput(Input& input) {
  if (!input.edit->isModified()) return true;
  const auto text = storableInput(*input.edit, desktop_, input.name);
  if (!text) return false;
  bool taken = false;
  if (!guarded([&] { taken = form_.setInput(input.place->field, *text); })) return false;
  if (!taken) {
    // Refused (the user was told why): what was typed stays, marked, to be corrected.
    input.edit->setFocus();
    input.edit->selectAll();
    return false;
  }
  input.edit->setModified(false);
  // The form may have changed what was typed ("x" shows "J", prices show their decimals)
  // and a new EK may have moved the sales prices: every input and margin is shown anew.
  showing_ = true;
  for (Input& other : inputs_) {
    if (other.edit != input.edit && other.edit->isModified()) continue; // still being typed
    const QString shown = toQString(form_.shownText(other.place->field));
    if (other.edit->text() != shown) other.edit->setText(shown);
    other.edit->setModified(false);
  }
  showMargins();
  showing_ = false;
  return true;
}

bool ArticleFormWindow::takeInputs() {
  for (Input& input : inputs_)
    if (!takeInput(input)) return false;
  return true;
}

void ArticleFormWindow::showRecord() {
  showing_ = true;
  for (Input& input : inputs_) {
    input.edit->setText(toQString(form_.shownText(input.place->field)));
    input.edit->setModified(false);
    input.edit->setCursorPosition(0);
  }
  showMargins();
  setWindowTitle(toQString(form_.title(titleBase_)));
  scrollBar_->setValue(form_.scrollThumb());
  showing_ = false;
}

void ArticleFormWindow::showMargins() {
  for (int level = 1; level <= 3; ++level) {
    const std::string text = form_.margin(level);
    margin(level)->setText(text.empty() ? QString() : QStringLiteral("Gewinn  ") + toQString(text));
  }
}

void ArticleFormWindow::takeUnit(const std::string& text) {
  if (!takeInputs()) return;
  form_.setUnit(text);
  showRecord();
  input("EINHEIT")->setFocus();
}

void ArticleFormWindow::runCommand(int number) {
  // These neither need what was typed nor change the record.
  switch (number) {
  case articleform::Cancel: reject(); return;
  case articleform::Help:
    if (hooks_.showHelp) hooks_.showHelp("Artikel-Formular");
    return;
  case articleform::HelpOnHelp:
    if (hooks_.helpOnHelp) hooks_.helpOnHelp();
    return;
  case Statistics:
    // Of the article shown, as it is stored.
    if (hooks_.showStatistics) guarded([&] { hooks_.showStatistics(form_.current()); });
    return;
  default: break;
  }
  if (!takeInputs()) return;
  guarded([&] {
    switch (number) {
    case articleform::Search: form_.search(); break;
    case articleform::Next: form_.move(ArticleForm::Move::Next); break;
    case articleform::Previous: form_.move(ArticleForm::Move::Previous); break;
    case articleform::First: form_.move(ArticleForm::Move::First); break;
    case articleform::Last: form_.move(ArticleForm::Move::Last); break;
    case Forward10: form_.move(ArticleForm::Move::Forward10); break;
    case Back10: form_.move(ArticleForm::Move::Back10); break;
    case articleform::Copy: form_.copy(); break;
    case articleform::Clear: form_.clear(); break;
    case articleform::Delete: form_.remove(); break;
    case Calculation: openCalculation(); break;
    case PartsList: editPartsList(); break;
    case articleform::Take:
      if (form_.mode() == ArticleFormMode::Print) {
        if (hooks_.print) hooks_.print(form_.article(), form_.current());
        break;
      }
      if (form_.mainButton().close) done(QDialog::Accepted);
      break;
    default: break;
    }
  });
  if (!failed()) showRecord();
}

void ArticleFormWindow::openCalculation() {
  std::optional<PriceCalculation> calculation = form_.openCalculation();
  if (!calculation) return; // message 35: no purchase price yet
  PriceCalculationWindow window(*calculation, desktop_, hooks_.showHelp, this);
  if (window.run()) form_.takeCalculation(*calculation);
}

void ArticleFormWindow::editPartsList() {
  if (!hooks_.editPartsList || !form_.saveForPartsList()) return;
  hooks_.editPartsList(form_.current());
  form_.reload();
}

ArticleFormWindow::~ArticleFormWindow() {
  // Hiding the window (in QDialog's destructor) takes the focus from its field; this part
  // of the object is gone by then and must not hear of it.
  beginClosing();
  for (const Input& input : inputs_) input.edit->disconnect(this);
}

void ArticleFormWindow::run() { runModally(); }

} // namespace bilvano
