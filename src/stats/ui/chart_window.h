#pragma once
// The window of a chart: a modal window with the chart's menu bar over a client area that
// the chart's drawing (stats/ui/chart_drawing.h) fills on every repaint. It is placed at
// (40, 40) of the main window's client area and reaches to its right and bottom edges.
// What a menu choice means is its caller's.
#include "core/ui/command_dialog.h"

#include <functional>

#include "core/menu_definitions.h"

class QPainter;

namespace bilvano {

class CommandMenuBar;

// The entries of the charts' menus: the kinds at 1, 3, 5, 7 and "&Hilfe" at 10.
namespace chartmenu {
inline constexpr int FirstKind = 1;
inline constexpr int LastKind = 7;
inline constexpr int Help = 10;
} // namespace chartmenu

class ChartWindow : public CommandDialog {
  Q_OBJECT

public:
  using Draw = std::function<void(QPainter& painter, const QSize& size)>;
  using Choose = std::function<void(int number)>;

  // `title` (Windows-1252); `draw` paints the client area, `choose` runs a menu choice.
  ChartWindow(const std::string& title, const MenuDefinition& menu, Draw draw, Choose choose, QWidget* parent);
  ~ChartWindow() override;

  CommandMenuBar& menu() const { return *menu_; }
  QWidget* chartArea() const { return area_; }
  // The entry `number` checked, the other kinds' entries not.
  void checkEntry(int number);
  // Draws the chart again.
  void redraw();
  // Runs a menu choice as a click would.
  void choose(int number);

  // Runs modally until closed; a failure of a menu choice is thrown on from here.
  void run();

private:
  class Area;

  CommandMenuBar* menu_;
  QWidget* area_; // the Area the chart is drawn on
  Choose choose_;
};

} // namespace bilvano
