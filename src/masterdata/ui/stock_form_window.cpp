/*
 * Shows one stock record in a modal window and passes inputs and commands to a StockForm, which
 * holds the record. A command other than cancel or help first takes over the typed text, then runs
 * guarded, then has the window filled again from the form. While the window fills its own widgets,
 * showing_ is set so that their signals are not mistaken for the user's. The widgets are built
 * once in the constructor, in an order that matters because later steps use what earlier ones
 * made.
 */
#include "masterdata/ui/stock_form_window.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/cp1252.h"
#include "core/menu_definitions.h"
#include "core/ui/checked_input.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/record_window_buttons.h"
#include "masterdata/stock_records.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// Where each input sits on the grid, in the form's focus order.
struct Place {
  int row;
  int column = 18;
};
// Entry i places input i of StockForm::inputs(), so there may not be more inputs than entries
// here. The skipped rows 4, 7 and 10 split the eight places into pairs.
constexpr Place kPlaces[] = {{2}, {3}, {5}, {6}, {8}, {9}, {11}, {12}};
constexpr int kLabelColumn = 2;
constexpr int kGridColumns = 74;
constexpr int kBoxRow = 16;
constexpr int kBoxRows = 6;
constexpr int kButtonRow = 23;

} // namespace

StockFormWindow::StockFormWindow(StockForm& form, Desktop& desktop, std::string titleBase, const Pictures& pictures,
                                 StockFormWindowHooks hooks, QWidget* parent)
    : CommandDialog(parent), form_(form), desktop_(desktop), titleBase_(std::move(titleBase)),
      hooks_(std::move(hooks)), grid_(font()) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  menu_ = new CommandMenuBar(articleStockFormMenuDefinition(), this);
  connect(menu_, &CommandMenuBar::commandChosen, this, [this](int number) { runCommand(number); });

  auto* sheet = new QWidget(this);
  // Has to exist before buildFields(), which adds the "&heute" button to it.
  buttons_ = std::make_unique<RecordWindowButtons>(sheet, grid_, [this](int number) { runCommand(number); });
  buildFields(sheet);
  buildBoxes(sheet);
  buildButtons(sheet, pictures);
  // Measured from the scroll bar, so buildButtons() has to come first.
  sheet->setFixedSize(scrollBar_->geometry().right() + 9, grid_.at(0, kButtonRow + 1).y() + 4);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menu_);
  layout->addWidget(sheet);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setAvailability();
  showRecord();
  inputs_.front().edit->setFocus();
}

void StockFormWindow::buildFields(QWidget* sheet) {
  const auto inputs = StockForm::inputs();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const StockInput& in = inputs[i];
    const Place place = kPlaces[i];
    auto* edit = new QLineEdit(sheet);
    edit->setObjectName(QString::fromLatin1(in.field));
    edit->setMaxLength(in.characters);
    edit->setGeometry(grid_.input(place.column, place.row, in.characters));
    moveOnWithEnter(edit);
    // editingFinished also comes when the input loses focus, for instance while the window closes.
    // The index is captured instead of a pointer because inputs_ still grows and may move its
    // elements; this input is appended below at just that index.
    connect(edit, &QLineEdit::editingFinished, this, [this, i] {
      if (!showing_ && !closing()) takeInput(inputs_[i]);
    });
    auto* label = new QLabel(QString::fromUtf8(in.label), sheet);
    label->move(grid_.at(kLabelColumn, place.row) + QPoint(0, (edit->height() - label->sizeHint().height()) / 2));
    label->setBuddy(edit);
    inputs_.push_back({in.field, cp1252(in.label), edit});
  }
  for (std::size_t i = 1; i < inputs_.size(); ++i) setTabOrder(inputs_[i - 1].edit, inputs_[i].edit);

  // The delivery date's button beside its input; the two switches under the inputs.
  const QRect date = inputs_[1].edit->geometry();
  // The delivery date is found by position, so it has to stay the second input.
  buttons_->add(QStringLiteral("&heute"), QPoint(date.right() + grid_.columnWidth(), date.top()), DeliveryDateToday);
  automatic_ = new QCheckBox(QStringLiteral("automatische Bestellung"), sheet);
  ordered_ = new QCheckBox(QStringLiteral("Artikel bestellt"), sheet);
  automatic_->move(grid_.at(kLabelColumn, 14));
  ordered_->move(grid_.at(30, 14));
  for (auto [box, flag] : {std::pair{automatic_, stockflag::AutomaticOrdering}, std::pair{ordered_, stockflag::Ordered}}) {
    box->setFocusPolicy(Qt::NoFocus);
    // toggled also fires when showRecord() or takeInput() sets a box; showing_ keeps that from
    // being written back to the form.
    connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
      if (!showing_) form_.setChecked(flag, on);
    });
  }
}

