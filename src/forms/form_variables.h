#pragma once
// The variables of the form language: {KUNDEN.NAME}, {ARTIKEL.VK2}, {AUFTRAG.OFFEN+MAHNGE2},
// {DATUM} ... Each names a field of the records of the form print, a value computed from
// them, a setting, today's date or a running total. Names are matched in capitals
// ({kunden.name} is {KUNDEN.NAME}) and may end in a width suffix (variable_name.h); a name
// that is not a variable comes back as it was written.
#include <optional>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "forms/form_fill.h"
#include "forms/form_records.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "stats/turnover.h"

namespace bilvano {

class FormVariables : public VariableResolver {
public:
  // Reads `records` as they stand when a variable is met; the settings give the decimals,
  // the VAT rates, the currency, the dunning days and fees, the company and the country
  // field option; `turnover` the turnover figures of the print's customer and article.
  FormVariables(const FormRecordBuffers& records, const Settings& settings, const Clock& clock, Desktop& desktop,
                TurnoverFigures& turnover);

  std::string resolve(std::string_view token, FormPrintState& state, PrintJob& job) override;

  struct Lookup;

private:
  // The names compared as prefixes, AUFTRAG.OFFEN... and MAHNGE...: their value, or
  // nullopt for any other name. `name` is in capitals, `written` as the form has it.
  std::optional<std::string> prefixValue(const std::string& name, const std::string& written, Lookup& at);

  const FormRecordBuffers& records_;
  const Settings& settings_;
  const Clock& clock_;
  Desktop& desktop_;
  TurnoverFigures& turnover_;
};

} // namespace bilvano
