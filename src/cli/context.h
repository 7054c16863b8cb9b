#pragma once
// What every verb of bilvano-cli gets: the global options turned into the program's
// directories, a clock, the stream desktop and, where the program has them, the print
// devices of the windowing toolkit.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/stream_desktop.h"
#include "core/application.h"
#include "platform/clock.h"
#include "platform/render_targets.h"
#include "stats/chart_pictures.h"

namespace bilvano::cli {

struct Context {
  Directories directories;
  std::unique_ptr<Clock> clock;
  StreamDesktop& desktop;
  std::ostream& out;
  std::ostream& err;
  std::vector<std::string> arguments; // the verb's own arguments
  RenderTargets* renderTargets = nullptr; // PDF files and PNG pages; none: not available
  ChartPictures* chartPictures = nullptr; // the charts as PNG; none: not available

  // Prints a German error for bad input and gives the matching exit status.
  int badInput(const std::string& utf8Message) const;
};

int settingsVerb(Context& context);
int recordsVerb(Context& context);
int convertCountryVerb(Context& context);
int searchVerb(Context& context);
int listVerb(Context& context);
int sortVerb(Context& context);
int addVerb(Context& context);
int addArticleVerb(Context& context); // add article ...
int addOrderVerb(Context& context);   // add order ...
int copyVerb(Context& context);       // copy order ...
int deleteVerb(Context& context);     // delete order ...
int totalsVerb(Context& context);
int calculateVerb(Context& context);
int fillVerb(Context& context);
int printVerb(Context& context);
// The dunning verbs (dunning_verbs.cpp).
int dunningVerb(Context& context);
int dunningSettingsVerb(Context& context);
int backupVerb(Context& context);
int backupCheckVerb(Context& context);
int restoreVerb(Context& context);
int volumesVerb(Context& context);
int deleteDataVerb(Context& context);
int stockListVerb(Context& context);
// The status verbs (status_verbs.cpp).
int payVerb(Context& context);
int closeVerb(Context& context);
int unpayVerb(Context& context);
int cancelVerb(Context& context);
int statusVerb(Context& context);
int collectiveInvoiceVerb(Context& context);
int receiveVerb(Context& context); // the receipt of goods of a purchase order
// The purchasing verbs (purchase_verbs.cpp).
int reorderVerb(Context& context);
int convertSubscriptionsVerb(Context& context);
int listOrdersVerb(Context& context); // list orders ...
int orderListVerb(Context& context);
int sortOrdersVerb(Context& context); // sort orders|subscriptions|purchases ...
int orderMaintenanceVerb(Context& context);
int printListVerb(Context& context);
int printRecordsVerb(Context& context);
// "add employee": the rest of "add" is in customer_verbs.cpp.
int addEmployeeVerb(Context& context);
int periodVerb(Context& context);
int statisticsVerb(Context& context);
int commissionVerb(Context& context);

} // namespace bilvano::cli
