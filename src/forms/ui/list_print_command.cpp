#include "forms/ui/list_print_command.h"

#include "base/cp1252.h"
#include "core/application.h"
#include "forms/list_print.h"
#include "forms/ui/print_preview_dialog.h"
#include "platform/qt/qt_text.h"
#include "store/list_view.h"

namespace bilvano {

std::function<void(const ListView& view, QWidget* window)> listPrinter(Application& application,
                                                                        std::size_t formSlot) {
  return [&application, formSlot](const ListView& view, QWidget* window) {
    const std::string& temporary = application.directories().temporary;
    writePrintListOf(view, temporary);
    const std::string form = application.settings().forms[formSlot];
    if (!findForm(form, application.directories().program)) {
      application.desktop().beep();
      return;
    }
    const ListPrintServices services{application.records(), application.settings(), application.clock(),
                                     application.desktop(), application.directories().program, temporary};
    PrintPreviewDialog::preview(
        [&](PrintDevice& device) {
          PrintJob job;
          return printList(services, device, form, 1, job);
        },
        window, toQString(cp1252(kListJobName)));
  };
}

} // namespace bilvano
