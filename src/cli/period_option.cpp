/*
 * Collects the period options one argument at a time and then turns them into a single period
 * pattern. take() only stores what was typed; the date is not checked until pattern() runs, so
 * error() has to be looked at after both calls. A cancel wins over any period or date given with
 * it.
 */
#include "cli/period_option.h"

#include "base/cp1252.h"
#include "base/dates.h"

namespace bilvano::cli {

std::optional<PeriodChoice> periodChoiceNamed(const std::string& name) {
  // The order has to match PeriodChoice, because the index is cast to it.
  constexpr const char* kNames[] = {"all", "year", "quarter", "month", "day"};
  for (int i = 0; i < 5; ++i)
    if (name == kNames[i]) return static_cast<PeriodChoice>(i);
  return std::nullopt;
}

std::optional<std::string> referenceDateArgument(const std::string& typed) {
  const std::optional<std::string> text = cp1252FromUtf8(typed);
  if (!text || text->size() != 10) return std::nullopt;
  return normalisedReferenceDate(*text);
}

bool PeriodOption::take(const std::vector<std::string>& arguments, std::size_t& i) {
  const std::string& option = arguments[i];
  if (option == "--cancel") {
    cancelled_ = true;
    return true;
  }
  if (option != "--period" && option != "--date") return false;
  // Still true, as the option was recognised; only error() tells of the missing value.
  if (i + 1 >= arguments.size()) {
    error_ = "Zu " + option + " fehlt der Wert.";
    return true;
  }
  const std::string& value = arguments[++i];
  if (option == "--period") {
    choice_ = periodChoiceNamed(value);
    if (!choice_) error_ = "--period kennt all, year, quarter, month und day, nicht \"" + value + "\".";
  } else {
    date_ = value;
  }
  return true;
}

std::optional<std::string> PeriodOption::pattern(std::uint8_t chartKind, const CalendarDate& today) {
  if (cancelled_) return std::nullopt;
  std::string reference = formatDate(today);
  // A typed date replaces today and must have ten characters, as in 05.03.2024.
  if (date_) {
    const std::optional<std::string> date = referenceDateArgument(*date_);
    if (!date) {
      error_ = "Das Bezugsdatum \"" + *date_ + "\" ist kein Tag des Kalenders (TT.MM.JJJJ).";
      return std::nullopt;
    }
    reference = *date;
  }
  // A settings byte that preselects no button leaves the dialog's first one.
  const PeriodChoice choice = choice_.value_or(preselectedPeriod(chartKind).value_or(PeriodChoice::All));
  return periodPattern(choice, reference);
}

} // namespace bilvano::cli
