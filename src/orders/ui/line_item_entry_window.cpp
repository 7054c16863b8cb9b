/*
 * Shows the lines of a LineItemEntry in a list with one edit row below it, and turns clicks, typed
 * text and commands into calls on that entry. The entry holds the data: showAll() and showRow()
 * refill the widgets from it after a command or selection. Typed text reaches it through
 * takeInput(), when a field is left or before a command works on the entry. showing_ is raised
 * while the code fills widgets itself, so that the handlers ignore the signals this causes. Edits,
 * selections and commands run inside guarded(), and failed() is checked before anything is
 * refilled.
 */
#include "orders/ui/line_item_entry_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/cp1252.h"
#include "base/number_format.h"
#include "core/menu_definitions.h"
#include "core/ui/checked_input.h"
#include "core/ui/command_menu_bar.h"
#include "core/ui/picture_button.h"
#include "core/ui/record_window_buttons.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

// The edit row on the grid: label, input and the characters it takes.
struct Place {
  // Serves as the widget's object name and as the key by which shownText() and takeInput() pick
  // the entry's field.
  const char* name;
  const char* label; // UTF-8
  int labelColumn, labelRow;
  int column, row;
  int characters;
};

constexpr int kListRow = 2;
constexpr int kListRows = 10;
// Row 14. The list ends at row 12, which holds the total placed by buildList(), and one row stays
// empty.
constexpr int kRowTop = kListRow + kListRows + 2;
constexpr int kGridColumns = 96; // wide enough for the description lines in the list
constexpr int kButtonRow = kRowTop + 9;

// The order here becomes the order of inputs_ and so the tab order. The article number has to stay
// first, because focus is sent to inputs_.front().
constexpr Place kPlaces[] = {
    {"NUMMER", "Artikelnummer", 2, kRowTop, 17, kRowTop, 12},
    {"BEZEICHNUNG1", "1.Bezeichnung", 2, kRowTop + 1, 17, kRowTop + 1, 30},
    {"BEZEICHNUNG2", "2.Bezeichnung", 2, kRowTop + 2, 17, kRowTop + 2, 30},
    {"BEZEICHNUNG3", "3.Bezeichnung", 2, kRowTop + 3, 17, kRowTop + 3, 30},
    {"BEZEICHNUNG4", "4.Bezeichnung", 2, kRowTop + 4, 17, kRowTop + 4, 30},
    {"ANZAHL", "Anzahl", 2, kRowTop + 6, 17, kRowTop + 6, 12},
    {"PREIS", "Preis", 36, kRowTop + 6, 44, kRowTop + 6, 12},
    {"RABATT", "Rabatt%", 62, kRowTop + 6, 72, kRowTop + 6, 6},
};

// The fields that are aligned right and, once taken, shown again in the entry's own format.
bool isAmount(std::string_view name) { return name == "ANZAHL" || name == "PREIS" || name == "RABATT"; }

} // namespace

LineItemEntryWindow::LineItemEntryWindow(LineItemEntry& entry, Desktop& desktop, const Pictures& pictures,
                                         LineItemEntryWindowHooks hooks, QWidget* parent)
    : CommandDialog(parent), entry_(entry), desktop_(desktop), hooks_(std::move(hooks)), grid_(font()) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  menu_ = new CommandMenuBar(lineItemMenuDefinition(), this);
  connect(menu_, &CommandMenuBar::commandChosen, this, [this](int number) { runCommand(number); });
  menu_->ungrey();

  auto* sheet = new QWidget(this);
  buildList(sheet);
  buildRow(sheet);
  buildButtons(sheet, pictures);
  sheet->setFixedSize(grid_.at(kGridColumns, 0).x() + 8, grid_.at(0, kButtonRow + 1).y() + 4);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menu_);
  layout->addWidget(sheet);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // showAll() fills the list, the total, the inputs and the line amount, so all the build steps
  // must have run before it.
  showAll();
  inputs_.front().edit->setFocus();
}

