#pragma once
// The list block of a list form: "{LISTE.n row template}" becomes one row per entry of the
// print list "\DruckLst.TMP", n rows per page pass (0: as many as fit in 25 000
// characters). For each entry the records of its list kind are loaded into the print's
// record buffers, so the row template's cells ([KUNDEN.NAME], [AUFTRAG.OFFEN.-10], [POS4])
// read that entry; an order also adds its open, paid and VAT amounts to the list sums.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "forms/form_fill.h"
#include "forms/form_records.h"
#include "platform/work_progress.h"
#include "store/list_file.h"
#include "store/record_store.h"

namespace bilvano {

// A list text ends its page pass once it reaches this many characters.
inline constexpr std::size_t kListTextLimit = 25000;

// The print list as list printing reads it: the kind from its first line, then the
// record numbers. Lines that hold no number are skipped.
struct PrintList {
  int kind = -1;
  std::vector<std::int64_t> records;
};
// nullopt when the file does not exist.
std::optional<PrintList> readPrintList(const std::filesystem::path& path);

class ListBlock : public ListBlockBuilder {
public:
  // `variables` resolves the cells over `buffers`; `printList` is "\DruckLst.TMP". The
  // print list is read once, at the first block of the print.
  ListBlock(RecordStore& store, const Settings& settings, FormRecordBuffers& buffers, VariableResolver& variables,
            std::filesystem::path printList);

  std::optional<std::string> build(const BlockRequest& request, FormPrintState& state, PrintJob& job) override;

  // The work-progress window of an export: in text output every entry shows the share of
  // the list done, and its "Abbruch" ends the list after the row being made (the job is
  // cancelled; what was written stays). nullptr: none.
  void setExportProgress(WorkProgress* progress) { exportProgress_ = progress; }

private:
  // Loads the records of entry `record` of a list of `kind`.
  void load(int kind, std::int64_t record, FormPrintState& state);
  void loadCustomer(std::int64_t record, FormPrintState& state);
  void addOrderSums(FormPrintState& state);
  std::string row(std::string_view rowTemplate, FormPrintState& state, PrintJob& job);

  RecordStore& store_;
  const Settings& settings_;
  FormRecordBuffers& buffers_;
  VariableResolver& variables_;
  std::filesystem::path path_;
  std::optional<std::optional<PrintList>> list_; // read at the first build
  WorkProgress* exportProgress_ = nullptr;
};

} // namespace bilvano
