/*
 * Builds the windows of backup and data maintenance and runs each modally. The settings dialog
 * lays out the inputs of a BackupSettingsEditor and carries its switch, which is not one of those
 * inputs, through two hooks. The deletion dialog turns three ticks into a choice for deleteData
 * and keeps the outcome for run to return. The volumes window stores no figures: its constructor
 * and each paint read the sizes again, and either may widen it.
 */
#include "backup/ui/backup_windows.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>

#include "backup/backup_settings_editor.h"
#include "backup/data_volumes.h"
#include "config/ui/settings_dialog_window.h"
#include "core/application.h"
#include "platform/qt/qt_text.h"

namespace bilvano {

void runBackupSettingsDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks) {
  // The window works on the editor, so the editor is declared first and destroyed last.
  BackupSettingsEditor editor(application.settingsServices());
  SettingsDialogWindow window(editor, application.desktop(), hooks, parent);

  // The intervals with their long questions, a gap, then the directory; the switch below.
  auto* body = new QVBoxLayout;
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(window.columns(2));
  grid->setVerticalSpacing(QFontMetrics(window.font()).height());
  // Inputs 0 to 2 are the intervals and 3 is the directory, in the order in which the editor's
  // constructor adds them. A change of that order must be followed here.
  for (int row = 0; row < 3; ++row) {
    grid->addWidget(window.label(static_cast<std::size_t>(row)), row, 0);
    grid->addWidget(window.lineEdit(static_cast<std::size_t>(row)), row, 1, Qt::AlignLeft);
  }
  // Grid row 3 holds no widget; its minimum height alone makes the gap before the directory.
  grid->setRowMinimumHeight(3, QFontMetrics(window.font()).height() * 2);
  auto* directory = new QHBoxLayout;
  directory->setSpacing(window.columns(2));
  directory->addWidget(window.label(3));
  directory->addWidget(window.lineEdit(3));
  directory->addStretch(1);
  body->addLayout(grid);
  body->addSpacing(QFontMetrics(window.font()).height());
  body->addLayout(directory);

  auto* automatic = new QCheckBox(QStringLiteral("automatische Sicherung ein"), &window);
  automatic->setObjectName(QStringLiteral("backup.auto"));
  body->addSpacing(QFontMetrics(window.font()).height() / 2);
  body->addWidget(automatic, 0, Qt::AlignLeft);
  for (std::size_t i = 0; i < 4; ++i) moveOnWithEnter(window.lineEdit(i));

  // These two carry the switch between editor and check box. They capture locals by reference,
  // which holds because the dialog has ended before this function returns.
  window.showExtras = [&] { automatic->setChecked(editor.automatic()); };
  window.readExtras = [&] { editor.setAutomatic(automatic->isChecked()); };
  // Called once by hand so that the check box starts with the editor's value.
  window.showExtras();
  window.finish(body);
  // One character in and two and a half lines down from the parent's corner. Multiplying before
  // dividing keeps the half line: a height of 16 gives 40 pixels. Without a parent the position is
  // left as it is.
  window.move(parent ? parent->mapToGlobal(QPoint(window.columns(1), QFontMetrics(window.font()).height() * 5 / 2))
                     : window.pos());
  window.run();
}

// ---------------------------------------------------------------------------------------
// "Datenlöschen"

namespace {

// The parent owns the new widget, so callers keep a plain pointer and never delete it.
QCheckBox* box(QWidget* parent, const char* captionUtf8, const char* name, QRect place) {
  auto* check = new QCheckBox(QString::fromUtf8(captionUtf8), parent);
  check->setObjectName(QString::fromLatin1(name));
  check->setGeometry(place);
  return check;
}

QPushButton* button(QWidget* parent, const char* captionUtf8, const char* name, QRect place) {
  auto* push = new QPushButton(QString::fromUtf8(captionUtf8), parent);
  push->setObjectName(QString::fromLatin1(name));
  push->setGeometry(place);
  // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
  // one of them, the deletion included.
  push->setAutoDefault(false);
  return push;
}

} // namespace