void LineItemEntryWindow::buildList(QWidget* sheet) {
  lines_ = new QTreeWidget(sheet);
  lines_->setObjectName(QStringLiteral("Posten"));
  lines_->setRootIsDecorated(false);
  lines_->setUniformRowHeights(true);
  lines_->setAllColumnsShowFocus(true);
  // Clicking a line leaves the keyboard focus in the edit row.
  lines_->setFocusPolicy(Qt::NoFocus);
  lines_->setHeaderLabels({QStringLiteral("POS"), toQString(entry_.articleColumnCaption()),
                           QStringLiteral("Bezeichnung"), QStringLiteral("Anzahl."), QStringLiteral("Preis....."),
                           QStringLiteral("Rabatt%"), QStringLiteral("Gesamtpreis")});
  const QRect area(grid_.at(2, kListRow), grid_.at(kGridColumns, kListRow + kListRows));
  lines_->setGeometry(area);
  // The fixed columns add up to 58 characters of the 94 grid columns the list spans, which leaves
  // about 36 for the description. The 0 marks that column, and its index 2 is repeated below where
  // the rest is assigned.
  const int widths[] = {5, 13, 0, 9, 11, 8, 12}; // in characters; the description takes the rest
  int fixed = 0;
  for (int column = 0; column < 7; ++column) {
    if (widths[column] == 0) continue;
    lines_->setColumnWidth(column, widths[column] * grid_.columnWidth());
    fixed += widths[column] * grid_.columnWidth();
  }
  lines_->setColumnWidth(2, area.width() - fixed - 6);
  for (int column : {0, 3, 4, 5, 6}) lines_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  connect(lines_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (showing_) return;
    const auto index = static_cast<std::size_t>(lines_->indexOfTopLevelItem(item));
    guarded([&] { entry_.select(index); });
    // After a failure the widgets keep what they show instead of being refilled from the entry.
    if (!failed()) showAll();
  });

  total_ = new QLabel(sheet);
  total_->setObjectName(QStringLiteral("G-Preis"));
  QFont bold = total_->font();
  bold.setBold(true);
  total_->setFont(bold);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  total_->setGeometry(grid_.cells(kGridColumns - 30, kListRow + kListRows, 30));
}

void LineItemEntryWindow::buildRow(QWidget* sheet) {
  for (const Place& place : kPlaces) {
    auto* edit = new QLineEdit(sheet);
    edit->setObjectName(QString::fromLatin1(place.name));
    edit->setMaxLength(place.characters);
    const QRect area = grid_.input(place.column, place.row, place.characters);
    edit->setGeometry(area);
    if (isAmount(place.name)) edit->setAlignment(Qt::AlignRight);
    moveOnWithEnter(edit);
    // The handler keeps an index, not a reference, because inputs_ still grows and may move its
    // elements. inputs_.size() is the index this field gets from the push_back below, so exactly
    // one push_back must follow each connect.
    connect(edit, &QLineEdit::editingFinished, this, [this, index = inputs_.size()] {
      if (!showing_ && !closing()) takeInput(inputs_[index]);
    });
    auto* label = new QLabel(QString::fromUtf8(place.label), sheet);
    // Centres the label on the height of its input.
    label->move(grid_.at(place.labelColumn, place.labelRow) + QPoint(0, (area.height() - label->sizeHint().height()) / 2));
    label->setBuddy(edit);
    inputs_.push_back({place.name, cp1252(place.label), edit});
  }
  for (std::size_t i = 1; i < inputs_.size(); ++i) setTabOrder(inputs_[i - 1].edit, inputs_[i].edit);

  auto* caption = new QLabel(QStringLiteral("Gesamtpreis"), sheet);
  caption->move(grid_.at(62, kRowTop + 7) + QPoint(0, 3));
  lineAmount_ = new QLabel(sheet);
  lineAmount_->setObjectName(QStringLiteral("Gesamtpreis"));
  lineAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lineAmount_->setGeometry(grid_.input(72, kRowTop + 7, 6));
}

