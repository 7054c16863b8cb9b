#pragma once
// The period dialog on the command line: "--period all|year|quarter|month|day" with
// "--date TT.MM.JJJJ" (the reference date, today unless given), or "--cancel" for the
// dialog's "&Abbruch". Without either, the choice settings byte 9 preselects, as "&OK"
// at once would give.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/calendar_date.h"
#include "stats/period.h"

namespace bilvano::cli {

class PeriodOption {
public:
  // Takes the option at arguments[i] (and its value, moving i on) when it is one of the
  // period's; false when it is none of them. A bad value leaves `error` set (German).
  bool take(const std::vector<std::string>& arguments, std::size_t& i);
  const std::string& error() const { return error_; }

  // The pattern, or nothing when the dialog was cancelled. A date that names no day
  // leaves `error` set.
  std::optional<std::string> pattern(std::uint8_t chartKind, const CalendarDate& today);

private:
  std::optional<PeriodChoice> choice_;
  std::optional<std::string> date_;
  bool cancelled_ = false;
  std::string error_;
};

// "all" ... "day"; nothing for another word.
std::optional<PeriodChoice> periodChoiceNamed(const std::string& name);

// A reference date typed on the command line, normalised; nothing when it names no day.
std::optional<std::string> referenceDateArgument(const std::string& typed);

} // namespace bilvano::cli
