#pragma once
// List printing: a list form (one with a list block) printed over the print list
// "\DruckLst.TMP" that the list window or list command wrote before. One print of the
// form lists every entry, page pass by page pass; copies print the whole list again.
#include <memory>
#include <ostream>
#include <string>

#include "config/settings.h"
#include "forms/document_form_hooks.h"
#include "forms/form_fill.h"
#include "forms/list_block.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/print_device.h"
#include "store/record_store.h"

namespace bilvano {

// The job name of every list print.
inline constexpr const char* kListJobName = "ZAV-VIZIROV -- Liste";

// Copies as a dialog or a command line gives them: 1 ... 99.
int clampedCopies(long long copies);

// The hooks of a list form's print: those of a document print over no record, plus the
// list block over the print list in the temporary directory.
class ListFormHooks {
public:
  ListFormHooks(RecordStore& store, const Settings& settings, const Clock& clock, Desktop& desktop,
                const std::string& temporaryDirectory);
  FormHooks hooks();
  ListBlock& listBlock() { return *listBlock_; }

private:
  DocumentFormHooks document_;
  FormRecordBuffers& buffers_;
  std::unique_ptr<ListBlock> listBlock_;
};

struct ListPrintServices {
  RecordStore& store;
  const Settings& settings;
  const Clock& clock;
  Desktop& desktop;
  std::string programDirectory;   // Windows-1252
  std::string temporaryDirectory; // Windows-1252
};

// Prints the list form `form` (its stored path) `copies` times (clamped to 1 ... 99) in one
// job on `device`, which has not started a job yet. The job is ended when it was neither
// cancelled nor refused a page, otherwise aborted. Returns true when ended normally.
bool printList(const ListPrintServices& services, PrintDevice& device, const std::string& form, int copies,
               PrintJob& job);

// The same filled as text (FillMode::Text or FillMode::Oem) into `out`; an export passes its
// work-progress window (see ListBlock::setExportProgress).
void fillListText(const ListPrintServices& services, FillMode mode, std::ostream& out, const std::string& form,
                  int copies, PrintJob& job, WorkProgress* exportProgress = nullptr);

} // namespace bilvano
