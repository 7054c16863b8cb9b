#pragma once
// "&Drucken..." of the customer, article and stock menus: "Was möchten Sie Ausdrucken"
// chooses labels (the kind's label form, on the label printer), a form ("Formular
// auswählen") or a serial letter ("Serienbrieftext auswählen"), both on the standard
// printer; the record form then opens in its print mode, and its "&Drucken" prints the
// records it selects: for customers the range of the "Drucker-Dialog" for addresses, for
// articles and stock the form's content as a search ("VON", "AB" in the number field).
#include <cstdint>
#include <optional>
#include <string>

#include "printing/printer_roles.h"
#include "printing/record_print.h"

class QWidget;

namespace bilvano {

class Application;
class Record;

struct RecordPrintChoice {
  RecordPrintKind kind = RecordPrintKind::Customers;
  std::string form;  // a stored path (Windows-1252)
  std::string title; // the record form's title (Windows-1252)
  PrinterRole role = PrinterRole::Standard;
};

// The print selection and the file for the choice, the job's copies set to the role's;
// nullopt when cancelled or no file was chosen.
std::optional<RecordPrintChoice> chooseRecordPrint(Application& application, QWidget* parent, RecordPrintKind kind);

// The print mode's "&Drucken" over the record form's content `shown` at record `current`.
// Throws Failure from the record files, after the job was aborted.
void printFromRecordForm(Application& application, QWidget* parent, const RecordPrintChoice& choice,
                         const Record& shown, std::int64_t current);

} // namespace bilvano
