#pragma once
// The two small dialogs of the statistics: the period dialog "welcher Zeitraum ?", which
// the order lists, the commission evaluations and the export ask, and the choice dialog
// "Statistikdarstellung" before a chart. Each runs modally over `parent`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "stats/turnover.h"

class QWidget;

namespace bilvano {

class Desktop;
class Pictures;

using ShowHelpTopic = std::function<void(const std::string& topic)>; // Windows-1252 topic

// The title the period dialog has when its caller names none (Windows-1252).
std::string defaultPeriodTitle();

// The period dialog titled `title` (Windows-1252): the five choices with the one of settings
// byte 9 (`chartKind`) preselected and the reference date, preset to `today`
// (DD.MM.YYYY). The pattern of the choice on "&OK"; nullopt on "&Abbruch", Esc or the
// close box. A reference date that is no day of the calendar beeps and keeps the dialog
// open. Byte 9 is only read.
std::optional<std::string> runPeriodDialog(const std::string& title, std::uint8_t chartKind, const std::string& today,
                                           Desktop& desktop, const ShowHelpTopic& showHelp, QWidget* parent);

// What "Statistikdarstellung" chose: the chart, the subject (an article subject turned
// into the quantities when "Stückzahlen" was checked) and the reference date.
struct StatisticsChoice {
  enum class Chart { Pie = 1, Line = 2 };
  Chart chart = Chart::Line;
  TurnoverSubject subject = TurnoverSubject::Business;
  std::string reference; // DD.MM.YYYY
};

// "Statistikdarstellung": the pie and the line picture, "Stückzahlen" for the article
// subjects, the reference date preset to `today`, "&Abbruch" (with the focus). A date that
// was not written as the dialog writes dates is put right with a beep and the dialog
// stays; nullopt on "&Abbruch".
std::optional<StatisticsChoice> runStatisticsChoiceDialog(TurnoverSubject subject, const std::string& today,
                                                          const Pictures& pictures, Desktop& desktop,
                                                          QWidget* parent);

} // namespace bilvano
