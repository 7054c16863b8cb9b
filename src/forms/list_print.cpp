/*
 * Fills a list form over the print list, copy by copy, either onto a print device or as text into
 * a stream. printList() wraps the copies in one device job and ends or aborts it by the flags the
 * filling leaves in the PrintJob; fillListText() has no device job. Both go through fillCopies(),
 * where ListFormHooks joins the document hooks with a ListBlock working on the same record
 * buffers.
 */
#include "forms/list_print.h"

#include <algorithm>

#include "store/list_file.h"

namespace bilvano {

// Clamped before narrowing to int: 0 gives 1, 500 gives 99.
int clampedCopies(long long copies) { return static_cast<int>(std::clamp<long long>(copies, 1, 99)); }

ListFormHooks::ListFormHooks(RecordStore& store, const Settings& settings, const Clock& clock, Desktop& desktop,
                             const std::string& temporaryDirectory)
    : document_(store, settings, clock, desktop), buffers_(document_.buffers()) {
  // The block takes the document's own buffers and resolver, so the cells read what the block
  // loads.
  listBlock_ = std::make_unique<ListBlock>(store, settings, buffers_, *document_.hooks().variables,
                                           listFilePath(temporaryDirectory, listfile::Print));
}

FormHooks ListFormHooks::hooks() {
  FormHooks hooks = document_.hooks();
  hooks.listBlock = listBlock_.get();
  return hooks;
}

namespace {

// Copy by copy, until the user cancels or the printer refuses a page.
void fillCopies(const ListPrintServices& services, const FormOutput& output, const std::string& form, int copies,
                PrintJob& job, WorkProgress* exportProgress = nullptr) {
  // One set of hooks serves all copies, so the list file is read once.
  ListFormHooks hooks(services.store, services.settings, services.clock, services.desktop,
                      services.temporaryDirectory);
  hooks.listBlock().setExportProgress(exportProgress);
  FormEnvironment environment{services.desktop, formSettings(services.settings), services.programDirectory,
                              hooks.hooks()};
  for (int copy = 0; copy < clampedCopies(copies) && !job.cancelled; ++copy) {
    // Only a device can refuse a page; text output ignores the flag.
    if (output.mode == FillMode::Render && !job.pageAccepted) break;
    fillForm(form, output, FormRecordNumbers{}, environment, job);
  }
}

} // namespace

bool printList(const ListPrintServices& services, PrintDevice& device, const std::string& form, int copies,
               PrintJob& job) {
  job.restart();
  // No job was started here, so there is none to abort.
  if (!device.startJob(kListJobName)) return false;
  FormOutput output;
  output.mode = FillMode::Render;
  output.device = &device;
  fillCopies(services, output, form, copies, job);
  if (!job.cancelled && job.pageAccepted) {
    device.endJob();
    return true;
  }
  device.abortJob();
  return false;
}

// The job is not restarted here: one that is already cancelled writes nothing.
void fillListText(const ListPrintServices& services, FillMode mode, std::ostream& out, const std::string& form,
                  int copies, PrintJob& job, WorkProgress* exportProgress) {
  FormOutput output;
  output.mode = mode;
  output.text = &out;
  fillCopies(services, output, form, copies, job, exportProgress);
}

} // namespace bilvano
