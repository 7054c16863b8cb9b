/*
 * Turns period sums into the title, legend and slice angle of a pie. turnoverPie sets a period's
 * sum against the total, orderPie an order's value against the sum of the chosen period; both get
 * the angle from sliceDegrees and list the whole before the part in the legend.
 */
#include "stats/pie_chart.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/number_format.h"

namespace bilvano {
namespace {

// Indexed by kind, 0 ... 4. Each name ends in the six letters "umsatz", which turnoverPie relies
// on.
constexpr const char* kPeriodNames[] = {"Gesamtumsatz", "Jahresumsatz", "Quartalsumsatz", "Monatsumsatz",
                                        "Tagesumsatz"};

// "Jahresumsatz = 1234.50 EUR"
std::string legendLine(const std::string& name, double value, const std::string& unit) {
  return name + " = " + formatTrimmed(value, 20, 2) + " " + unit;
}

std::string pieTitle(TurnoverSubject subject) {
  switch (subject) {
  case TurnoverSubject::Business: return "Umsatzstatistik";
  case TurnoverSubject::ArticleQuantities: return "Verkaufszahlen";
  case TurnoverSubject::ArticleAmounts: return "Artikelumsatz";
  case TurnoverSubject::Customer: return "Kundenumsatz";
  }
  return {};
}

} // namespace

// The int argument makes clamp compare the byte as a number with the int bounds.
int pieKindOf(std::uint8_t chartKind) { return std::clamp<int>(chartKind, kPieYear, kPieDay); }

int orderPieKindOf(std::uint8_t chartKind) { return std::min<int>(chartKind, kPieDay); }

std::string pieKindCaption(int kind) { return std::string("&") + kPeriodNames[std::clamp(kind, 0, kPieDay)]; }

double periodSum(const PeriodSums& sums, int kind) {
  switch (kind) {
  case 0: return sums.total;
  case 1: return sums.year;
  case 2: return sums.quarter;
  case 3: return sums.month;
  // Takes 4 and every kind outside 0 ... 3, so callers clamp the kind first.
  default: return sums.day;
  }
}

double sliceDegrees(double part, double whole) {
  // A whole of 0 skips the division and ends at 1 degree, as does a negative part of a positive
  // whole; 250 of 1000 gives 90.
  const double ratio = whole != 0 ? part / whole : 0;
  return std::clamp(360 * ratio, 1.0, 360.0);
}

PieChart turnoverPie(TurnoverSubject subject, const PeriodSums& sums, int kind, const std::string& unit) {
  kind = std::clamp(kind, kPieYear, kPieDay);
  std::string totalName = kPeriodNames[0];
  std::string periodName = kPeriodNames[kind];
  if (subject == TurnoverSubject::ArticleQuantities) {
    totalName = "Gesamtverkaufszahl";
    // Swaps the ending "umsatz" for the quantity word: "Jahresumsatz" becomes
    // "Jahresverkaufszahl".
    periodName = periodName.substr(0, periodName.size() - 6) + "verkaufszahl";
  }
  PieChart chart;
  chart.title = pieTitle(subject);
  chart.whole = sums.total;
  chart.part = periodSum(sums, kind);
  chart.degrees = sliceDegrees(chart.part, chart.whole);
  chart.legend = {legendLine(totalName, chart.whole, unit), legendLine(periodName, chart.part, unit)};
  return chart;
}

PieChart orderPie(const PeriodSums& sums, int kind, double orderValue, const std::string& currency) {
  // Unlike in turnoverPie, 0 stays allowed: the order is then compared with the whole turnover.
  kind = std::clamp(kind, 0, kPieDay);
  PieChart chart;
  chart.title = "Statistik (Auftrag)";
  chart.whole = periodSum(sums, kind);
  chart.part = orderValue;
  chart.degrees = sliceDegrees(chart.part, chart.whole);
  chart.legend = {legendLine(kPeriodNames[kind], chart.whole, currency),
                  legendLine("Auftragsumsatz", orderValue, currency)};
  return chart;
}

} // namespace bilvano
