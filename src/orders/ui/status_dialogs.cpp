/*
 * Builds and runs two modal windows over logic objects that hold the real state. Each constructor
 * reads its starting values from its object; the buttons then change the object and show its
 * answer, or on confirmation check what was typed and hand it over. booked_ and stored_ take the
 * logic's result: only true leads to accept(), and run() returns the same flag. The free functions
 * at the end open the logic object first and build a window only when there is one.
 */
#include "orders/ui/status_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/cp1252.h"
#include "core/ui/checked_input.h"
#include "platform/qt/qt_text.h"

namespace bilvano {
namespace {

QPushButton* addButton(QBoxLayout* row, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  // QDialog makes its push buttons auto-default, so a focused one would answer Enter; switching
  // that off leaves Enter to the button marked with setDefault(true).
  button->setAutoDefault(false);
  button->setMinimumWidth(110);
  row->addWidget(button);
  return button;
}

// Compares the whole text, ampersand included, so "&Hilfe" matches and "Hilfe" does not. The
// search also reaches nested widgets, such as "&Heute" inside the group box, and gives null when
// nothing fits.
QPushButton* findButton(const QWidget& dialog, const QString& caption) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == caption) return button;
  return nullptr;
}

// Ten characters of a date, or an amount, in the dialog's font.
int fieldWidth(const QWidget& widget, int characters) {
  // The digit 0 is the measure, plus 16 pixels of room: at 8 pixels a digit, 12 characters give 8
  // * 12 + 16 = 112.
  return widget.fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 16;
}

void setUp(CommandDialog& dialog, const char* title) {
  dialog.setWindowTitle(QString::fromUtf8(title));
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog.setModal(true);
}

} // namespace

