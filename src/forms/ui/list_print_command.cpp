/*
 * Writes the shown list to the temporary print list and prints it through a list form after asking
 * for the copies. The hook from listPrinter does both steps, while printListForm expects the list
 * to be written already. The pages are drawn in a callback of runRolePrint, which hands in the
 * device and the job.
 */
#include "forms/ui/list_print_command.h"

#include "base/cp1252.h"
#include "core/application.h"
#include "forms/list_print.h"
#include "forms/print_job.h"
#include "printing/printer_roles.h"
#include "printing/ui/print_dialogs.h"
#include "printing/ui/role_printer.h"
#include "store/list_view.h"

namespace bilvano {

void printListForm(Application& application, QWidget* parent, const std::string& form) {
  // A missing form would print nothing: said before anything is asked.
  if (!formAvailable(form, application.directories().program, application.desktop())) return;
  Settings& settings = application.settings();
  // The hooks refer to variables of this function, so they may not be used after it returns.
  RangeDialogHooks hooks;
  hooks.setUpPrinter = [&] { setUpRolePrinter(settings, PrinterRole::Standard, parent); };
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  // A list starts at one copy, whatever the printers' copies say.
  const auto answer = runCopiesDialog(1, hooks, parent);
  // No answer ends the command before a printer is touched.
  if (!answer) return;
  const int copies = clampedCopies(answer->copies);
  const ListPrintServices services{application.records(), application.settings(), application.clock(),
                                   application.desktop(), application.directories().program,
                                   application.directories().temporary};
  runRolePrint(
      settings, application.desktop(), parent, PrinterRole::Standard, answer->destination, cp1252(kListJobName),
      [&](PrintDevice& device, PrintJob& job, bool) { return printList(services, device, form, copies, job); },
      // The record files the list read are closed as after every print.
      [&application] { application.records().closeAll(); });
}

std::function<void(const ListView& view, QWidget* window)> listPrinter(Application& application,
                                                                        std::size_t formSlot) {
  // The application is held by reference and has to outlive the hook; the slot number is copied.
  return [&application, formSlot](const ListView& view, QWidget* window) {
    // Has to come before printListForm, which prints what was written here.
    writePrintListOf(view, application.directories().temporary);
    printListForm(application, window, application.settings().forms[formSlot]);
  };
}

} // namespace bilvano
