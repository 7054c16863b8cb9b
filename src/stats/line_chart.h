#pragma once
// The line chart's data: the counted orders' values of a subject summed into buckets of
// 36 months, a year's 12 months, the 4 months of a quarter (with the month before it) or
// the days of a month, with the period labels under the axis and seven value labels
// beside it. The data travel through the working file "\Linien.TMP", which every drawing
// reads back.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "stats/turnover.h"
#include "store/record_store.h"

namespace bilvano {

// The kinds of the line chart, as settings byte 9 holds them.
enum class LineKind { ThreeYears = 0, Year = 1, Quarter = 2, Month = 3 };

// The kind settings byte 9 asks for: 4 (the pie's day) and anything beyond draw the days of
// the month.
LineKind lineKindOf(std::uint8_t chartKind);

// The caption of each kind's entry in the menu "&Darstellung" (Windows-1252).
std::string lineKindCaption(LineKind kind);

struct LineData {
  int n = 0;                        // number of values
  int m = 0;                        // number of period labels; negative: in two rows
  std::vector<std::string> labels;  // |m| period labels (Windows-1252)
  std::vector<std::string> axis;    // the value labels from the largest down to 0
  std::vector<double> values;       // n values
};

// Which bucket (0 ... n - 1) an order entered on `date` falls in, for a reference date and
// kind; none when it lies outside every bucket.
class LineBuckets {
public:
  LineBuckets(LineKind kind, std::string_view reference);
  int count() const { return count_; }
  std::optional<int> of(std::string_view date) const;
  // The labels and their count m as the file holds them.
  int labelCount() const;
  std::vector<std::string> labels() const;

private:
  LineKind kind_;
  int year_;
  int month_;
  int quarter_;
  int count_;
};

// The line data of `subject` for a reference date and kind. Throws Failure.
LineData lineData(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen,
                  std::string_view reference, LineKind kind);

// The seven value labels of a chart whose largest value is `largest` (at least 0), each
// with two decimals.
std::vector<std::string> valueLabels(double largest);

// "\Linien.TMP" in the temporary directory.
std::filesystem::path lineFilePath(const std::string& temporaryDirectory);

// Writes the line data file, one value a line with CR LF. Throws Failure.
void writeLineFile(const std::filesystem::path& path, const LineData& data);

// Reads it back; nothing when it is missing or not a line data file (the chart then shows
// its axes only).
std::optional<LineData> readLineFile(const std::filesystem::path& path);

} // namespace bilvano