void StockFormWindow::buildBoxes(QWidget* sheet) {
  // Two framed boxes side by side: the supplier with its address, the article with its
  // number and descriptions.
  const int half = (kGridColumns - kLabelColumn) / 2;
  const auto box = [&](const char* title, int column, int columns) {
    auto* group = new QGroupBox(QString::fromUtf8(title), sheet);
    const QPoint topLeft = grid_.at(column, kBoxRow);
    group->setGeometry(QRect(topLeft, grid_.at(column + columns, kBoxRow + kBoxRows)));
    return group;
  };
  // With 74 columns and a left edge of 2, half is 36: the supplier box spans columns 2 to 37 and
  // the article box 38 to 74, which leaves one column between them.
  QGroupBox* supplier = box("Lieferant", kLabelColumn, half - 1);
  QGroupBox* article = box("Artikel", kLabelColumn + half, half);
  const int lineHeight = QFontMetrics(font()).height();
  const auto line = [&](QGroupBox* group, int index, int x = 10) {
    auto* label = new QLabel(group);
    label->setGeometry(x, lineHeight + 6 + index * (lineHeight + 2), group->width() - x - 10, lineHeight + 2);
    return label;
  };
  for (int i = 0; i < 6; ++i) supplierLines_.push_back(line(supplier, i));
  line(article, 0)->setText(QStringLiteral("Nummer:"));
  articleNumber_ = line(article, 0, 10 + QFontMetrics(font()).horizontalAdvance(QStringLiteral("Nummer:  ")));
  for (int i = 0; i < 4; ++i) articleLines_.push_back(line(article, i + 1));
}

void StockFormWindow::buildButtons(QWidget* sheet, const Pictures& pictures) {
  const RecordWindowButtons::Picture pictureButtons[] = {
      {"Such", "Suchen", articleform::Search},
      {"Leer", "Säubern", articleform::Clear},
      {"ArtZ", "Artikel zeigen", ShowArticle},
      {"Best", "Bestellung für diesen Artikel", OrderArticle},
  };
  buttons_->addPictures(pictureButtons, pictures);
  showArticle_ = buttons_->picture("ArtZ");
  purchaseOrder_ = buttons_->picture("Best");

  const RecordWindowButtons::Step navigation[] = {
      {"|<<", articleform::First}, {"<<", Back10},   {"<", articleform::Previous},
      {">", articleform::Next},    {">>", Forward10}, {">>|", articleform::Last},
      {"?", articleform::Help},
  };
  // Seven steps of 4 columns each, so the row starts at column 46 and ends at the grid's right
  // edge.
  buttons_->addNavigation(navigation, kGridColumns - 7 * 4);

  mainButton_ = buttons_->addToRow(QString::fromUtf8(form_.mainButtonCaption().c_str()), kButtonRow, articleform::Take);
  buttons_->addToRow(QStringLiteral("&Lieferant"), kButtonRow, Supplier);
  buttons_->addToRow(QStringLiteral(" &Abbruch"), kButtonRow, articleform::Cancel);

  scrollBar_ = new QScrollBar(Qt::Vertical, sheet);
  // Thumb places run from 0 to 1000; the form turns them into records and gives the current one
  // back through scrollThumb().
  scrollBar_->setRange(0, 1000);
  scrollBar_->setPageStep(100);
  const QPoint top = grid_.at(kGridColumns + 1, 2);
  scrollBar_->setGeometry(top.x(), top.y(), scrollBar_->sizeHint().width(), grid_.at(0, kBoxRow + kBoxRows).y() - top.y());
  // At this signal sliderPosition() already holds the new place while value() does not. Dragging
  // is left out here, so that a record is loaded only when the thumb is released.
  connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
    if (action == QAbstractSlider::SliderMove || showing_) return;
    const int position = scrollBar_->sliderPosition();
    if (!takeInputs()) return;
    guarded([&] { form_.scrollTo(position); });
    if (!failed()) showRecord();
  });
  connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] {
    if (!takeInputs()) return;
    guarded([&] { form_.scrollTo(scrollBar_->sliderPosition()); });
    if (!failed()) showRecord();
  });
}

