#pragma once
// The settings dialogs of the "&Einstellungen" menu. Each runs modally over `parent` and
// returns when it has closed; "Ü&bernehmen"/"&OK" has then written the configuration
// file, "&Abbruch" has read it again.
class QWidget;

namespace bilvano {

class Application;

void runCompanyDialog(Application& application, QWidget* parent);
void runDirectInvoicingDialog(Application& application, QWidget* parent);
void runCurrencyDialog(Application& application, QWidget* parent);
void runVatDialog(Application& application, QWidget* parent);
void runGeneralSettingsDialog(Application& application, QWidget* parent);
void runRemarksDialog(Application& application, QWidget* parent);
void runInputFormsDialog(Application& application, QWidget* parent);

} // namespace bilvano
