// bilvano-cli period and statistics: the period dialog's pattern, and the turnover
// statistics as the chart windows compute and draw them.
#include <ostream>

#include "base/cp1252.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "cli/period_option.h"
#include "core/application.h"
#include "stats/line_chart.h"
#include "stats/pie_chart.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

constexpr int kDefaultWidth = 960;
constexpr int kDefaultHeight = 640;

// The texts are Windows-1252 while the JSON goes out as UTF-8, so each list is converted entry by
// entry, in the same order.
std::vector<std::string> utf8(const std::vector<std::string>& texts) {
  std::vector<std::string> converted;
  for (const std::string& text : texts) converted.push_back(utf8FromCp1252(text));
  return converted;
}

// A record number typed as an argument: a whole number of 0 or more.
std::optional<std::int64_t> recordNumber(const std::string& text) {
  // The range is tested before the conversion, because casting a double outside the integer's
  // range is undefined. The last test refuses fractions: 2.5 becomes 2 and differs, 3.0 becomes 3
  // and passes.
  const std::optional<double> value = wholeNumber(text);
  if (!value || *value < 0 || *value > 2147483647.0 || *value != static_cast<std::int64_t>(*value))
    return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

// Whether record n of a file exists and is not deleted.
bool isRecordOf(RecordStore& store, RecordFileId id, std::int64_t n) {
  // The count bounds n before anything is read, so a number past the end answers false without
  // reaching read(). A deleted record still has its place in the file, hence the second test on
  // its contents.
  const RecordFile& file = store.open(id);
  if (n < 0 || n >= file.count()) return false;
  Record record(*recordFileInfo(id).layout);
  file.read(n, record.bytes());
  return !record.isDeleted();
}

// What readArguments gathers for statisticsVerb. The meaning of chosen follows from chart and
// subject: an order, a customer or an article, with -1 while nothing is chosen. An empty kind
// keeps the stored one, an empty date stands for today, and an empty png means no picture.
struct StatisticsArguments {
  std::string chart; // line, pie, order
  TurnoverSubject subject = TurnoverSubject::Business;
  std::int64_t chosen = -1;
  bool pieces = false;
  std::optional<std::string> date;
  std::optional<int> kind;
  std::optional<std::string> png;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};

// "960x640"
bool readSize(const std::string& text, int& width, int& height) {
  // Both numbers are checked before either is assigned, so a refused text leaves the caller's size
  // as it was. 960x640 splits at the x into 960 and 640; 99x640 fails on the lower limit of 100.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const auto w = recordNumber(text.substr(0, x));
  const auto h = recordNumber(text.substr(x + 1));
  if (!w || !h || *w < 100 || *h < 100 || *w > 4000 || *h > 4000) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

// Returns the message for the first mistake, or nothing when all arguments fit. Some fields may
// already be set when a message comes back, so the caller must not use them then.
std::optional<std::string> readArguments(const std::vector<std::string>& arguments, StatisticsArguments& read) {
  if (arguments.empty() || (arguments[0] != "line" && arguments[0] != "pie" && arguments[0] != "order"))
    return "statistics erwartet line, pie oder order.";
  read.chart = arguments[0];
  std::size_t i = 1;
  if (read.chart == "order") {
    // An order's record number has its fixed place right after the chart word, so the options
    // begin at index 2 here and at index 1 for line and pie.
    const auto order = arguments.size() > 1 ? recordNumber(arguments[1]) : std::nullopt;
    if (!order) return "statistics order erwartet die Satznummer eines Auftrags.";
    read.chosen = *order;
    i = 2;
  }
  bool sized = false;
  for (; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // The one option without a value, so it has to be handled before the next test, which refuses
    // an option at the end of the arguments.
    if (option == "--pieces" && read.chart != "order") {
      read.pieces = true;
      continue;
    }
    if (i + 1 >= arguments.size()) return "statistics kennt die Angabe \"" + option + "\" nicht oder ihr fehlt der Wert.";
    const std::string& value = arguments[++i];
    if ((option == "--customer" || option == "--article") && read.chart != "order") {
      const auto n = recordNumber(value);
      // A subject other than Business shows that a customer or article was chosen already, so a
      // second choice is refused even if it repeats the first.
      if (!n || read.subject != TurnoverSubject::Business) return "Gewählt wird ein Kunde oder ein Artikel (Satznummer).";
      read.subject = option == "--customer" ? TurnoverSubject::Customer : TurnoverSubject::ArticleAmounts;
      read.chosen = *n;
    } else if (option == "--date" && read.chart != "order") {
      read.date = referenceDateArgument(value);
      if (!read.date) return "Das Bezugsdatum \"" + value + "\" ist kein Tag des Kalenders (TT.MM.JJJJ).";
    } else if (option == "--kind") {
      const auto kind = recordNumber(value);
      // A pie takes the kinds 1 to 4, line and order take 0 to 3, so --kind 4 fits pie but is
      // refused for line.
      const int lowest = read.chart == "pie" ? 1 : 0;
      const int highest = read.chart == "pie" ? 4 : 3;
      if (!kind || *kind < lowest || *kind > highest)
        return "--kind ist hier eine Zahl von " + std::to_string(lowest) + " bis " + std::to_string(highest) + ".";
      read.kind = static_cast<int>(*kind);
    } else if (option == "--png") {
      read.png = value;
    } else if (option == "--size") {
      if (!readSize(value, read.width, read.height)) return "--size erwartet BREITExHÖHE von 100 bis 4000, z. B. 960x640.";
      sized = true;
    } else {
      return "statistics kennt die Angabe \"" + option + "\" nicht.";
    }
  }
  // Settled after the loop so that --pieces may stand before or after --article. The subject moves
  // from amounts to quantities while chosen keeps the article.
  if (read.pieces) {
    if (read.subject != TurnoverSubject::ArticleAmounts) return "--pieces gilt nur mit --article.";
    read.subject = TurnoverSubject::ArticleQuantities;
  }
  if (sized && !read.png) return "--size gilt nur mit --png.";
  return std::nullopt;
}

} // namespace

int periodVerb(Context& context) {
  const auto& arguments = context.arguments;
  std::optional<PeriodChoice> choice;
  std::optional<std::string> date;
  // The last of several --date options counts, but a second period name is refused, because choice
  // is already set and the name falls through to the final branch.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--date" && i + 1 < arguments.size()) {
      date = referenceDateArgument(arguments[++i]);
      if (!date) return context.badInput("Das Bezugsdatum \"" + arguments[i] + "\" ist kein Tag des Kalenders (TT.MM.JJJJ).");
    } else if (!choice && periodChoiceNamed(arguments[i])) {
      choice = periodChoiceNamed(arguments[i]);
    } else {
      return context.badInput("period kennt die Angabe \"" + arguments[i] + "\" nicht.");
    }
  }
  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  const std::uint8_t kind = application.settings().bytes[settingsbyte::ChartKind];
  // A period named as an argument wins, then the one preselected by the stored chart kind; All is
  // left when that kind yields none.
  const PeriodChoice chosen = choice.value_or(preselectedPeriod(kind).value_or(PeriodChoice::All));
  context.out << jsonString(periodPattern(chosen, date.value_or(formatDate(context.clock->today())))) << '\n';
  return kExitOk;
}

