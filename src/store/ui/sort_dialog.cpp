/*
 * Asks for a sort key, a direction and a kind of comparison and turns the answers into a
 * SortRequest, without sorting anything itself. runSortDialog picks the constant text set for the
 * kind, builds a SortDialog from it and runs it once. The constructor creates three groups of
 * radio buttons whose ids are the positions of their captions, and run() reads these ids back
 * after the dialog has closed. The captions and the list behind keyFields must therefore stay in
 * the same order.
 */
#include "store/ui/sort_dialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

#include "orders/order_file_runs.h"
#include "platform/qt/modal_dialog.h"

namespace bilvano {
namespace {

// What tells the two dialogs apart. The key captions are in the order of the dialog's
// key list, so the n-th button sorts by the n-th key field.
struct SortDialogText {
  // Title and captions are UTF-8 and converted for display; helpTopic goes to the help hook
  // unconverted, which works because the topics below are plain ASCII.
  const char* title;
  std::array<const char*, 12> keyCaptions;
  // Held as a function and called in run(), so that initializing these constants does not touch
  // the key lists.
  const std::vector<std::string>& (*keyFields)();
  const char* up;
  const char* down;
  const char* helpTopic;
};

const SortDialogText kCustomerText{
    "Datenbank sortieren",
    {"Kunden&nummer", "&Kennung", "&Anrede", "&Firma", "Na&me", "&Vorname", "&Straße", "&Plz", "&Ort",
     "&Telefon", "Telefa&x", "Konta&kt"},
    customerSortKeys,
    "aufw&ärts",
    "ab&wärts",
    "Kunden sortieren",
};

// The article dialog has always spelt its directions this way.
const SortDialogText kArticleText{
    "Artikeldatenbank sortieren",
    {"Artikel&nummer", "&Warengruppe", "&1. Bezeichnung", "&2. Bezeichnung", "&3. Bezeichnung",
     "&4. Bezeichnung", "&Einheit", "&Umsatzst.", "&EK", "&VK 1", "V&K 2", "VK 3"},
    articleSortKeys,
    "aufw&ärtz",
    "ab&wärtz",
    "Artikel sortieren",
};

const SortDialogText kOrderText{
    "Auftragsdatenbank sortieren",
    {"Auftrags&nummer", "&Status", "&Bestellart", "&Lieferart", "Bestelldat&um", "Au&ftragsdatum", "&offen",
     "&beglichen", "&1. Bemerkung", "&2. Bemerkung", "&3. Bemerkung", "&4. Bemerkung"},
    orderSortKeys,
    "aufw&ärtz",
    "ab&wärtz",
    "Auftragsortierung",
};

// Copies members of kOrderText and so has to stay below it: the constants are initialized from top
// to bottom.
const SortDialogText kOtherOrderText{
    kOrderText.title, kOrderText.keyCaptions, orderSortKeys, kOrderText.up, kOrderText.down, "Bestellungen sortieren",
};

const SortDialogText& textOf(SortDialogKind kind) {
  switch (kind) {
  case SortDialogKind::Customers: return kCustomerText;
  case SortDialogKind::Articles: return kArticleText;
  case SortDialogKind::Orders: return kOrderText;
  case SortDialogKind::OtherOrders: return kOtherOrderText;
  }
  // Reached by a value outside the enumeration; a new kind without its own case would show the
  // customer texts.
  return kCustomerText;
}

// The key buttons stand in two columns, read top to bottom.
constexpr int kKeyRows = 6;

class SortDialog : public QDialog {
public:
  SortDialog(const SortDialogText& text, const SortDialogHooks& hooks, QWidget* parent);

  std::optional<SortRequest> run();

private:
  int columns(int n) const { return QFontMetrics(font()).averageCharWidth() * n; }
  // A group box of radio buttons, the first one checked; their ids count from 0.
  QGroupBox* choiceBox(const char* title, const std::vector<const char*>& captions, int rows,
                       QButtonGroup*& group);
  QPushButton* button(const char* caption);