void LineItemEntryWindow::buildButtons(QWidget* sheet, const Pictures& pictures) {
  // Buttons and menu send their command numbers to the same runCommand(), so both follow the same
  // rules about taking inputs first.
  buttons_ = std::make_unique<RecordWindowButtons>(sheet, grid_, [this](int number) { runCommand(number); });
  const RecordWindowButtons::Picture pictureButtons[] = {
      {"Such", "Artikelsuche", lineitems::ArticleSearch},
      {"Artli", "Artikelliste", ArticleList},
      {"Leer", "Säubern", lineitems::Clear},
      {"Kopie", "Kopieren", lineitems::Copy},
      {"Papie", "Löschen", lineitems::Delete},
  };
  buttons_->addPictures(pictureButtons, pictures);
  const RecordWindowButtons::Step navigation[] = {{"|<<", lineitems::First}, {"<", lineitems::Previous},
                                                  {">", lineitems::Next},    {">>|", lineitems::Last},
                                                  {"?", lineitems::Help}};
  buttons_->addNavigation(navigation, kGridColumns - 21);
  buttons_->addToRow(QStringLiteral("Artikel&suche"), kButtonRow, lineitems::ArticleSearch);
  buttons_->addToRow(QStringLiteral("Ü&bernehmen"), kButtonRow, lineitems::Take);
  buttons_->addToRow(QStringLiteral("&Zurück"), kButtonRow, lineitems::Back);
}

QLineEdit* LineItemEntryWindow::input(const char* name) const {
  for (const Input& in : inputs_)
    if (std::string_view(in.name) == name) return in.edit;
  return nullptr;
}

QPushButton* LineItemEntryWindow::button(const QString& text) const { return buttons_->find(text); }

// Any name not tested above counts as a description and must end in its digit: "BEZEICHNUNG3"
// gives index 2.
std::string LineItemEntryWindow::shownText(std::string_view name) const {
  if (name == "NUMMER") return entry_.articleNumber();
  if (name == "ANZAHL") return entry_.quantityText();
  if (name == "PREIS") return entry_.priceText();
  if (name == "RABATT") return entry_.discountText();
  return entry_.description(name.back() - '1');
}

// Returns false when the text could not be stored, and the caller must then not go on. The field
// stays marked as modified in that case, so the next attempt tries it again.
bool LineItemEntryWindow::takeInput(Input& input) {
  // Only typing sets this mark; setText() clears it. Text the window filled in itself is therefore
  // not sent back to the entry.
  if (!input.edit->isModified()) return true;
  const auto text = storableInput(*input.edit, desktop_, input.label);
  if (!text) return false;
  const std::string_view name = input.name;
  // Stays true for the article number and the descriptions, whose setters report no refusal here.
  bool taken = true;
  guarded([&] {
    if (name == "NUMMER") entry_.setArticleNumber(*text);
    else if (name == "ANZAHL") taken = entry_.setQuantity(*text);
    else if (name == "PREIS") taken = entry_.setPriceText(*text);
    else if (name == "RABATT") taken = entry_.setDiscount(*text);
    else entry_.setDescription(name.back() - '1', *text);
  });
  if (failed()) return false;
  if (!taken) {
    // Refused (the user was told why): what was typed stays, marked, to be corrected.
    input.edit->setFocus();
    input.edit->selectAll();
    return false;
  }
  input.edit->setModified(false);
  // The entry may show an amount differently from how it was typed, so its own text replaces the
  // input, and the line amount that depends on it is renewed.
  if (isAmount(name)) {
    showing_ = true;
    input.edit->setText(toQString(shownText(name)));
    input.edit->setModified(false);
    lineAmount_->setText(toQString(entry_.lineAmountText()));
    showing_ = false;
  }
  return true;
}

// Stops at the first field that is not taken, so the focus stays there and later fields remain
// modified.
bool LineItemEntryWindow::takeInputs() {
  for (Input& input : inputs_)
    if (!takeInput(input)) return false;
  return true;
}

