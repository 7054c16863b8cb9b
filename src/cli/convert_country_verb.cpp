// bilvano-cli convert-country on|off: switches the country field of the customer form as
// "&OK" of the input forms does after "Ja" to message 59 (the verb is the confirmation):
// converts the customer file under the single-user lock, then stores the switch and
// writes the configuration file.
#include <ostream>

#include "cli/cli.h"
#include "cli/context.h"
#include "config/configuration_file.h"
#include "config/country_conversion.h"

namespace bilvano::cli {

int convertCountryVerb(Context& context) {
  if (context.arguments.size() != 1 || (context.arguments[0] != "on" && context.arguments[0] != "off"))
    return context.badInput("convert-country erwartet on oder off.");
  const bool on = context.arguments[0] == "on";

  Application application(context.directories, context.desktop, *context.clock);
  // The lock is held from reading the settings to writing them back.
  if (!application.lock().acquire()) return kExitLocked;
  struct Release {
    SingleUserLock& lock;
    ~Release() { lock.release(); }
  } release{application.lock()};
  application.start();

  // Converting twice would take the country for part of the postal code: a switch that
  // is already as asked leaves the file alone, as the dialog does.
  if (application.settings().countryField == on) {
    context.out << "Das Land-Eingabefeld ist schon " << (on ? "eingeschaltet" : "ausgeschaltet")
                << "; die Kundendatei bleibt, wie sie ist.\n";
    return kExitOk;
  }
  const CountryFieldConversion conversion = convertForCountryField(application.desktop(), application.lock(),
                                                                     application.directories().program, on, true);
  application.settings().countryField = on;
  application.configurationFile().write(application.settings());
  context.out << conversion.converted << (conversion.converted == 1 ? " Kundensatz" : " Kundensätze")
              << " umgesetzt; das Land-Eingabefeld ist " << (on ? "eingeschaltet" : "ausgeschaltet")
              << ".\n";
  return kExitOk;
}

} // namespace bilvano::cli
