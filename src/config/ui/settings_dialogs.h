#pragma once
// The settings dialogs of the "&Einstellungen" menu. Each runs modally over `parent` and
// returns when it has closed; "Ü&bernehmen"/"&OK" has then written the configuration
// file, "&Abbruch" has read it again. A run-time failure (a file that cannot be read or
// written) closes the dialog and is thrown on as Failure, for the command wrapper to
// report as message 0.
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace bilvano {

class Application;

// What the dialogs need from outside their own windows.
struct SettingsDialogHooks {
  // The help button ("?" or "&Hilfe") opens the help at the dialog's keyword (Windows-1252:
  // "Firma", "Direktfakturierung", "Währung", "Umsatzsteuer", "Allgemein", "Bemerkungen",
  // "Eingabeformulare"). Unset: the button does nothing.
  std::function<void(const std::string& keyword)> showHelp;

  // The file-open dialog of "Firmenlogo": the chosen file's path, empty when none was
  // chosen. Unset: Qt's file dialog titled "Firmenlogo auswählen" with the filter
  // "Grafiken" (*.BMP;*.DIB, in either case), opened in `startDirectory`.
  std::function<QString(QWidget* parent, const QString& startDirectory)> pickLogoFile;
};

void runCompanyDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks = {});
void runDirectInvoicingDialog(Application& application, QWidget* parent,
                              const SettingsDialogHooks& hooks = {});
void runCurrencyDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks = {});
void runVatDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks = {});
void runGeneralSettingsDialog(Application& application, QWidget* parent,
                              const SettingsDialogHooks& hooks = {});
// "Mahnungseinstellungen": the days before each dunning letter and the fees.
void runDunningSettingsDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks = {});
void runRemarksDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks = {});
// After "&OK" a main window among `parent`'s ancestors shows the company logo anew.
void runInputFormsDialog(Application& application, QWidget* parent, const SettingsDialogHooks& hooks = {});

} // namespace bilvano
