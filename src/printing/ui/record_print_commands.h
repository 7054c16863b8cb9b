#pragma once
// Printing from the record forms in their print mode. "&Drucken..." of the customer,
// article and stock menus: "Was möchten Sie Ausdrucken" chooses labels (the kind's label
// form, on the label printer), a form ("Formular auswählen") or a serial letter
// ("Serienbrieftext auswählen"), both on the standard printer; the main menu's letters and
// serial letters open the customer form the same way. The form's "&Drucken" prints the
// records it selects: for customers the range of the "Drucker-Dialog" for addresses, for
// articles and stock the form's content as a search ("VON", "AB" in the number field). The
// customer form's "Werk&zeuge" entries print over the customer shown the same way.
#include <cstdint>
#include <optional>
#include <string>

#include "printing/document_prints.h"
#include "printing/printer_roles.h"
#include "printing/record_print.h"

class QWidget;

namespace bilvano {

class Application;
class CustomerForm;
class Pictures;
class Record;

// What a record form's print mode prints with its main button; the customer form's
// "Formular auswählen" may replace the file.
struct RecordPrintChoice {
  RecordPrintKind kind = RecordPrintKind::Customers;
  std::string form;  // a stored or chosen path (Windows-1252)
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

// The main menu's letters and serial letters: the customer form in its print mode, after
// the serial-letter text was chosen.
void openCustomerFormForPrinting(Application& application, const Pictures& pictures, QWidget* parent,
                                 const CustomerPrint& print);

// The customer form's printing (CustomerFormWindowHooks::print): its main button in the
// print mode (`printing`, nullptr in the other modes) and its "Werk&zeuge" entries over
// the customer shown, which is written first when it is stored. Whether `command` prints;
// with `run`, prints as printFromRecordForm does.
bool printFromCustomerForm(Application& application, QWidget* parent, RecordPrintChoice* printing, int command,
                           bool run, CustomerForm& form);
// The orders picture button of the print mode: "Formular auswählen" for the main button's
// form; a file chosen replaces it.
void chooseCustomerFormPrintFile(QWidget* parent, RecordPrintChoice& printing);

} // namespace bilvano
