#include "store/ui/list_window.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>

#include "config/settings.h"
#include "core/menu_definitions.h"
#include "core/ui/command_dialog.h"
#include "core/ui/command_menu_bar.h"
#include "platform/qt/qt_text.h"
#include "store/list_cursor.h"
#include "store/list_view.h"
#include "store/ui/list_text_area.h"

namespace bilvano {
namespace {

struct ModeEntry {
  int entry;
  ListMode mode;
};
constexpr ModeEntry kModeEntries[] = {
    {listwindow::FixedLength, ListMode::Fixed},
    {listwindow::Compressed, ListMode::Compressed},
    {listwindow::TrueLength, ListMode::TrueLength},
};

// The window reaches from here to the bottom-right corner of the screen.
constexpr QPoint kTopLeft(40, 40);

// A value of settings byte 8 that no list window writes (a foreign or damaged
// configuration) shows the fixed length; the byte keeps it until a mode is chosen.
ListMode storedMode(const Settings& settings) {
  switch (settings.bytes[settingsbyte::ListDisplayMode]) {
  case 1: return ListMode::Compressed;
  case 2: return ListMode::TrueLength;
  default: return ListMode::Fixed;
  }
}

const char* helpTopic(ListKind kind) {
  switch (kind) {
  case ListKind::Customers: return "Kundenliste";
  case ListKind::Articles: return "Artikelliste";
  case ListKind::Stock: return "Lagerliste";
  case ListKind::Orders: return "Auftragsliste";
  case ListKind::Employees: return "Liste";
  }
  return "Kundenliste";
}

// The stock lists show articles too and share the article list's title.
std::string titleOf(ListKind kind, std::int64_t line) {
  const std::string number = std::to_string(line);
  if (kind == ListKind::Customers) return "Kundenliste [" + number + " Kunde]";
  if (kind == ListKind::Orders) return "Auftragsliste [" + number + " Auftrag]";
  if (kind == ListKind::Employees) return "Liste [" + number + " Datensatz]";
  return "Artikelliste [" + number + " Artikel]";
}

class ListWindow : public CommandDialog {
public:
  ListWindow(const ListView& view, Settings& settings, const ListWindowHooks& hooks, QWidget* parent);

  // Runs the window modally; rethrows a failure that ended it.
  std::optional<std::int64_t> run();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void buildMenu();
  void moveHighlight(std::int64_t line);
  void pick(std::int64_t line);
  void chooseMode(ListMode mode);
  void showTitle();
  void showThumb();
  void setScrollSteps();
  void fitOnScreen();

  const ListView& view_;
  Settings& settings_;
  ListWindowHooks hooks_;
  ListCursor cursor_;
  ListTextArea* text_;
  QScrollBar* vertical_;
  QScrollBar* horizontal_;
  CommandMenuBar* menuBar_;
  std::optional<std::int64_t> picked_;
};

ListWindow::ListWindow(const ListView& view, Settings& settings, const ListWindowHooks& hooks,
                       QWidget* parent)
    : CommandDialog(parent), view_(view), settings_(settings), hooks_(hooks), cursor_(view.count()),
      text_(new ListTextArea(view_, cursor_, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      menuBar_(new CommandMenuBar(listWindowMenuDefinition(), this)) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setModal(true);

  text_->setObjectName(QStringLiteral("listText"));
  text_->setMode(storedMode(settings_));
  text_->failed = [this](std::exception_ptr failure) { failAfterwards(std::move(failure)); };
  text_->lineClicked = [this](std::int64_t line) { moveHighlight(line); };
  text_->lineDoubleClicked = [this](std::int64_t line) { pick(line); };
  text_->wheelScrolled = [this](std::int64_t lines) {
    cursor_.scrollBy(lines);
    showThumb();
    text_->update();
  };

  // The keys belong to the list: the scroll bars are for the mouse.
  for (QScrollBar* bar : {vertical_, horizontal_}) {
    bar->setRange(0, kListScrollRange);
    bar->setFocusPolicy(Qt::NoFocus);
  }
  vertical_->setObjectName(QStringLiteral("vertical"));
  horizontal_->setObjectName(QStringLiteral("horizontal"));
  vertical_->setEnabled(cursor_.count() > 0);
  setScrollSteps();
  connect(vertical_, &QScrollBar::valueChanged, this, [this](int position) {
    cursor_.scrollToThumb(position);
    text_->update();
  });
  connect(horizontal_, &QScrollBar::valueChanged, this,
          [this](int position) { text_->setFirstColumn(firstShownColumn(position)); });

  buildMenu();

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  layout->addWidget(text_, 0, 0);
  layout->addWidget(vertical_, 0, 1);
  layout->addWidget(horizontal_, 1, 0);

  text_->setFocus();
  showTitle();
  fitOnScreen();
}

void ListWindow::buildMenu() {
  auto* modes = new QActionGroup(this);
  modes->setExclusive(true);
  const ListMode current = storedMode(settings_);
  for (const ModeEntry& entry : kModeEntries) {
    QAction* action = menuBar_->action(entry.entry);
    action->setCheckable(true);
    action->setChecked(entry.mode == current);
    modes->addAction(action);
  }
  // Without a way to print, "&Drucken..." stays visibly greyed.
  const bool printable = static_cast<bool>(hooks_.print);
  menuBar_->setAvailability([printable](int number) { return printable || number != listwindow::Print; });
  connect(menuBar_, &CommandMenuBar::commandChosen, this, [this](int number) {
    for (const ModeEntry& entry : kModeEntries)
      if (entry.entry == number) return chooseMode(entry.mode);
    if (number == listwindow::Help && hooks_.showHelp) hooks_.showHelp(helpTopic(view_.kind()));
    if (number == listwindow::Print && hooks_.print) {
      // A failure while printing closes the window and reaches the command wrapper.
      try {
        hooks_.print(view_, this);
      } catch (...) {
        failAfterwards(std::current_exception());
      }
    }
  });
}

std::optional<std::int64_t> ListWindow::run() {
  const bool closed = runModally();
  return closed ? picked_ : std::nullopt;
}

void ListWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Up: return moveHighlight(cursor_.highlight() - 1);
  case Qt::Key_Down: return moveHighlight(cursor_.highlight() + 1);
  case Qt::Key_PageUp: return moveHighlight(cursor_.highlight() - ListCursor::kPage);
  case Qt::Key_PageDown: return moveHighlight(cursor_.highlight() + ListCursor::kPage);
  case Qt::Key_Home: return moveHighlight(1);
  case Qt::Key_End: return moveHighlight(cursor_.count());
  case Qt::Key_Return:
  case Qt::Key_Enter: return pick(cursor_.highlight());
  default: QDialog::keyPressEvent(event); // Esc
  }
}

void ListWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Now the window system may have told the frame's size.
  fitOnScreen();
}

