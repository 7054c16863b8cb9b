// bilvano-cli commission list|orders: the commission evaluations of the employee
// management, with the period asked as the period dialog asks it.
#include <ostream>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "cli/period_option.h"
#include "core/application.h"
#include "orders/order_amounts.h"
#include "orders/order_status.h"
#include "stats/commission.h"
#include "store/list_view.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// An unknown name gives an empty optional, which leaves the message to the caller. The comparison
// is exact, so Fixed is refused.
std::optional<ListMode> listModeNamed(const std::string& name) {
  if (name == "fixed") return ListMode::Fixed;
  if (name == "compressed") return ListMode::Compressed;
  if (name == "true") return ListMode::TrueLength;
  return std::nullopt;
}

// One order of the employee's list with what it earned.
JsonLine orderLineOf(RecordStore& store, OrderLines& lines, const Record& employee, std::int64_t n) {
  Record order(layout::order);
  store.open(RecordFileId::OrderMain).read(n, order.bytes());
  // Cut to 16 unsigned bits so that the flags can be tested with a mask; a stored -1 would become
  // 65535.
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  const double base =
      commissionBase(lines.lines(order.number("POSITION")), lines.rulesFor(order.integer("KUNDE")));
  // A cancelled order earns nothing, yet its base is still printed, so a line can show a base
  // above 0 beside a commission of 0. The mask binds tighter than the question mark, so no
  // brackets are needed.
  const double earned = status & orderstatus::Cancelled ? 0 : orderCommission(employee, base);
  // The amount is the open part plus the settled part: 40 open and 60 settled give 100. Texts are
  // converted because the records hold Windows-1252.
  return JsonLine()
      .integer("record", n)
      .text("number", utf8FromCp1252(order.text("NUMMER")))
      .text("date", utf8FromCp1252(trim(order.text("DATUM"))))
      .text("status", utf8FromCp1252(statusName(status)))
      .integer("customer", order.integer("KUNDE"))
      .number("amount", order.number("OFFEN") + order.number("BEGLICHEN"))
      .number("base", base)
      .number("commission", earned);
}

} // namespace

// Arguments are checked before the application is created, so a misspelt call never touches the
// lock. Checks that need settings or the employee file follow after the start.
int commissionVerb(Context& context) {
  const auto& arguments = context.arguments;
  if (arguments.empty() || (arguments[0] != "list" && arguments[0] != "orders"))
    return context.badInput("commission erwartet list oder orders.");
  const bool ofOneEmployee = arguments[0] == "orders";
  std::size_t i = 1;
  std::int64_t employee = -1;
  if (ofOneEmployee) {
    // The number arrives as a double, so sign, upper limit and wholeness are tested before the
    // cast; 2.5 differs from its integer part 2 and is refused.
    const std::optional<double> number = arguments.size() > 1 ? wholeNumber(arguments[1]) : std::nullopt;
    if (!number || *number < 0 || *number > 2147483647.0 || *number != static_cast<std::int64_t>(*number))
      return context.badInput("commission orders erwartet die Satznummer eines Mitarbeiters.");
    employee = static_cast<std::int64_t>(*number);
    i = 2;
  }
  PeriodOption period;
  ListMode mode = ListMode::Fixed;
  for (; i < arguments.size(); ++i) {
    // An option can belong to the period and still be wrong, hence the separate look at the error.
    if (period.take(arguments, i)) {
      if (!period.error().empty()) return context.badInput(period.error());
      continue;
    }
    // With orders, or as the last argument, --mode falls through to the message about unknown
    // arguments.
    if (arguments[i] == "--mode" && !ofOneEmployee && i + 1 < arguments.size()) {
      const auto chosen = listModeNamed(arguments[++i]);
      if (!chosen) return context.badInput("--mode kennt fixed, compressed und true, nicht \"" + arguments[i] + "\".");
      mode = *chosen;
      continue;
    }
    return context.badInput("commission kennt die Angabe \"" + arguments[i] + "\" nicht.");
  }

  Application application(context.directories, context.desktop, *context.clock);
  // Declared after application, so it is destroyed first. The lock must be held before start and
  // the file access that follows.
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  const Settings& settings = application.settings();
  // Needs the loaded settings for the stored preselection, and can itself set an error, which is
  // why the error is tested again below.
  const std::optional<std::string> pattern =
      period.pattern(settings.bytes[settingsbyte::ChartKind], context.clock->today());
  if (!period.error().empty()) return context.badInput(period.error());
  const std::string& temporary = context.directories.temporary;

  if (!ofOneEmployee) {
    const CommissionResult result = buildCommissionList(store, settings, context.desktop, temporary, pattern);
    if (!result.written) return kExitFailure;
    if (result.listed.empty()) {
      showMessage(context.desktop, 52, ButtonSet::Abort);
      return kExitFailure;
    }
    const ListView view(store, ListKind::Employees, listFilePath(temporary, listfile::Employees));
    context.out << utf8FromCp1252(view.header(mode)) << '\n' << listRule() << '\n';
    for (std::int64_t line = 0; line < view.count(); ++line) context.out << utf8FromCp1252(view.line(line, mode)) << '\n';
    store.closeAll();
    return kExitOk;
  }

  // Record numbers start at 0: with 5 employees, 4 is the last one accepted.
  if (employee >= store.open(RecordFileId::Employees).count())
    return context.badInput("Den Mitarbeiter " + std::to_string(employee) + " gibt es nicht.");
  // "&Abbruch" in the period dialog: no list, nothing changes.
  if (!pattern) return kExitOk;
  const CommissionResult result =
      buildEmployeeOrderList(store, settings, context.desktop, temporary, employee, *pattern);
  if (!result.written) return kExitFailure;
  // An empty list file would show every order: an employee without orders gets message 52.
  if (result.listed.empty()) {
    showMessage(context.desktop, 52, ButtonSet::Abort);
    return kExitFailure;
  }
  // Read after the list is built, so the lines use the employee record as the build left it.
  Record record(layout::employee);
  store.open(RecordFileId::Employees).read(employee, record.bytes());
  // Created once and shared by all lines of the output.
  OrderLines lines(store, settings);
  for (const std::int64_t n : result.listed) context.out << orderLineOf(store, lines, record, n).str() << '\n';
  store.closeAll();
  return kExitOk;
}

} // namespace bilvano::cli
