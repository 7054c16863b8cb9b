// bilvano-cli add employee FIELD=VALUE...: an employee typed into a new
// "Mitarbeitereingabe" and taken over.
#include <ostream>

#include "base/cp1252.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "masterdata/employee_form.h"

namespace bilvano::cli {

// The loop starts at the second argument, so the list must not be empty; addVerb() calls this only
// after finding "employee" in first place. Each field is typed into the form on its own, and the
// first one refused ends the verb before take().
int addEmployeeVerb(Context& context) {
  Application application(context.directories, context.desktop, *context.clock);
  if (!application.lock().acquire()) return kExitLocked;
  application.start();
  RecordStore store(context.directories.program, context.desktop);
  EmployeeForm form({store, application.settings(), context.desktop}, -1);
  for (auto it = context.arguments.begin() + 1; it != context.arguments.end(); ++it) {
    const auto equals = it->find('=');
    if (equals == std::string::npos) return context.badInput("Erwartet FELD=WERT, nicht \"" + *it + "\".");
    const std::string name = it->substr(0, equals);
    const std::string value = it->substr(equals + 1);
    // Goes through its own setter instead of type(), so it has to be caught before the lookup
    // among the form's inputs.
    if (name == "MITARBEITERFLAGS") { // the two radio buttons: 1 per order, 0 in % per article
      if (value != "0" && value != "1") return context.badInput("MITARBEITERFLAGS erwartet 0 oder 1.");
      form.setCommissionPerOrder(value == "1");
      continue;
    }
    const EmployeeInput* input = nullptr;
    for (const EmployeeInput& candidate : EmployeeForm::inputs())
      if (name == candidate.field) input = &candidate;
    if (!input) return context.badInput("Das Feld " + name + " gibt es in der Mitarbeitereingabe nicht.");
    const auto text = cp1252FromUtf8(value);
    if (!text) return context.badInput("Der Wert für " + name + " enthält Zeichen, die nicht gespeichert werden können.");
    // Measured after the conversion, where each character is one byte: "Müller" counts as 6, while
    // its UTF-8 form has 7 bytes. Too long a text is refused, not cut.
    if (text->size() > static_cast<std::size_t>(input->characters))
      return context.badInput(name + " fasst höchstens " + std::to_string(input->characters) + " Zeichen.");
    // The number field NUMMER gets its own message because its permitted range can be named; the
    // other refusals quote the value as typed.
    if (!form.type(name, *text)) {
      if (name == "NUMMER") return context.badInput("Die Personalnummer muss eine Zahl von 0 bis 2147483647 sein.");
      return context.badInput("Der Wert für " + name + " ist keine passende Zahl: \"" + value + "\".");
    }
  }
  if (!form.take()) return kExitFailure; // message 2 has been shown
  store.closeAll();
  context.out << form.recordNumber() << '\n';
  return kExitOk;
}

} // namespace bilvano::cli