// Runs once, from the constructor, so the mode and the hooks are judged as they are then. The main
// button and the menu's Take follow the same rule: in print mode both are grey without a print
// hook.
void StockFormWindow::setAvailability() {
  // The stock record is copied and deleted with its article, in the article form. The
  // print mode prints through the print command's hook.
  const bool printMode = form_.mode() == StockFormMode::Print;
  const bool printable = static_cast<bool>(hooks_.print);
  mainButton_->setEnabled(!printMode || printable);
  purchaseOrder_->setEnabled(hooks_.canOrderArticle && !printMode);
  showArticle_->setEnabled(static_cast<bool>(hooks_.showArticle));
  menu_->setAvailability([printMode, printable](int number) {
    switch (number) {
    case articleform::Copy:
    case articleform::Delete: return false;
    case articleform::Take: return !printMode || printable;
    default: return true;
    }
  });
  menu_->ungrey();
}

QLineEdit* StockFormWindow::input(const char* field) const {
  for (const Input& in : inputs_)
    if (std::string_view(in.field) == field) return in.edit;
  return nullptr;
}

QCheckBox* StockFormWindow::checkBox(std::int32_t flag) const {
  return flag == stockflag::AutomaticOrdering ? automatic_ : ordered_;
}

QPushButton* StockFormWindow::button(const QString& text) const { return buttons_->find(text); }

// Leaves out blank lines, whereas articleText() keeps them and so returns five lines each time.
QString StockFormWindow::supplierText() const {
  QStringList lines;
  for (const QLabel* label : supplierLines_)
    if (!label->text().isEmpty()) lines << label->text();
  return lines.join(QLatin1Char('\n'));
}

QString StockFormWindow::articleText() const {
  QStringList lines{QStringLiteral("Nummer: ") + articleNumber_->text()};
  for (const QLabel* label : articleLines_) lines << label->text();
  return lines.join(QLatin1Char('\n'));
}

// False means that the text cannot be stored and the running command has to stop; an untouched
// input counts as taken. Skipping unmodified inputs also keeps mere display text from being
// written back to the record.
bool StockFormWindow::takeInput(Input& input) {
  if (!input.edit->isModified()) return true;
  const auto text = storableInput(*input.edit, desktop_, input.name);
  if (!text) return false;
  form_.type(input.field, *text); // a refused quantity has beeped and keeps its value
  input.edit->setModified(false);
  // Show what the record now holds ("2,5" shows "2.5"; a refused quantity its old value;
  // a higher quantity on hand clears "Artikel bestellt").
  showing_ = true;
  const QString shown = toQString(form_.shown(input.field));
  // setText() moves the cursor to the end, so it is left out when nothing differs.
  if (input.edit->text() != shown) input.edit->setText(shown);
  ordered_->setChecked(form_.isChecked(stockflag::Ordered));
  showing_ = false;
  return true;
}

// Stops at the first input that is refused; those before it have already been handed to the form.
bool StockFormWindow::takeInputs() {
  for (Input& input : inputs_)
    if (!takeInput(input)) return false;
  return true;
}

