/*
 * Shows a chart in a modal window whose content and menu behaviour come from two callbacks. A menu
 * click reaches choose(), which runs the caller's callback and then schedules a repaint; the paint
 * event calls the drawing callback with the current size. The callbacks share their state in the
 * caller, so a choice changes that state and the repaint picks it up.
 */
#include "stats/ui/chart_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ui/command_menu_bar.h"
#include "platform/qt/qt_text.h"

namespace bilvano {

// WA_OpaquePaintEvent stops Qt from erasing the background first, so the drawing callback has to
// cover the whole area itself, or old pixels remain after a resize or a change of kind.
class ChartWindow::Area : public QWidget {
public:
  Area(Draw draw, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {
    setObjectName(QStringLiteral("chart"));
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (draw_) draw_(painter, size());
  }

private:
  Draw draw_;
};

namespace {

// The client area of the main window the chart belongs to (the outermost window above
// `parent`), in screen coordinates; without one, the screen's free area.
QRect mainClientArea(QWidget* parent) {
  QWidget* main = parent;
  while (main && main->parentWidget()) main = main->parentWidget();
  if (main) return QRect(main->mapToGlobal(QPoint(0, 0)), main->size());
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

ChartWindow::ChartWindow(const std::string& title, const MenuDefinition& menu, Draw draw, Choose choose,
                         QWidget* parent)
    : CommandDialog(parent), menu_(new CommandMenuBar(menu, this)), area_(new Area(std::move(draw), this)),
      choose_(std::move(choose)) {
  setWindowTitle(toQString(title));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menu_);
  layout->addWidget(area_);
  // Steps over the odd entry numbers 1, 3, 5 and 7. An entry must be checkable before checkEntry()
  // can have an effect on it.
  for (int number = chartmenu::FirstKind; number <= chartmenu::LastKind; number += 2)
    if (QAction* entry = menu_->action(number)) entry->setCheckable(true);
  connect(menu_, &CommandMenuBar::commandChosen, this, &ChartWindow::choose);

  const QRect client = mainClientArea(parent);
  // A client area of 1000 x 700 gives a window of 960 x 660, ending at the same right and bottom
  // edges. Below 240 x 190 the minimum of 200 x 150 takes over and the window reaches past them.
  setGeometry(client.x() + 40, client.y() + 40, std::max(client.width() - 40, 200), std::max(client.height() - 40, 150));
}

ChartWindow::~ChartWindow() { beginClosing(); }

// A number that is no kind, such as Help, leaves all the kinds unchecked.
void ChartWindow::checkEntry(int number) {
  for (int entry = chartmenu::FirstKind; entry <= chartmenu::LastKind; entry += 2)
    if (QAction* action = menu_->action(entry)) action->setChecked(entry == number);
}

// update() only queues the paint, so the drawing sees the state as it is once control returns to
// the event loop.
void ChartWindow::redraw() { area_->update(); }

void ChartWindow::choose(int number) {
  if (!choose_) return;
  guarded([&] { choose_(number); });
  // The menu keeps its check marks only where the choice put them.
  redraw();
}

void ChartWindow::run() { runModally(); }

} // namespace bilvano
