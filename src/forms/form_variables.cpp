#include "forms/form_variables.h"

#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>

#include "base/cp1252.h"
#include "base/dates.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "config/vat_rates.h"
#include "forms/text_fit.h"
#include "forms/variable_name.h"
#include "orders/order_status.h"

namespace bilvano {

// What a variable's value is computed from.
struct FormVariables::Lookup {
  const FormRecordBuffers& records;
  const Settings& settings;
  const Record& company;
  FormPrintState& state;
  CalendarDate today;
  TurnoverFigures& turnover;
};

namespace {

using Lookup = FormVariables::Lookup;
using Compute = std::function<std::string(Lookup&)>;
using Buffer = Record FormRecordBuffers::*;

// ---- Value kinds.

std::string amount(double value, const Lookup& at) { return formatAmount(value, at.settings.decimals); }
std::string amount2(double value) { return formatAmount(value, 2); }

// A text field as stored: up to its NUL, trailing blanks kept (the fill pass trims them
// unless a suffix keeps them).
Compute text(Buffer buffer, const char* field) {
  return [=](Lookup& at) { return (at.records.*buffer).untrimmedText(field); };
}

// A text field holding a number, as an amount.
Compute amountOfText(Buffer buffer, const char* field) {
  return [=](Lookup& at) { return amount(numericValue((at.records.*buffer).text(field)), at); };
}

// A double field, written plainly.
Compute plainNumber(Buffer buffer, const char* field) {
  return [=](Lookup& at) { return formatPlain((at.records.*buffer).number(field)); };
}

// A flag bit: `whenSet` or `whenClear`.
Compute flag(Buffer buffer, const char* field, int bit, const char* whenSet, const char* whenClear) {
  return [=](Lookup& at) {
    return std::string((at.records.*buffer).integer(field) & bit ? whenSet : whenClear);
  };
}

// A field of the second address, or the customer's own field when it holds only blanks.
Compute secondAddressOr(const char* field, const char* customerField) {
  return [=](Lookup& at) {
    std::string value = at.records.secondAddress.untrimmedText(field);
    return trim(value).empty() ? at.records.customer.untrimmedText(customerField) : value;
  };
}

// A value of the supplementary record: the list printing reads that record for each
// entry only when a variable asked for it.
Compute special(Compute compute) {
  return [compute = std::move(compute)](Lookup& at) {
    at.state.specialDataUsed = true;
    return compute(at);
  };
}

// A field of the company record.
Compute company(const char* field) {
  return [=](Lookup& at) { return at.company.untrimmedText(field); };
}

// A bank name padded to a least width; it keeps its blanks, so the columns after it stand.
Compute companyBank(const char* field, std::size_t width) {
  return [=](Lookup& at) {
    at.state.keepBlanks = true;
    return padRight(at.company.untrimmedText(field), width);
  };
}

// An employee field, blanks trimmed on both sides.
Compute employee(const char* field) {
  return [=](Lookup& at) { return std::string(trim(at.records.employee.text(field))); };
}

// The sales price as a percentage of the purchase price; empty without a purchase price.
Compute margin(const char* salesPrice) {
  return [=](Lookup& at) {
    const double purchase = numericValue(at.records.article.text("EK"));
    if (purchase <= 0) return std::string();
    return amount2(numericValue(at.records.article.text(salesPrice)) / purchase * 100);
  };
}

// The customer's own dunning days of a level, or the configured ones.
Compute dunningDays(const char* field, std::size_t level) {
  return [=](Lookup& at) {
    std::string value = at.records.customer.untrimmedText(field);
    if (numericValue(value) >= 1) return value;
    return formatPlain(at.settings.dunningDays[level]);
  };
}

// A turnover figure of the print's customer: computed from the orders, so the records of
// the print stay as they are.
Compute customerTurnover(double PeriodSums::*period) {
  return [=](Lookup& at) {
    return amount(at.turnover.of(TurnoverSubject::Customer, at.records.customerNumber).*period, at);
  };
}

// A turnover figure of the print's article: its amount or its quantity sold.
Compute articleTurnover(TurnoverSubject subject, double PeriodSums::*period) {
  return [=](Lookup& at) { return amount(at.turnover.of(subject, at.records.articleNumber).*period, at); };
}

// The order list sums: over the whole form print, or over the current list block.
using Sums = ListSums FormPrintState::*;
Compute listSum(Sums sums, double (*of)(const ListSums&), bool twoDecimals) {
  return [=](Lookup& at) {
    const double value = of(at.state.*sums);
    return twoDecimals ? amount2(value) : amount(value, at);
  };
}

void addListSums(std::unordered_map<std::string, Compute>& table, const std::string& prefix, Sums sums) {
  table[prefix + "OFFEN"] = listSum(sums, [](const ListSums& s) { return s.open; }, false);
  table[prefix + "BEGLICHEN"] = listSum(sums, [](const ListSums& s) { return s.paid; }, false);
  table[prefix + "MWST"] = listSum(sums, [](const ListSums& s) { return s.vat; }, true);
  table[prefix + "3A"] = listSum(sums, [](const ListSums& s) { return s.exemptPaid; }, false);
  table[prefix + "BRUTTO"] = listSum(sums, [](const ListSums& s) { return s.paid - s.exemptPaid; }, false);
  table[prefix + "NETTO"] =
      listSum(sums, [](const ListSums& s) { return s.paid - s.exemptPaid - s.vat; }, false);
}

// ---- The vocabulary: every name compared for equality.

std::unordered_map<std::string, Compute> buildVocabulary() {
  const Buffer customer = &FormRecordBuffers::customer;
  const Buffer second = &FormRecordBuffers::secondAddress;
  const Buffer supplement = &FormRecordBuffers::supplement;
  const Buffer article = &FormRecordBuffers::article;
  const Buffer stock = &FormRecordBuffers::stock;
  const Buffer order = &FormRecordBuffers::order;
  const Buffer extension = &FormRecordBuffers::orderExtension;
  std::unordered_map<std::string, Compute> t;

  // The customer.
  for (const char* field : {"NUMMER", "ANREDE", "KENNUNG", "FIRMA", "NAME", "STRASSE", "ORT", "TELEFON", "TELEFAX",
                            "BEMERKUNG1", "BEMERKUNG2", "KONTAKT", "UMSATZ", "LAND"})
    t[std::string("KUNDEN.") + field] = text(customer, field);
  t["KUNDEN.VORNAME"] = [](Lookup& at) {
    std::string value = at.records.customer.untrimmedText("VORNAME");
    return trim(value).empty() ? std::string() : value;
  };
  t["KUNDEN.PLZ"] = [](Lookup& at) {
    const std::string postalCode = at.records.customer.untrimmedText("PLZ");
    const std::string country = at.records.customer.text("LAND");
    if (!at.settings.countryField || trim(country).empty()) return postalCode;
    return std::string(trim(country)) + "-" + postalCode;
  };
  t["KUNDEN.MAHN1"] = dunningDays("MAHN1", 1);
  t["KUNDEN.MAHN2"] = dunningDays("MAHN2", 2);
  t["KUNDEN.MWST"] = flag(customer, "FLAGS", 1, "frei", "MwSt");

  // Its second address.
  t["KUNDEN.STRASSE2"] = secondAddressOr("STRASSE2", "STRASSE");
  t["KUNDEN.PLZ2"] = secondAddressOr("PLZ2", "PLZ");
  t["KUNDEN.ORT2"] = secondAddressOr("ORT2", "ORT");
  t["KUNDEN.TELEFON2"] = secondAddressOr("TELEFON2", "TELEFON");
  t["KUNDEN.TELEFAX2"] = secondAddressOr("TELEFAX2", "TELEFAX");
  for (const char* field : {"ANSPRECHPARTNER1", "ANTELEFON1", "ANTELEFAX1", "ANSPRECHPARTNER2", "ANTELEFON2",
                            "ANTELEFAX2", "ANSPRECHPARTNER3", "ANTELEFON3", "ANTELEFAX3"})
    t[std::string("KUNDEN.") + field] = text(second, field);

  // Its supplementary record.
  t["KUNDEN.VK"] = special([](Lookup& at) { return formatPlain(at.records.supplement.integer("VK")); });
  t["KUNDEN.RABATT"] = special([](Lookup& at) { return formatPlain(at.records.supplement.integer("RABATT")); });
  t["KUNDEN.RABATT2"] = special([](Lookup& at) {
    const int discount = at.records.supplement.integer("RABATT");
    return discount == 0 ? std::string() : formatPlain(discount);
  });
  for (const char* field : {"ZUSATZNR", "ZUSATZ1", "ZUSATZ2", "EGID", "BANK", "BANKLEITZAHL", "KONTONUMMER"})
    t[std::string("KUNDEN.") + field] = special(text(supplement, field));

  // The article.
  for (const char* field : {"NUMMER", "UMSATZSTEUERSATZ", "BEZEICHNUNG1", "BEZEICHNUNG2", "BEZEICHNUNG3",
                            "BEZEICHNUNG4", "EINHEIT", "WARENGRUPPE", "BEMERKUNG"})
    t[std::string("ARTIKEL.") + field] = text(article, field);
  t["ARTIKEL.UMSATZSTEUER"] = [](Lookup& at) {
    return vatRateText(at.settings, at.records.article.text("UMSATZSTEUERSATZ"));
  };
  t["ARTIKEL.EK"] = amountOfText(article, "EK");
  t["ARTIKEL.VK"] = amountOfText(article, "VK");
  t["ARTIKEL.VK2"] = amountOfText(article, "VK2");
  t["ARTIKEL.VK3"] = amountOfText(article, "VK3");
  t["ARTIKEL.GEWINN%"] = margin("VK");
  t["ARTIKEL.GEWINN2%"] = margin("VK2");
  t["ARTIKEL.GEWINN3%"] = margin("VK3");
  t[cp1252("ARTIKEL.RABATTFÄHIG")] = flag(article, "ARTIKELFLAGS", 1, "Nein", "Ja");
  t["ARTIKEL.LAGERARTIKEL"] = flag(article, "ARTIKELFLAGS", 2, "Nein", "Ja");
  t[cp1252("ARTIKEL.PROVISIONSFÄHIG")] = flag(article, "ARTIKELFLAGS", 4, "Nein", "Ja");

  // Its stock record.
  for (const char* field : {"NUMMER", "ORT1", "ORT2", "BESTELLMENGE", "BESTELLNUMMER"})
    t[std::string("LAGER.") + field] = text(stock, field);
  t["LAGER.BESTAND"] = plainNumber(stock, "BESTAND");
  t["LAGER.MINDESTBESTAND"] = plainNumber(stock, "MINDESTBESTAND");
  t["BESTELLPREIS"] = [](Lookup& at) {
    return amount(numericValue(at.records.stock.text("BESTELLMENGE")) * numericValue(at.records.article.text("EK")),
                  at);
  };
  t["EINVENTUR"] = [](Lookup& at) {
    std::string value =
        amount2(at.records.stock.number("BESTAND") * numericValue(at.records.article.text("VK")));
    at.state.inventoryTotal += numericValue(value); // the total of the values as printed
    return value;
  };
  t["INVENTUR"] = [](Lookup& at) { return amount2(at.state.inventoryTotal); };

  // The order and its extension (AUFTRAG.OFFEN... is a prefix name, below).
  for (const char* field : {"NUMMER", "BESTELLDATUM", "BEARDATUM", "DATUM", "BESTELLART", "VERSANDART", "BEMERKUNG1",
                            "BEMERKUNG2", "BEMERKUNG3", "BEMERKUNG4"})
    t[std::string("AUFTRAG.") + field] = text(order, field);
  t["AUFTRAG.ZUSATZ"] = text(extension, "ZUSATZ");
  t["AUFTRAG.BEGLICHEN"] = [](Lookup& at) { return amount(at.records.order.number("BEGLICHEN"), at); };
  t["AUFTRAG.BETRAG"] = [](Lookup& at) {
    return amount(at.records.order.number("OFFEN") + at.records.order.number("BEGLICHEN"), at);
  };
  t["AUFTRAG.STATUS"] = [](Lookup& at) {
    return statusName(static_cast<std::uint16_t>(at.records.order.integer("STATUS")));
  };

  // Turnover figures of today.
  t["KUNDEN.JAHRESUMSATZ"] = customerTurnover(&PeriodSums::year);
  t["KUNDEN.QUARTALSUMSATZ"] = customerTurnover(&PeriodSums::quarter);
  t["KUNDEN.MONATSUMSATZ"] = customerTurnover(&PeriodSums::month);
  t["KUNDEN.TAGESUMSATZ"] = customerTurnover(&PeriodSums::day);
  for (const auto& [suffix, subject] : {std::pair{"", TurnoverSubject::ArticleAmounts},
                                        std::pair{"ST", TurnoverSubject::ArticleQuantities}}) {
    const std::string end = std::string("UMSATZ") + suffix;
    t["ARTIKEL." + end] = articleTurnover(subject, &PeriodSums::total);
    t["ARTIKEL.JAHRES" + end] = articleTurnover(subject, &PeriodSums::year);
    t["ARTIKEL.QUARTALS" + end] = articleTurnover(subject, &PeriodSums::quarter);
    t["ARTIKEL.MONATS" + end] = articleTurnover(subject, &PeriodSums::month);
    t["ARTIKEL.TAGES" + end] = articleTurnover(subject, &PeriodSums::day);
  }

  // The company.
  for (const char* field : {"NAME1", "NAME2", "STRASSE", "ORT", "TELEFON", "TELEFAX", "TELEX", "BTX",
                            "BANKLEITZAHL1", "KONTONUMMER1", "BANKLEITZAHL2", "KONTONUMMER2", "EGID"})
    t[std::string("FIRMA.") + field] = company(field);
  t["FIRMA.BANK1"] = companyBank("BANK1", 20);
  t["FIRMA.BANK2"] = companyBank("BANK2", 12);

  // Today, the page, the currency and the VAT rates.
  t["DATUM"] = [](Lookup& at) { return formatDate(at.today); };
  t["TAG"] = [](Lookup& at) { return formatPlain(at.today.day); };
  t["MONAT"] = [](Lookup& at) { return formatPlain(at.today.month); };
  t["JAHR"] = [](Lookup& at) { return formatPlain(at.today.year); };
  t["SEITE"] = [](Lookup& at) { return formatPlain(at.state.page); };
  t["WAEHRUNG"] = [](Lookup& at) { return at.settings.forms[slot::Currency]; };
  for (std::size_t vatClass = 0; vatClass <= 4; ++vatClass)
    t["MWST_" + std::to_string(vatClass)] = [vatClass](Lookup& at) { return at.settings.vatRates[vatClass]; };

  // The order list sums (filled by the list printing).
  addListSums(t, "AUF", &FormPrintState::listSums);
  addListSums(t, "AUFLISTE", &FormPrintState::listBlockSums);

  // The employee of the order.
  for (const char* field : {"NUMMER", "ANREDE", "NAME1", "NAME2", "STRASSE", "PLZ", "ORT"})
    t[std::string("MITARBEITER.") + field] = employee(field);
  t["MITARBEITER"] = [](Lookup& at) {
    return std::string(trim(at.records.employee.text("NAME1"))) + " " +
           std::string(trim(at.records.employee.text("NAME2")));
  };
  // The whole commission, never cut: six characters would turn 1234.56 into "1234.5".
  t["MITARBEITER.PROVISION"] = [](Lookup& at) {
    return amount2(numericValue(at.records.employee.text("PROVISION")));
  };
  return t;
}

const std::unordered_map<std::string, Compute>& vocabulary() {
  static const auto table = buildVocabulary();
  return table;
}

// The dunning level named after "MAHNGE": 1 ... 5, or nothing (a beep and the name itself).
std::optional<std::size_t> dunningLevel(std::string_view afterMahnge) {
  const double level = std::trunc(numericValue(afterMahnge));
  if (level >= 1 && level <= 5) return static_cast<std::size_t>(level);
  return std::nullopt;
}

} // namespace

std::optional<std::string> FormVariables::prefixValue(const std::string& name, const std::string& written,
                                                      Lookup& at) {
  const std::string_view trimmed = trim(name);
  std::optional<std::string> value;
  if (trimmed.starts_with("AUFTRAG.OFFEN")) {
    const double open = records_.order.number("OFFEN");
    const std::size_t plus = name.find('+');
    if (plus == std::string::npos) {
      value = amount(open, at);
    } else if (const std::string_view after = std::string_view(name).substr(plus + 1); after.starts_with("MAHNGE")) {
      if (const auto level = dunningLevel(after.substr(6))) value = amount(open + settings_.dunningFees[*level], at);
    } else {
      value = amount(open + numericValue(after), at);
    }
  } else if (trimmed.starts_with("MAHNGE")) {
    if (const auto level = dunningLevel(trimmed.substr(6))) value = amount2(settings_.dunningFees[*level]);
  } else {
    return std::nullopt;
  }
  if (!value) {
    // A dunning level outside 1 ... 5.
    desktop_.beep();
    value = written;
  }
  return value;
}

FormVariables::FormVariables(const FormRecordBuffers& records, const Settings& settings, const Clock& clock,
                             Desktop& desktop, TurnoverFigures& turnover)
    : records_(records), settings_(settings), clock_(clock), desktop_(desktop), turnover_(turnover) {}

std::string FormVariables::resolve(std::string_view token, FormPrintState& state, PrintJob& job) {
  job.poll();
  if (token.size() < 2) return std::string(token);
  const VariableName variable = splitWidthSuffix(token.substr(1, token.size() - 2));
  const std::string name = capitals(variable.name);

  Record company(layout::company);
  company.bytes() = settings_.company;
  company.bytes().resize(layout::company.length, '\0');
  Lookup at{records_, settings_, company, state, clock_.today(), turnover_};

  std::optional<std::string> value;
  if (const auto it = vocabulary().find(name); it != vocabulary().end()) value = it->second(at);
  else value = prefixValue(name, variable.name, at);
  if (!value) return std::string(token);

  if (variable.keepBlanks) state.keepBlanks = true;
  std::string result = applyWidth(std::move(*value), variable.width);
  if (!state.keepBlanks) result.resize(trimRight(result).size());
  return result;
}

} // namespace bilvano