void StockFormWindow::showRecord() {
  showing_ = true;
  for (Input& input : inputs_) {
    input.edit->setText(toQString(form_.shown(input.field)));
    input.edit->setModified(false);
    input.edit->setCursorPosition(0);
  }
  automatic_->setChecked(form_.isChecked(stockflag::AutomaticOrdering));
  ordered_->setChecked(form_.isChecked(stockflag::Ordered));
  const std::vector<std::string> supplier = form_.supplierLines();
  // A shorter address blanks the remaining labels, which would otherwise keep lines of the
  // previous record.
  for (std::size_t i = 0; i < supplierLines_.size(); ++i)
    supplierLines_[i]->setText(i < supplier.size() ? toQString(supplier[i]) : QString());
  articleNumber_->setText(toQString(form_.articleNumber()));
  const std::vector<std::string> descriptions = form_.articleDescriptions();
  for (std::size_t i = 0; i < articleLines_.size(); ++i) articleLines_[i]->setText(toQString(descriptions[i]));
  setWindowTitle(toQString(form_.title(titleBase_)));
  // setValue() does not emit actionTriggered, so showing the place does not scroll again.
  scrollBar_->setValue(form_.scrollThumb());
  showing_ = false;
}

void StockFormWindow::chooseSupplier() {
  if (!hooks_.chooseSupplier) return;
  if (const auto customer = hooks_.chooseSupplier()) form_.takeSupplier(*customer);
}

void StockFormWindow::runCommand(int number) {
  // Closing and help come before takeInputs(), so that they work even while an input holds text
  // that cannot be stored.
  switch (number) {
  case articleform::Cancel: reject(); return;
  case articleform::Help:
    if (hooks_.showHelp) hooks_.showHelp("Lager-Formular");
    return;
  case articleform::HelpOnHelp:
    if (hooks_.helpOnHelp) hooks_.helpOnHelp();
    return;
  default: break;
  }
  // A refused input ends the command here, before the form can move to another record and lose
  // what was typed.
  if (!takeInputs()) return;
  guarded([&] {
    switch (number) {
    case articleform::Search: form_.search(); break;
    case articleform::Next: form_.move(StockForm::Move::Next); break;
    case articleform::Previous: form_.move(StockForm::Move::Previous); break;
    case articleform::First: form_.move(StockForm::Move::First); break;
    case articleform::Last: form_.move(StockForm::Move::Last); break;
    case Forward10: form_.move(StockForm::Move::Forward10); break;
    case Back10: form_.move(StockForm::Move::Back10); break;
    case articleform::Clear: form_.clear(); break;
    case DeliveryDateToday: form_.setDeliveryDateToday(); break;
    case Supplier: chooseSupplier(); break;
    case ShowArticle:
      if (hooks_.showArticle) hooks_.showArticle(form_.current());
      break;
    case OrderArticle:
      // When save() returns false the window stays open and articleToOrder_ is left unset, so no
      // order is printed for an unsaved record.
      if (!hooks_.canOrderArticle || !form_.save()) break;
      articleToOrder_ = form_.current();
      done(QDialog::Accepted);
      break;
    case articleform::Take:
      // Printing leaves the form open; in the other modes the result of the form's main button
      // action decides whether it closes.
      if (form_.mode() == StockFormMode::Print) {
        if (hooks_.print) hooks_.print(form_.stock(), form_.current());
        break;
      }
      if (form_.mainButton().close) done(QDialog::Accepted);
      break;
    default: break;
    }
  });
  // done() only hides the window, so filling it again after a close still meets live widgets.
  // After a failure the record is not shown again.
  if (!failed()) showRecord();
}

StockFormWindow::~StockFormWindow() {
  // The inputs are destroyed by the base class, after this class's members. Losing focus there
  // could still emit editingFinished, whose handler would reach members that no longer exist, so
  // the connections are cut first.
  beginClosing();
  for (const Input& input : inputs_) input.edit->disconnect(this);
}

void StockFormWindow::run() { runModally(); }

} // namespace bilvano