  // A reference, so the text set must outlive the dialog; the constants above last as long as the
  // program.
  const SortDialogText& text_;
  QButtonGroup* keys_ = nullptr;
  QButtonGroup* direction_ = nullptr;
  QButtonGroup* comparison_ = nullptr;
};

SortDialog::SortDialog(const SortDialogText& text, const SortDialogHooks& hooks, QWidget* parent)
    : QDialog(parent), text_(text) {
  setWindowTitle(QString::fromUtf8(text.title));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);

  const std::vector<const char*> keyCaptions(text.keyCaptions.begin(), text.keyCaptions.end());
  QGroupBox* keyBox = choiceBox("nach was soll ich sortieren ?", keyCaptions, kKeyRows, keys_);
  QGroupBox* directionBox = choiceBox("Richtung", {text.up, text.down}, 2, direction_);
  QGroupBox* comparisonBox = choiceBox("Art", {"na&ch Buchstaben", "nach &Zahlen"}, 2, comparison_);

  auto* sideColumn = new QVBoxLayout;
  sideColumn->addWidget(directionBox);
  sideColumn->addWidget(comparisonBox);
  sideColumn->addStretch(1);
  auto* choices = new QHBoxLayout;
  choices->setSpacing(columns(2));
  choices->addWidget(keyBox);
  choices->addLayout(sideColumn);

  QPushButton* sortButton = button("&Sortieren");
  QPushButton* helpButton = button("&Hilfe");
  QPushButton* cancelButton = button("&Abbruch");
  sortButton->setDefault(true);
  connect(sortButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The handler keeps its own copy of the hooks. Without showHelp the button does nothing, and in
  // both cases the dialog stays open.
  connect(helpButton, &QPushButton::clicked, this, [hooks, topic = text.helpTopic] {
    if (hooks.showHelp) hooks.showHelp(topic);
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {sortButton, helpButton, cancelButton}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  const int lineHeight = QFontMetrics(font()).height();
  layout->setContentsMargins(columns(2), lineHeight, columns(2), lineHeight);
  layout->setSpacing(lineHeight);
  layout->addLayout(choices);
  layout->addLayout(buttons);

  sortButton->setFocus();
}

QGroupBox* SortDialog::choiceBox(const char* title, const std::vector<const char*>& captions, int rows,
                                 QButtonGroup*& group) {
  auto* box = new QGroupBox(QString::fromUtf8(title), this);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(columns(3));
  // Owned by the box, which belongs to the dialog, so the pointer handed back through the
  // parameter is valid as long as the dialog lives.
  group = new QButtonGroup(box);
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(captions[static_cast<std::size_t>(i)]), box);
    // One button starts checked and the group is exclusive, so checkedId() gives a caption
    // position and not -1.
    radio->setChecked(i == 0);
    group->addButton(radio, i);
    // Fills one column before starting the next: with 6 rows, i = 7 lands in row 1 of column 1,
    // both counted from 0.
    grid->addWidget(radio, i % rows, i / rows);
  }
  return box;
}

QPushButton* SortDialog::button(const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), this);
  b->setMinimumWidth(columns(12));
  return b;
}

std::optional<SortRequest> SortDialog::run() {
  if (!execUntilClosed(*this) || result() != QDialog::Accepted) return std::nullopt;
  SortRequest request;
  // The checked id indexes the key list: id 3 of the customer dialog is "&Firma" and takes the
  // fourth key field. at() throws if the list is shorter than the captions, where [] would read
  // past its end.
  request.keyField = text_.keyFields().at(static_cast<std::size_t>(keys_->checkedId()));
  // Id 1 is the second caption of its box: text.down here, "nach &Zahlen" in the next line.
  request.descending = direction_->checkedId() == 1;
  request.byNumbers = comparison_->checkedId() == 1;
  return request;
}

} // namespace

std::optional<SortRequest> runSortDialog(SortDialogKind kind, const SortDialogHooks& hooks, QWidget* parent) {
  SortDialog dialog(textOf(kind), hooks, parent);
  return dialog.run();
}

} // namespace bilvano