void LineItemEntryWindow::showRow() {
  showing_ = true;
  for (Input& input : inputs_) {
    input.edit->setText(toQString(shownText(input.name)));
    input.edit->setModified(false);
    // Long text shows its beginning instead of its end.
    input.edit->setCursorPosition(0);
  }
  lineAmount_->setText(toQString(entry_.lineAmountText()));
  showing_ = false;
}

void LineItemEntryWindow::showAll() {
  showing_ = true;
  lines_->clear();
  for (const EntryLine& line : entry_.lines()) {
    auto* item = new QTreeWidgetItem(lines_, {toQString(line.number), toQString(line.article),
                                              toQString(line.description), toQString(line.quantity),
                                              toQString(line.price), toQString(line.discount), toQString(line.total)});
    for (int column : {0, 3, 4, 5, 6}) item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
  // List items are added in the order of entry_.lines(), so the current line's index is also the
  // item's index. Without a current line nothing is selected and the list scrolls to its last
  // line.
  if (const auto current = entry_.currentLine()) {
    QTreeWidgetItem* item = lines_->topLevelItem(static_cast<int>(*current));
    lines_->setCurrentItem(item);
    lines_->scrollToItem(item);
  } else {
    lines_->clearSelection();
    lines_->setCurrentItem(nullptr);
    if (lines_->topLevelItemCount() > 0) lines_->scrollToItem(lines_->topLevelItem(lines_->topLevelItemCount() - 1));
  }
  total_->setText(QStringLiteral("G-Preis=  ") + toQString(formatAmount(entry_.runningTotal(), 2)));
  setWindowTitle(toQString(entry_.title()));
  // showing_ is a plain flag, not a counter, and showRow() clears it at its end. Called any
  // earlier, it would end the protection while the list is still being filled.
  showing_ = false;
  showRow();
}

void LineItemEntryWindow::runCommand(int number) {
  switch (number) {
  // Back and the two help commands return before takeInputs(), so a field with refused text does
  // not block them here.
  case lineitems::Back: done(QDialog::Accepted); return;
  case lineitems::Help:
    // The topic with an umlaut is converted to Windows-1252; the other is plain ASCII and needs no
    // conversion.
    if (hooks_.showHelp) hooks_.showHelp(entry_.isPartsList() ? cp1252("Stückliste") : "Posteneingabe");
    return;
  case lineitems::HelpOnHelp:
    if (hooks_.helpOnHelp) hooks_.helpOnHelp();
    return;
  default: break;
  }
  // The commands below work on the entry, not on the widgets, so pending text has to be stored
  // first. Otherwise Take would miss the field still being typed in, and showAll() would overwrite
  // it.
  if (!takeInputs()) return;
  guarded([&] {
    switch (number) {
    case lineitems::ArticleSearch: entry_.searchArticle(); break;
    case ArticleList: entry_.listArticles(); break;
    case lineitems::Next: entry_.next(); break;
    case lineitems::Previous: entry_.previous(); break;
    case lineitems::First: entry_.first(); break;
    case lineitems::Last: entry_.last(); break;
    case lineitems::Take:
      // Once a line is taken, typing goes on at the article number; if it is not taken, the focus
      // stays where it was.
      if (entry_.take()) inputs_.front().edit->setFocus();
      break;
    case lineitems::Copy: entry_.copyLine(); break;
    case lineitems::Clear: entry_.clearRow(); break;
    case lineitems::Delete: entry_.deleteLine(); break;
    default: break;
    }
  });
  if (!failed()) showAll();
}

// Qt deletes the child widgets in the base class destructor, after inputs_ and the other members
// are gone. An edit losing its focus then could still emit editingFinished, so its connections to
// this window are cut first.
LineItemEntryWindow::~LineItemEntryWindow() {
  beginClosing();
  for (const Input& input : inputs_) input.edit->disconnect(this);
}

void LineItemEntryWindow::run() {
  runModally();
  // Reached once the modal run has returned, whichever way the window was closed; an exception
  // from runModally() skips it.
  entry_.leave();
}

} // namespace bilvano