void ListWindow::moveHighlight(std::int64_t line) {
  cursor_.moveTo(line, text_->rows());
  showThumb();
  showTitle();
  text_->update();
}

void ListWindow::pick(std::int64_t line) {
  // An empty list has no line to pick.
  if (line < 1 || line > cursor_.count()) return;
  picked_ = view_.recordAt(line - 1);
  accept();
}

void ListWindow::chooseMode(ListMode mode) {
  settings_.bytes[settingsbyte::ListDisplayMode] = static_cast<std::uint8_t>(mode);
  text_->setMode(mode);
}

void ListWindow::showTitle() { setWindowTitle(toQString(titleOf(view_.kind(), cursor_.highlight()))); }

void ListWindow::showThumb() {
  // Set quietly: the thumb's own handler would round the first line to a thousandth.
  const QSignalBlocker quiet(vertical_);
  vertical_->setValue(cursor_.thumb());
}

void ListWindow::setScrollSteps() {
  // The ranges are 0 ... 1000 however long the list is. An arrow click moves at least one
  // line or one character; a click beside the thumb moves a tenth of the range, and the
  // thumb keeps a modest size: it shows a position, not the part on screen.
  const std::int64_t range = kListScrollRange;
  const std::int64_t count = std::max<std::int64_t>(cursor_.count(), 1);
  vertical_->setSingleStep(static_cast<int>(std::clamp<std::int64_t>((range + count - 1) / count, 1, range)));
  horizontal_->setSingleStep((kListScrollRange + kListScrollColumns - 1) / kListScrollColumns);
  for (QScrollBar* bar : {vertical_, horizontal_}) bar->setPageStep(kListScrollRange / 10);
}

void ListWindow::fitOnScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // The corner at 40, 40 stays clear of panels the desktop keeps along the top or left.
  const QPoint topLeft(std::max(kTopLeft.x(), available.left()), std::max(kTopLeft.y(), available.top()));
  const QRect outer(topLeft, available.bottomRight());
  const QRect frame = frameGeometry();
  const QRect inner = geometry();
  const QMargins frameMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                              frame.right() - inner.right(), frame.bottom() - inner.bottom());
  setGeometry(outer.marginsRemoved(frameMargins));
}

} // namespace

std::optional<std::int64_t> openListWindow(RecordStore& store, Settings& settings, ListKind kind,
                                           const std::filesystem::path& listFile,
                                           const ListWindowHooks& hooks, QWidget* parent) {
  const ListView view(store, kind, listFile, hooks.statusNames);
  ListWindow window(view, settings, hooks, parent);
  return window.run();
}

} // namespace bilvano
