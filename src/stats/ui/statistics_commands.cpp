/*
 * Connects the statistics menus and dialogs with the chart windows. A command gets its figures
 * under a busy pointer, then opens a modal window whose callbacks draw from local variables or,
 * for the line chart, from a temporary file. The chart kind lives in one settings byte that all
 * these charts share, so a kind picked in one is where the next one starts. Menu entries and kinds
 * are converted by small helpers, because the same entry numbers stand for different kinds in the
 * two menus.
 */
#include "stats/ui/statistics_commands.h"

#include "base/dates.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "stats/line_chart.h"
#include "stats/pie_chart.h"
#include "stats/ui/chart_drawing.h"
#include "stats/ui/chart_window.h"
#include "stats/ui/statistics_dialogs.h"

namespace bilvano {
namespace {

// The busy mouse pointer while the orders are read.
class BusyPointer {
public:
  explicit BusyPointer(Desktop& desktop) : desktop_(desktop) { desktop_.setBusy(true); }
  // Also runs when reading the orders throws, so the pointer does not stay busy after a failure.
  ~BusyPointer() { desktop_.setBusy(false); }
  // A copy would switch the busy pointer off when it is destroyed, while the original is still at
  // work.
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

private:
  Desktop& desktop_;
};

// Returns a reference into the settings, so an assignment to the result changes the stored kind
// directly.
std::uint8_t& chartKindOf(Application& application) {
  return application.settings().bytes[settingsbyte::ChartKind];
}

std::string today(const Application& application) { return formatDate(application.clock().today()); }

// The menu entry of a kind: kinds 0 ... 3 of "&Darstellung" and 1 ... 4 of "im Vergleich
// zum &Gesamtumsatz" stand at 1, 3, 5, 7.
int entryOfKind(int kind, int firstKind) { return chartmenu::FirstKind + 2 * (kind - firstKind); }
// The inverse of entryOfKind(): entry 5 is kind 2 when the menu starts at kind 0, and kind 3 when
// it starts at 1. Check isKindEntry() first, since the integer division would turn entry 6 into
// the same kind as 5.
int kindOfEntry(int number, int firstKind) { return firstKind + (number - chartmenu::FirstKind) / 2; }
bool isKindEntry(int number) {
  return number >= chartmenu::FirstKind && number <= chartmenu::LastKind && (number - chartmenu::FirstKind) % 2 == 0;
}

} // namespace

std::optional<std::string> choosePeriod(Application& application, QWidget* parent, const std::string& title) {
  return runPeriodDialog(title.empty() ? defaultPeriodTitle() : title, chartKindOf(application), today(application),
                         application.desktop(),
                         [&application](const std::string& topic) { application.help().topic(topic); }, parent);
}

// The chart is drawn for the subject in the dialog's answer, which need not be the one passed in;
// the record number `chosen` is handed on unchanged.
void runTurnoverStatistics(Application& application, const Pictures& pictures, QWidget* parent,
                           TurnoverSubject subject, std::int64_t chosen) {
  const std::optional<StatisticsChoice> choice =
      runStatisticsChoiceDialog(subject, today(application), pictures, application.desktop(), parent);
  if (!choice) return;
  if (choice->chart == StatisticsChoice::Chart::Line)
    showLineChart(application, parent, choice->subject, chosen, choice->reference);
  else
    showPieChart(application, parent, choice->subject, chosen, choice->reference);
}

void showLineChart(Application& application, QWidget* parent, TurnoverSubject subject, std::int64_t chosen,
                   const std::string& reference) {
  const std::filesystem::path file = lineFilePath(application.directories().temporary);
  // "\Linien.TMP" is written anew for each kind; every drawing reads it back.
  const auto writeLines = [&] {
    // The pointer stays busy through both the reading of the orders and the writing of the file.
    BusyPointer busy(application.desktop());
    writeLineFile(file, lineData(application.records(), application.settings(), subject, chosen, reference,
                                 lineKindOf(chartKindOf(application))));
  };
  // The file must exist before the window's first paint, which reads it.
  writeLines();
  // The menu callback is built before the window it refers to, so it reaches the window through
  // this pointer, set below before run() lets a choice arrive.
  ChartWindow* shown = nullptr;
  ChartWindow window(
      "Umsatzstatistik", statisticsPeriodMenuDefinition(),
      [file](QPainter& painter, const QSize& size) { drawLineChart(painter, size, readLineFile(file)); },
      [&](int number) {
        if (number == chartmenu::Help) {
          application.help().topic("Liniengrafik");
        } else if (isKindEntry(number)) {
          // Stored before writeLines(), which takes the kind from the settings byte. The window
          // repaints after this callback and so reads the new file.
          chartKindOf(application) = static_cast<std::uint8_t>(kindOfEntry(number, 0));
          shown->checkEntry(number);
          writeLines();
        }
      },
      parent);
  shown = &window;
  // A pie's day (kind 4) draws the days of the month, "&Monatsumsatz" checked.
  window.checkEntry(entryOfKind(static_cast<int>(lineKindOf(chartKindOf(application))), 0));
  window.run();
}

void showPieChart(Application& application, QWidget* parent, TurnoverSubject subject, std::int64_t chosen,
                  const std::string& reference) {
  std::uint8_t& stored = chartKindOf(application);
  // `kind` drives this window's drawing, while `stored` is what later charts start from; a menu
  // choice sets both.
  int kind = pieKindOf(stored);
  if (stored == 0) stored = static_cast<std::uint8_t>(kind); // the whole turnover is no comparison
  // Computed once and captured by reference. Sums, unit and kind are declared before the window,
  // so they are still alive whenever it paints.
  PeriodSums sums;
  std::string unit;
  {
    BusyPointer busy(application.desktop());
    sums = turnoverSums(application.records(), application.settings(), subject, chosen, reference);
    unit = turnoverUnit(application.records(), application.settings(), subject, chosen);
  }
  ChartWindow* shown = nullptr;
  ChartWindow window(
      turnoverPie(subject, sums, kind, unit).title, statisticsComparisonMenuDefinition(),
      [&](QPainter& painter, const QSize& size) { drawPieChart(painter, size, turnoverPie(subject, sums, kind, unit)); },
      [&](int number) {
        if (number == chartmenu::Help) {
          application.help().topic("Tortengrafik");
        } else if (isKindEntry(number)) {
          // The sums stay; only the period compared changes.
          kind = kindOfEntry(number, kPieYear);
          stored = static_cast<std::uint8_t>(kind);
          shown->checkEntry(number);
        }
      },
      parent);
  shown = &window;
  // Kinds count from 1 in this menu: kind 3 gives entry 1 + 2 * (3 - 1) = 5.
  window.checkEntry(entryOfKind(kind, kPieYear));
  window.run();
}

void showOrderPie(Application& application, QWidget* parent, std::int64_t order) {
  std::optional<OrderTurnover> turnover;
  {
    BusyPointer busy(application.desktop());
    turnover = orderTurnover(application.records(), application.settings(), order);
  }
  // No value means the record is no order. Returning here also lets the callbacks below
  // dereference `turnover` without a check.
  if (!turnover) {
    application.desktop().beep();
    return;
  }
  std::uint8_t& stored = chartKindOf(application);
  // Opening this pie leaves the stored kind alone; it changes only with a menu choice, unlike in
  // showPieChart(), which replaces a stored 0 at once.
  int kind = orderPieKindOf(stored);
  const std::string currency = application.settings().forms[slot::Currency];
  ChartWindow* shown = nullptr;
  ChartWindow window(
      "Statistik (Auftrag)", statisticsPeriodMenuDefinition(),
      [&](QPainter& painter, const QSize& size) {
        drawPieChart(painter, size, orderPie(turnover->sums, kind, turnover->value, currency));
      },
      [&](int number) {
        if (number == chartmenu::Help) {
          application.help().topic("Tortengrafik");
        } else if (isKindEntry(number)) {
          // This menu counts from kind 0, so entry 1 gives kind 0 and entry 7 gives kind 3.
          kind = kindOfEntry(number, 0);
          stored = static_cast<std::uint8_t>(kind);
          shown->checkEntry(number);
        }
      },
      parent);
  shown = &window;
  // The day (kind 4) has no entry here: its chart is drawn with "&Monatsumsatz" checked.
  window.checkEntry(entryOfKind(std::min(kind, 3), 0));
  window.run();
}

// The command keeps references to the application and the pictures, so both must outlive the
// table. The business has no record of its own, hence the -1.
void addStatisticsCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent) {
  table.add(command::TurnoverStatistics, [&application, &pictures, parent] {
    runTurnoverStatistics(application, pictures, parent, TurnoverSubject::Business, -1);
  });
}

} // namespace bilvano