DataDeletionDialog::DataDeletionDialog(RecordStore& records, Desktop& desktop,
                                       std::function<void(const std::string&)> showHelp, QWidget* parent)
    : CommandDialog(parent), records_(records), desktop_(desktop), showHelp_(std::move(showHelp)) {
  setWindowTitle(QStringLiteral("Datenlöschen"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  // The places below are fixed pixels and do not follow the font, so face and size are set here;
  // the hint asks for another sans serif where Arial is not installed.
  QFont arial(QStringLiteral("Arial"), 10);
  arial.setStyleHint(QFont::SansSerif);
  setFont(arial);

  auto* frame = new QGroupBox(this);
  // The check boxes are siblings of the frame, not its children: their places count from the
  // dialog's corner, and being created later they lie above it.
  frame->setGeometry(50, 25, 170, 115);
  customers_ = box(this, "&Kunden", "customers", {70, 40, 130, 25});
  articles_ = box(this, "&Artikel", "articles", {70, 70, 130, 25});
  orders_ = box(this, "Auf&träge", "orders", {70, 100, 130, 25});
  QPushButton* help = button(this, "&Hilfe", "help", {50, 150, 170, 25});
  QPushButton* remove = button(this, "&Löschen", "delete", {10, 205, 100, 40});
  QPushButton* cancel = button(this, "&Abbruch", "cancel", {155, 205, 100, 40});
  setFixedSize(265, 255);

  connect(help, &QPushButton::clicked, this, [this] {
    // The handler may be empty, and calling an empty std::function throws.
    if (showHelp_) showHelp_("Neu");
  });
  connect(remove, &QPushButton::clicked, this, [this] { deleteChecked(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // The focus starts on the button that deletes nothing.
  cancel->setFocus();
}

DataDeletionResult DataDeletionDialog::run() {
  runModally();
  // After "&Abbruch" this is still the default result: no names, not stopped.
  return result_;
}

void DataDeletionDialog::deleteChecked() {
  // Filled by position in the order the struct declares: customers, articles, orders. deleteData
  // works in another order, and a swap here would delete the wrong group.
  const DataDeletionChoice choice{customers_->isChecked(), articles_->isChecked(), orders_->isChecked()};
  // Whatever was answered, the dialog ends afterwards.
  if (guarded([&] { result_ = deleteData(records_, desktop_, choice); })) accept();
}

// ---------------------------------------------------------------------------------------
// "Folgende Datenmengen existieren"

namespace {

// The sizes start at column 30 and get 12 characters, which makes 42; the window keeps this width
// until a long count pushes the sizes to the right.
constexpr int kWidthInCharacters = 42;
constexpr int kHeightInLines = 24;

} // namespace

DataVolumesWindow::DataVolumesWindow(std::string programDirectory, QWidget* parent)
    : CommandDialog(parent), programDirectory_(std::move(programDirectory)) {
  setWindowTitle(QStringLiteral("Folgende Datenmengen existieren"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  const QFontMetrics metrics(font());
  const int column = metrics.averageCharWidth();
  const int line = metrics.height();
  setFixedSize(kWidthInCharacters * column, kHeightInLines * line);
  ok_ = new QPushButton(QStringLiteral(" &OK "), this);
  ok_->setObjectName(QStringLiteral("ok"));
  ok_->setGeometry(width() / 2 - 5 * column, height() - 3 * line, 10 * column, 2 * line);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
  ok_->setFocus();
  try {
    // Measured before the window is shown, so that the first paint normally finds it wide enough.
    widen(sizeColumnFor(dataVolumes(programDirectory_)));
  } catch (...) {
    failAfterwards(std::current_exception()); // the first paint meets it again
  }
}

// Returns a pixel position. Counts are drawn from column 20, so starting from 22 leaves two
// columns free behind the longest one. With 8-pixel columns a count 100 pixels wide gives 176 +
// 100 = 276, more than the usual 240, so the sizes move to 276.
int DataVolumesWindow::sizeColumnFor(const std::vector<DataVolume>& volumes) const {
  // The sizes stand at column 30; a long fractional count ("2.02777777777778") pushes
  // them to the right rather than run into them.
  const QFontMetrics metrics(font());
  const int column = metrics.averageCharWidth();
  int sizeColumn = 30 * column;
  for (const auto& volume : volumes)
    sizeColumn =
        std::max(sizeColumn, 22 * column + metrics.horizontalAdvance(QString::fromStdString(volume.count)));
  return sizeColumn;
}

// The window only grows. With 8-pixel columns it starts 336 wide; sizes at 276 want 276 + 96 =
// 372, so it is widened and the button centred again. Called again with the same figures it
// returns false, which lets the next paint go on to draw.
bool DataVolumesWindow::widen(int sizeColumn) {
  const int column = QFontMetrics(font()).averageCharWidth();
  const int wanted = sizeColumn + 12 * column;
  if (wanted <= width()) return false;
  setFixedWidth(wanted);
  ok_->move(width() / 2 - 5 * column, ok_->y());
  update();
  return true;
}

void DataVolumesWindow::run() {
  // Centred on the screen, as the window always was.
  if (const QScreen* screen = QWidget::screen()) {
    // The available area leaves out task bars and panels, so the window is centred in the part
    // that can be used.
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  runModally();
}

void DataVolumesWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int column = metrics.averageCharWidth();
  const int line = metrics.height();
  qDrawShadePanel(&painter, column, line / 2, width() - 2 * column, height() - 4 * line, palette(), true, 2);
  try {
    // Files may have changed since the last look, so the column is worked out again from the sizes
    // drawn now and not taken from the constructor.
    const auto volumes = dataVolumes(programDirectory_);
    const int sizeColumn = sizeColumnFor(volumes);
    // widen has already asked for another paint, so rows drawn now would be thrown away.
    if (widen(sizeColumn)) return; // painted again at the new width
    int row = 2;
    for (const auto& volume : volumes) {
      const int y = row * line;
      // The label is Windows-1252 and needs toQString; the figures are plain ASCII, which
      // fromStdString reads unchanged as UTF-8.
      painter.drawText(QRect(5 * column, y, 15 * column, line), Qt::AlignLeft | Qt::AlignVCenter,
                       toQString(volume.label));
      painter.drawText(QRect(20 * column, y, sizeColumn - 20 * column, line), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(volume.count));
      painter.drawText(QRect(sizeColumn, y, 12 * column, line), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(volume.size));
      row += 2;
    }
  } catch (...) {
    // Qt does not support exceptions passing through its event loop, so the failure is handed over
    // here and does not leave the handler.
    failAfterwards(std::current_exception());
  }
}

} // namespace bilvano
