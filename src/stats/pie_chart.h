#pragma once
// The pie charts: one period's turnover (year, quarter, month or day of the reference date)
// as a slice of the whole turnover, and one order's turnover as a slice of a period's. The
// chart holds what is drawn: the legend lines and the slice's angle.
#include <cstdint>
#include <string>
#include <vector>

#include "stats/turnover.h"

namespace bilvano {

// The period compared with the whole, as settings byte 9 holds it: 1 year, 2 quarter,
// 3 month, 4 day. The order pie also knows 0, the whole turnover.
inline constexpr int kPieYear = 1;
inline constexpr int kPieDay = 4;

// The kind settings byte 9 asks a turnover pie for: 0 is taken as the year (and stored so
// by the window), a byte beyond 4 as the day.
int pieKindOf(std::uint8_t chartKind);
// The order pie's kind: 0 ... 4, a byte beyond 4 as the day.
int orderPieKindOf(std::uint8_t chartKind);

// The caption of a kind's menu entry: "&Gesamtumsatz" (0, order pie only), "&Jahresumsatz",
// "&Quartalsumsatz", "&Monatsumsatz", "&Tagesumsatz" (Windows-1252).
std::string pieKindCaption(int kind);

// The sum of a kind: 0 the total, 1 the year ... 4 the day.
double periodSum(const PeriodSums& sums, int kind);

struct PieChart {
  std::string title;               // the window's title (Windows-1252)
  double whole = 0;                // what the disk stands for
  double part = 0;                 // what the slice stands for
  double degrees = 1;              // the slice: at least 1 degree, at most the whole disk
  std::vector<std::string> legend; // the two lines above the pie (Windows-1252)
};

// The slice of `part` in `whole`: 360 x part / whole degrees (0 when the whole is 0), at
// least 1 so there is always a slice to see, at most 360 (an order worth more than its
// month would otherwise wind round the disk several times).
double sliceDegrees(double part, double whole);

// The pie of a subject's turnover. `unit`: the currency, or for the article quantities the
// article's unit (Windows-1252).
PieChart turnoverPie(TurnoverSubject subject, const PeriodSums& sums, int kind, const std::string& unit);

// The pie of one order worth `orderValue` within the period of `kind` of its entry date.
PieChart orderPie(const PeriodSums& sums, int kind, double orderValue, const std::string& currency);

} // namespace bilvano
