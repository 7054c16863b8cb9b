#pragma once
// The turnover statistics as the program starts them: "&Umsätze..." (F9) for the whole
// business, the statistics buttons of the customer and article forms for one customer or
// article, the order form's for the share of one order; and the period dialog as the
// order lists, the commission evaluations and the export ask it.
#include <cstdint>
#include <optional>
#include <string>

#include "stats/turnover.h"

class QWidget;

namespace bilvano {

class Application;
class CommandTable;
class Pictures;

// "welcher Zeitraum ?" over the application's settings and today: the period pattern
// chosen, nullopt when cancelled. `title` (Windows-1252) defaults to the dialog's own.
std::optional<std::string> choosePeriod(Application& application, QWidget* parent, const std::string& title = {});

// "Statistikdarstellung", then the chart chosen, for `subject` and the customer or article
// record `chosen` (unused for the business). Throws Failure when a file cannot be read.
void runTurnoverStatistics(Application& application, const Pictures& pictures, QWidget* parent,
                           TurnoverSubject subject, std::int64_t chosen);

// The line chart and the pie of a subject for a reference date (DD.MM.YYYY). Throw Failure.
void showLineChart(Application& application, QWidget* parent, TurnoverSubject subject, std::int64_t chosen,
                   const std::string& reference);
void showPieChart(Application& application, QWidget* parent, TurnoverSubject subject, std::int64_t chosen,
                  const std::string& reference);

// "Statistik (Auftrag)": the order record `order` of the orders family against the
// turnover of its period. An order that is not in the file (a fresh one, a deleted one)
// has no share to show: a beep. Throws Failure.
void showOrderPie(Application& application, QWidget* parent, std::int64_t order);

// "&Umsätze..." (F9).
void addStatisticsCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent);

} // namespace bilvano