int statisticsVerb(Context& context) {
  StatisticsArguments read;
  if (const auto error = readArguments(context.arguments, read)) return context.badInput(*error);
  if (read.png && !context.chartPictures) {
    context.err << "bilvano-cli: PNG-Ausgabe gibt es in diesem Programm nicht.\n";
    return kExitFailure;
  }

  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  Settings& settings = application.settings();
  // A reference into the settings, so a kind assigned through it is seen by the computations below
  // and by the final write. kindBefore keeps the value from the start to tell whether that write
  // is needed.
  std::uint8_t& storedKind = settings.bytes[settingsbyte::ChartKind];
  const std::uint8_t kindBefore = storedKind;
  // Choosing a kind in the window's menu stores it, as --kind does.
  if (read.kind) storedKind = static_cast<std::uint8_t>(*read.kind);
  const std::string reference = read.date.value_or(formatDate(context.clock->today()));

  // Leaving here skips the write at the end, so a --kind given together with a customer that does
  // not exist is not stored.
  if (read.subject == TurnoverSubject::Customer && !isRecordOf(store, RecordFileId::Customers, read.chosen))
    return context.badInput("Den Kunden " + std::to_string(read.chosen) + " gibt es nicht.");
  if ((read.subject == TurnoverSubject::ArticleAmounts || read.subject == TurnoverSubject::ArticleQuantities) &&
      !isRecordOf(store, RecordFileId::Articles, read.chosen))
    return context.badInput("Den Artikel " + std::to_string(read.chosen) + " gibt es nicht.");

  JsonLine json;
  std::string pictureError;
  if (read.chart == "line") {
    const LineKind kind = lineKindOf(storedKind);
    const auto path = lineFilePath(context.directories.temporary);
    writeLineFile(path, lineData(store, settings, read.subject, read.chosen, reference, kind));
    // Drawn, like the window, from what the file holds.
    const std::optional<LineData> data = readLineFile(path);
    json.text("chart", "line").text("title", "Umsatzstatistik").integer("kind", static_cast<int>(kind));
    json.text("checked", utf8FromCp1252(lineKindCaption(kind)));
    // If the file can't be read back, the JSON line still goes out, but without n, m, labels, axis
    // and values, and the picture writer gets the empty optional.
    if (data) {
      json.integer("n", data->n).integer("m", data->m).texts("labels", utf8(data->labels));
      json.texts("axis", data->axis).numbers("values", data->values);
    }
    if (read.png) pictureError = context.chartPictures->writeLineChart(data, read.width, read.height, *read.png);
  } else {
    PeriodSums sums;
    PieChart chart;
    int kind = 0;
    if (read.chart == "pie") {
      kind = pieKindOf(storedKind);
      storedKind = static_cast<std::uint8_t>(kind); // the whole turnover is no comparison: stored as the year
      sums = turnoverSums(store, settings, read.subject, read.chosen, reference);
      chart = turnoverPie(read.subject, sums, kind, turnoverUnit(store, settings, read.subject, read.chosen));
    } else {
      // orderTurnover looks the order up itself and returns nothing for one that does not exist,
      // so the checks further up deal with customers and articles only.
      const std::optional<OrderTurnover> order = orderTurnover(store, settings, read.chosen);
      if (!order) return context.badInput("Den Auftrag " + std::to_string(read.chosen) + " gibt es nicht.");
      kind = orderPieKindOf(storedKind);
      sums = order->sums;
      chart = orderPie(sums, kind, order->value, settings.forms[slot::Currency]);
    }
    json.text("chart", "pie").text("title", utf8FromCp1252(chart.title)).integer("kind", kind);
    json.text("checked", utf8FromCp1252(pieKindCaption(kind)));
    json.object("sums", JsonLine()
                            .number("T", sums.total)
                            .number("Y", sums.year)
                            .number("Q", sums.quarter)
                            .number("M", sums.month)
                            .number("D", sums.day));
    json.number("whole", chart.whole).number("part", chart.part).number("degrees", chart.degrees);
    json.texts("legend", utf8(chart.legend));
    if (read.png) pictureError = context.chartPictures->writePieChart(chart, read.width, read.height, *read.png);
  }
  store.closeAll();
  // The file is left alone when the kind did not change: for a line chart with 2 stored, --kind 2
  // writes nothing and --kind 3 does. The pie branch can change the kind even without --kind.
  if (storedKind != kindBefore) application.configurationFile().write(settings);
  // The JSON line is printed even if the picture failed; the failure then shows in the message and
  // the exit code.
  context.out << json.str() << '\n';
  if (!pictureError.empty()) {
    context.err << "bilvano-cli: " << pictureError << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

} // namespace bilvano::cli
