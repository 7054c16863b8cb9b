/*
 * Fills a stock form from FIELD=VALUE texts, one after the other, and stops at the first that does
 * not fit, after printing why. Two check boxes and the supplier are handled by name; other names
 * are searched among the form's own inputs, and their values are converted to Windows-1252,
 * measured and then typed into the form. Assignments before the bad one stay in the form, so a
 * caller must not save it after false.
 */
#include "cli/stock_fields.h"

#include "base/cp1252.h"
#include "base/numbers.h"
#include "masterdata/stock_records.h"

namespace bilvano::cli {
namespace {

bool typeCheckBox(StockForm& form, std::int32_t flag, const std::string& name, const std::string& value,
                  const Context& context) {
  if (value != "J" && value != "N") {
    context.badInput(name + " erwartet J oder N, nicht \"" + value + "\".");
    return false;
  }
  form.setChecked(flag, value == "J");
  return true;
}

} // namespace

bool typeStockFields(StockForm& form, const std::vector<std::string>& assignments, const Context& context) {
  for (const std::string& assignment : assignments) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
      context.badInput("Erwartet LAGER.FELD=WERT, nicht \"" + assignment + "\".");
      return false;
    }
    const std::string name = assignment.substr(0, equals);
    const std::string value = assignment.substr(equals + 1);
    if (name == "AUTOMATISCHE_BESTELLUNG") {
      if (!typeCheckBox(form, stockflag::AutomaticOrdering, name, value, context)) return false;
      continue;
    }
    if (name == "ARTIKEL_BESTELLT") {
      if (!typeCheckBox(form, stockflag::Ordered, name, value, context)) return false;
      continue;
    }
    if (name == "LIEFERANT") {
      const auto customer = leadingNumber(value);
      // -1 is let through and skips the lookup further down, which is made for numbers from 0 on.
      if (!customer || *customer < -1 || *customer > 2147483647.0 || *customer != static_cast<std::int64_t>(*customer)) {
        context.badInput("LIEFERANT erwartet eine Satznummer der Kundendatei, nicht \"" + value + "\".");
        return false;
      }
      // The number is entered first and the form then asked whether it found a supplier, so a
      // refused number has already been set in the form.
      form.setSupplier(static_cast<std::int64_t>(*customer));
      // The window offers only customers of the file as suppliers.
      if (*customer >= 0 && !form.hasSupplier()) {
        context.badInput("LIEFERANT: Den Kunden mit der Satznummer " + value + " gibt es nicht.");
        return false;
      }
      continue;
    }
    const StockInput* input = nullptr;
    for (const StockInput& candidate : StockForm::inputs())
      if (name == candidate.field) input = &candidate;
    if (!input) {
      context.badInput("Das Lagerfeld " + name + " gibt es nicht.");
      return false;
    }
    const auto text = cp1252FromUtf8(value);
    if (!text) {
      context.badInput("Der Wert für LAGER." + name + " enthält Zeichen, die nicht gespeichert werden können.");
      return false;
    }
    // Measured after the conversion, because the limit counts Windows-1252 characters: an ü is one
    // byte here but two in the UTF-8 argument.
    if (text->size() > static_cast<std::size_t>(input->characters)) {
      context.badInput("LAGER." + name + " fasst höchstens " + std::to_string(input->characters) + " Zeichen.");
      return false;
    }
    if (!form.type(name, *text)) {
      context.badInput("LAGER." + name + " nimmt \"" + value + "\" nicht an (keine Zahl oder zu groß).");
      return false;
    }
  }
  return true;
}

} // namespace bilvano::cli
