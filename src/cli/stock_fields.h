#pragma once
// LAGER.FIELD=VALUE arguments: what a script types into the stock form of a record.
#include <string>
#include <vector>

#include "cli/context.h"
#include "masterdata/stock_form.h"

namespace bilvano::cli {

// Types each FIELD=VALUE (the "LAGER." prefix already removed) into `form` as the user
// would: the form's eight inputs (NUMMER, LIEFERDATUM, BESTAND, MINDESTBESTAND, ORT1, ORT2,
// BESTELLNUMMER, BESTELLMENGE) with their rules, the check boxes AUTOMATISCHE_BESTELLUNG
// and ARTIKEL_BESTELLT as J or N, and LIEFERANT as the record number of the supplier
// chosen through the customer form. The caller saves the form afterwards. Returns false
// after printing a German message for the first bad argument.
bool typeStockFields(StockForm& form, const std::vector<std::string>& assignments, const Context& context);

} // namespace bilvano::cli
