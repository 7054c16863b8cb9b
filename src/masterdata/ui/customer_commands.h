#pragma once
// The customer commands of the main menu: "&Bearbeiten..." (the customer form, also F1)
// and "&Liste..." (the customer list; a customer picked there opens in the form).
#include <cstdint>
#include <string>

#include "masterdata/customer_form.h"

class QWidget;

namespace bilvano {

class Application;
struct RecordPrintChoice;
class CommandTable;
class Pictures;

// Shows the customer form of `mode` titled `title` (Windows-1252) over the application's
// files, on `startRecord` in the edit and select modes (a new record when negative). The
// customer chosen in the order-entry and select modes, -1 otherwise. In the print mode,
// `printing` names what the main button prints; the form's "Formular auswählen" may
// replace its file.
std::int64_t openCustomerForm(Application& application, const Pictures& pictures, QWidget* parent,
                              CustomerFormMode mode, const std::string& title, std::int64_t startRecord = -1,
                              RecordPrintChoice* printing = nullptr);

void addCustomerCommands(CommandTable& table, Application& application, const Pictures& pictures, QWidget* parent);

} // namespace bilvano