BookingDialog::BookingDialog(OrderBooking& booking, Desktop& desktop, ShowHelp showHelp, QWidget* parent)
    : CommandDialog(parent), booking_(booking), desktop_(desktop), showHelp_(std::move(showHelp)) {
  setUp(*this, "Auftrag buchen");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(12);

  auto* frame = new QGroupBox(QStringLiteral("Buchungsdaten"), this);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(14, 12, 14, 12);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(8);
  const QString currency = toQString(booking.currency());

  grid->addWidget(new QLabel(QStringLiteral("Rechnungsbetrag:"), frame), 0, 0);
  invoiceAmount_ = new QLabel(toQString(booking.invoiceAmount()), frame);
  invoiceAmount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = invoiceAmount_->font();
  bold.setBold(true);
  invoiceAmount_->setFont(bold);
  grid->addWidget(invoiceAmount_, 0, 1);
  grid->addWidget(new QLabel(currency, frame), 0, 2);

  auto* paidLabel = new QLabel(QStringLiteral("&gezahlter Betrag:"), frame);
  grid->addWidget(paidLabel, 1, 0);
  paid_ = new QLineEdit(toQString(booking.paid()), frame);
  paid_->setObjectName(QStringLiteral("gezahlt"));
  paid_->setAlignment(Qt::AlignRight);
  paid_->setMaxLength(15);
  paid_->setFixedWidth(fieldWidth(*this, 12));
  paidLabel->setBuddy(paid_);
  grid->addWidget(paid_, 1, 1);
  grid->addWidget(new QLabel(currency, frame), 1, 2);

  auto* dateLabel = new QLabel(QStringLiteral("Buchungs&datum:"), frame);
  grid->addWidget(dateLabel, 2, 0);
  date_ = new QLineEdit(toQString(booking.bookingDate()), frame);
  date_->setObjectName(QStringLiteral("Buchungsdatum"));
  date_->setMaxLength(10);
  date_->setFixedWidth(fieldWidth(*this, 12));
  dateLabel->setBuddy(date_);
  grid->addWidget(date_, 2, 1);
  auto* today = new QPushButton(QStringLiteral("&Heute"), frame);
  today->setAutoDefault(false);
  grid->addWidget(today, 2, 2);

  grid->addWidget(new QLabel(QStringLiteral("letztes Bearbeitungsdatum"), frame), 3, 0, Qt::AlignBottom);
  const std::string last = booking.lastProcessingDate();
  auto* lastDate = new QPushButton(last.empty() ? QStringLiteral("--.--.----") : toQString(last), frame);
  lastDate->setObjectName(QStringLiteral("letztesBearbeitungsdatum"));
  lastDate->setAutoDefault(false);
  // Without an earlier date the button shows only the placeholder and stays disabled, so no click
  // can ask booking_ for a date it does not have.
  lastDate->setEnabled(!last.empty());
  lastDate->setToolTip(QStringLiteral("als Buchungsdatum übernehmen"));
  grid->addWidget(lastDate, 3, 1);
  grid->setColumnStretch(3, 1);
  layout->addWidget(frame);

  auto* row = new QHBoxLayout;
  QPushButton* bookButton =
      addButton(row, booking.mode() == BookingMode::Book ? "&Buchen" : "&Zurückbuchen", this);
  QPushButton* help = addButton(row, "&Hilfe", this);
  QPushButton* cancel = addButton(row, "&Abbruch", this);
  layout->addLayout(row);
  // Ties the window to its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(today, &QPushButton::clicked, this, [this] {
    // The day is read back from booking_ after the call, so the field shows what the logic holds;
    // an amount already typed is not touched.
    booking_.takeToday();
    date_->setText(toQString(booking_.bookingDate()));
  });
  connect(lastDate, &QPushButton::clicked, this, [this] {
    booking_.takeLastProcessingDate();
    date_->setText(toQString(booking_.bookingDate()));
  });
  connect(bookButton, &QPushButton::clicked, this, [this] { book(); });
  connect(help, &QPushButton::clicked, this, [this] {
    // showHelp_ may be empty, and calling an empty std::function throws std::bad_function_call.
    if (showHelp_) showHelp_(cp1252(booking_.helpTopic()));
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  bookButton->setDefault(true);
  paid_->setFocus();
  paid_->selectAll();
}

QPushButton* BookingDialog::button(const QString& caption) const { return findButton(*this, caption); }

void BookingDialog::book() {
  // Both fields are checked before either reaches booking_, so a refused date leaves the amount
  // held there unchanged as well. A refusal returns early and does not close the window.
  const auto paid = storableInput(*paid_, desktop_, cp1252("gezahlter Betrag"));
  if (!paid) return;
  const auto date = storableInput(*date_, desktop_, "Buchungsdatum");
  if (!date) return;
  booking_.setPaid(*paid);
  booking_.setBookingDate(*date);
  // The assignment happens only when book() returns, so an exception leaves booked_ false and
  // accept() is not called.
  guarded([&] { booked_ = booking_.book(); });
  if (booked_) accept();
}

bool BookingDialog::run() {
  runModally();
  // Cancelling does not touch booked_, which starts as false, so the caller then gets false.
  return booked_;
}

StatusEditorDialog::StatusEditorDialog(StatusEditor& editor, Desktop& desktop, ShowHelp showHelp, QWidget* parent)
    : CommandDialog(parent), editor_(editor), desktop_(desktop), showHelp_(std::move(showHelp)) {
  setUp(*this, "Auftrag-Status bearbeiten (ACHTUNG: nur für Profi's)");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 14);
  layout->setSpacing(12);

  auto* frame = new QGroupBox(QStringLiteral("interner Bearbeitungsstand"), this);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(14, 12, 14, 12);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(6);
  // Two columns: the invoice and its dunning levels, then the other documents.
  const auto statusBoxList = statusCheckBoxes();
  // Rounds up so that the first column takes the odd box: 9 entries give 5 rows, and index 5 lands
  // at row 0, column 1.
  const int rows = static_cast<int>(statusBoxList.size() + 1) / 2;
  int index = 0;
  for (const StatusCheckBox& status : statusBoxList) {
    auto* box = new QCheckBox(QString::fromUtf8(status.caption), frame);
    box->setObjectName(QStringLiteral("Status%1").arg(status.bit));
    grid->addWidget(box, index % rows, index / rows);
    // The bit is copied because the handler outlives the loop. clicked is emitted for a user's
    // click but not by setChecked(), so the refresh in showBoxes() cannot call back into this
    // handler.
    connect(box, &QCheckBox::clicked, this, [this, bit = status.bit](bool checked) {
      editor_.setChecked(bit, checked);
      showBoxes();
    });
    boxes_[status.bit] = box;
    ++index;
  }
  layout->addWidget(frame);

  auto* dateRow = new QHBoxLayout;
  auto* dateLabel = new QLabel(QStringLiteral("letztes &Bearbeitungsdatum"), this);
  dateRow->addWidget(dateLabel);
  date_ = new QLineEdit(toQString(editor.date()), this);
  date_->setObjectName(QStringLiteral("Bearbeitungsdatum"));
  date_->setMaxLength(10);
  date_->setFixedWidth(fieldWidth(*this, 12));
  dateLabel->setBuddy(date_);
  dateRow->addWidget(date_);
  auto* today = new QPushButton(toQString(editor.todayCaption()), this);
  today->setObjectName(QStringLiteral("heute"));
  today->setAutoDefault(false);
  today->setToolTip(QStringLiteral("das heutige Datum übernehmen"));
  dateRow->addWidget(today);
  dateRow->addStretch(1);
  layout->addLayout(dateRow);

  auto* row = new QHBoxLayout;
  QPushButton* okButton = addButton(row, "&OK", this);
  QPushButton* help = addButton(row, "&Hilfe", this);
  QPushButton* cancel = addButton(row, "A&bbruch", this);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(today, &QPushButton::clicked, this, [this] {
    editor_.takeToday();
    date_->setText(toQString(editor_.date()));
  });
  connect(okButton, &QPushButton::clicked, this, [this] { ok(); });
  connect(help, &QPushButton::clicked, this, [this] {
    if (showHelp_) showHelp_("Status bearbeiten");
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  okButton->setDefault(true);
  // New check boxes start unchecked; this call brings them to the editor's state and has to wait
  // until boxes_ is filled.
  showBoxes();
}

QPushButton* StatusEditorDialog::button(const QString& caption) const { return findButton(*this, caption); }

// Sets every box from the editor, not just the clicked one, so the window follows the editor even
// where its state differs from what the click alone would show.
void StatusEditorDialog::showBoxes() {
  for (const auto& [bit, box] : boxes_) box->setChecked(editor_.isChecked(bit));
}

// Only the date is collected here, since each click on a box has already gone to editor_. A
// refused date returns before setDate(), and nothing is stored.
void StatusEditorDialog::ok() {
  const auto date = storableInput(*date_, desktop_, "letztes Bearbeitungsdatum");
  if (!date) return;
  editor_.setDate(*date);
  guarded([&] { stored_ = editor_.ok(); });
  if (stored_) accept();
}

bool StatusEditorDialog::run() {
  runModally();
  return stored_;
}

void runBookingDialog(BookingServices services, BookingMode mode, std::int64_t n, const ShowHelp& showHelp,
                      QWidget* parent) {
  auto booking = OrderBooking::open(services, mode, n);
  if (!booking) return; // message 43
  // The window keeps a reference to *booking, which is declared first and therefore destroyed
  // after it.
  BookingDialog dialog(*booking, services.desktop, showHelp, parent);
  dialog.run();
}

void runStatusEditorDialog(StatusEditorServices services, std::int64_t n, const ShowHelp& showHelp, QWidget* parent) {
  auto editor = StatusEditor::open(services, n);
  if (!editor) return;
  StatusEditorDialog dialog(*editor, services.desktop, showHelp, parent);
  dialog.run();
}

} // namespace bilvano
