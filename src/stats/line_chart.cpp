/*
 * Sums order values into time buckets for a chart and carries the result through a text file.
 * lineData builds LineBuckets from the reference date, lets forEachCountedOrder feed it dates and
 * values, and derives the value labels from the largest sum. writeLineFile and readLineFile must
 * agree on one order: n, m, the period labels, the number of value labels, those labels, then the
 * values. The reader takes as many period labels as the absolute value of m, so labelCount and
 * labels have to change together.
 */
#include "stats/line_chart.h"

#include <algorithm>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/failure.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "stats/period.h"

namespace bilvano {
namespace {

// Indexed by month minus 1. labels() passes each name through cp1252, which "März" needs.
constexpr const char* kMonthNames[] = {"Januar", "Februar", "März", "April", "Mai",  "Juni",
                                       "Juli",   "August",  "Sept.", "Okt.", "Nov.", "Dezember"};

// valueLabels divides by 6, one less than this, so that the last label is 0; change both together.
constexpr int kValueLabels = 7;

// A file that says it holds more than this is not one the charts wrote.
constexpr int kMostLines = 100000;

// The last four characters hold the year, so "15.03.2026" gives 2026; a shorter text is read from
// its start.
int yearOf(std::string_view date) { return datePartAt(date.size() >= 4 ? date.substr(date.size() - 4) : date, 0); }

} // namespace

LineKind lineKindOf(std::uint8_t chartKind) {
  return chartKind >= 3 ? LineKind::Month : static_cast<LineKind>(chartKind);
}

std::string lineKindCaption(LineKind kind) {
  switch (kind) {
  case LineKind::ThreeYears: return "&Gesamtumsatz";
  case LineKind::Year: return "&Jahresumsatz";
  case LineKind::Quarter: return "&Quartalsumsatz";
  case LineKind::Month: return "&Monatsumsatz";
  }
  return {};
}

// quarter_ is computed from month_, which therefore has to be declared before it in the class.
// Month 5 gives (5 - 1) / 3 = 1; the clamp keeps a month outside 1 ... 12 in quarter 0 or 3.
LineBuckets::LineBuckets(LineKind kind, std::string_view reference)
    : kind_(kind), year_(yearOf(trim(reference))), month_(datePartAt(trim(reference), 3)),
      quarter_(std::clamp((month_ - 1) / 3, 0, 3)) {
  switch (kind_) {
  case LineKind::ThreeYears: count_ = 36; break;
  case LineKind::Year: count_ = 12; break;
  case LineKind::Quarter: count_ = 4; break;
  // The days of the reference month in the calendar: a leap year's February has 29.
  case LineKind::Month: count_ = daysInMonth(month_, year_); break;
  }
}

std::optional<int> LineBuckets::of(std::string_view date) const {
  const DateParts parts = datePartsOf(date);
  const int month = parts.month;
  // Without this check month 13 would count as January of the next year in the month index below.
  if (month < 1 || month > 12) return std::nullopt;
  const int year = parts.year;
  // Months counted from year 0, so a quarter's month before it may lie in the year before.
  const long long monthIndex = static_cast<long long>(year) * 12 + (month - 1);
  long long first = 0;
  switch (kind_) {
  // For 2026 the first month is January 2024, index 24288; an order of March 2025, index 24302,
  // falls in bucket 14.
  case LineKind::ThreeYears: first = static_cast<long long>(year_ - 2) * 12; break;
  case LineKind::Year: first = static_cast<long long>(year_) * 12; break;
  // For the first quarter of 2026 this is 24312 - 1 = 24311, December 2025, so a January order
  // lands in bucket 1.
  case LineKind::Quarter: first = static_cast<long long>(year_) * 12 + 3 * quarter_ - 1; break;
  case LineKind::Month: {
    const int day = parts.day;
    if (year != year_ || month != month_ || day < 1 || day > count_) return std::nullopt;
    return day - 1;
  }
  }
  const long long bucket = monthIndex - first;
  if (bucket < 0 || bucket >= count_) return std::nullopt;
  return static_cast<int>(bucket);
}

// The three years get 9 labels for 36 buckets, one every four months; the other kinds have one
// label per bucket.
int LineBuckets::labelCount() const {
  switch (kind_) {
  case LineKind::ThreeYears: return -9;
  case LineKind::Year: return -12;
  case LineKind::Quarter: return 4;
  case LineKind::Month: return -count_;
  }
  return 0;
}

std::vector<std::string> LineBuckets::labels() const {
  std::vector<std::string> labels;
  switch (kind_) {
  case LineKind::ThreeYears:
    // "Mai " carries a blank in place of the others' point, so all nine labels are eight
    // characters long.
    for (int year = year_ - 2; year <= year_; ++year)
      for (const char* month : {"Jan.", "Mai ", "Sep."}) labels.push_back(month + std::to_string(year));
    break;
  case LineKind::Year:
    for (const char* name : kMonthNames) labels.push_back(cp1252(name));
    break;
  case LineKind::Quarter:
    // Adding 12 before the remainder keeps the index from going negative: quarter 0 starts at (-1
    // + 12) % 12 = 11, "Dezember".
    for (int k = 0; k < 4; ++k) labels.push_back(cp1252(kMonthNames[(3 * quarter_ - 1 + k + 12) % 12]));
    break;
  case LineKind::Month:
    for (int day = 1; day <= count_; ++day) labels.push_back(std::to_string(day));
    break;
  }
  return labels;
}

std::vector<std::string> valueLabels(double largest) {
  std::vector<std::string> labels;
  // Six equal steps down from the largest: 1200 gives 1200, 1000, 800 and so on to 0. With a
  // largest value of 0 all seven labels are zero.
  for (int i = 0; i < kValueLabels; ++i) labels.push_back(formatTrimmed(largest - i * (largest / 6), 20, 2));
  return labels;
}

LineData lineData(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen,
                  std::string_view reference, LineKind kind) {
  const LineBuckets buckets(kind, reference);
  LineData data;
  data.n = buckets.count();
  data.m = buckets.labelCount();
  data.labels = buckets.labels();
  // Each counted order adds to at most one bucket; one outside them all adds nothing.
  data.values.assign(static_cast<std::size_t>(data.n), 0.0);
  forEachCountedOrder(store, settings, subject, chosen, [&](std::string_view date, double value) {
    if (const std::optional<int> bucket = buckets.of(date)) data.values[static_cast<std::size_t>(*bucket)] += value;
  });
  // Starting at 0 keeps the axis from going below zero when every bucket is empty or negative.
  double largest = 0;
  for (const double value : data.values) largest = std::max(largest, value);
  data.axis = valueLabels(largest);
  return data;
}

std::filesystem::path lineFilePath(const std::string& temporaryDirectory) {
  return nativePath(programFileName(temporaryDirectory, "\\Linien.TMP"));
}

void writeLineFile(const std::filesystem::path& path, const LineData& data) {
  std::string text;
  const auto line = [&](const std::string& value) { text += value + "\r\n"; };
  line(std::to_string(data.n));
  line(std::to_string(data.m));
  for (const std::string& label : data.labels) line(label);
  line(std::to_string(data.axis.size()));
  for (const std::string& label : data.axis) line(label);
  // The values have no count of their own: the reader expects n of them, so data.values must hold
  // exactly data.n entries.
  for (const double value : data.values) line(formatPlain(value));
  // Written anew for every chart: a crash loses only the chart on screen.
  replaceFileAtomically(path, text, Durability::WorkingFile);
}

std::optional<LineData> readLineFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::string text;
  try {
    text = readWholeFile(path);
  } catch (const Failure&) {
    return std::nullopt;
  }
  std::vector<std::string> lines;
  // Splits at LF and drops a CR before it. The line end that closes the file adds no empty line,
  // because the loop stops once start reaches the end of the text.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  std::size_t next = 0;
  const auto take = [&]() -> std::optional<std::string> {
    if (next >= lines.size()) return std::nullopt;
    return lines[next++];
  };
  // Reads the next line as a whole number within kMostLines either way; negative numbers pass
  // because m may be one, so n and the value label count are checked for that separately.
  const auto count = [&]() -> std::optional<int> {
    const auto line = take();
    if (!line) return std::nullopt;
    const std::optional<double> value = wholeNumber(*line);
    if (!value || *value != static_cast<int>(*value) || *value < -kMostLines || *value > kMostLines)
      return std::nullopt;
    return static_cast<int>(*value);
  };
  LineData data;
  const auto n = count();
  const auto m = count();
  if (!n || !m || *n < 0) return std::nullopt;
  data.n = *n;
  data.m = *m;
  for (int k = 0; k < std::abs(data.m); ++k) {
    const auto label = take();
    if (!label) return std::nullopt;
    data.labels.push_back(*label);
  }
  const auto c = count();
  if (!c || *c < 0) return std::nullopt;
  for (int i = 0; i < *c; ++i) {
    const auto label = take();
    if (!label) return std::nullopt;
    data.axis.push_back(*label);
  }
  // A file cut short fails here rather than giving a partly filled chart; lines after the last
  // value are ignored.
  for (int i = 0; i < data.n; ++i) {
    const auto value = take();
    if (!value) return std::nullopt;
    data.values.push_back(numericValue(*value));
  }
  return data;
}

} // namespace bilvano
