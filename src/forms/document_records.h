#pragma once
// Loading the records of a form print from the record files: with an order, the order
// and its extension, its customer with second address and supplementary record, and its
// employee; without one, the customer and the article named by the caller with the
// article's stock record. A record that is missing, deleted or a free slot reads as a
// blank record, so the form prints empty fields for it.
#include <cstdint>
#include <optional>

#include "forms/form_fill.h"
#include "config/settings.h"
#include "forms/form_records.h"
#include "stats/turnover.h"
#include "store/record_store.h"

namespace bilvano {

class DocumentRecords : public FormRecords {
public:
  // Reads the order pair of the store's current order family. Every load starts a new form
  // print, for which the turnover figures are computed afresh.
  DocumentRecords(RecordStore& store, FormRecordBuffers& buffers, const Settings& settings, TurnoverFigures& turnover);

  // Fills the buffers; returns the order's first line item (-1: none). Throws Failure when
  // a record file cannot be opened or read.
  double load(const FormRecordNumbers& numbers, FormPrintState& state) override;
  // The amount payable of the order loaded, priced for its customer. Throws Failure.
  std::optional<double> amountPayable(FormPrintState& state) override;

private:
  void loadCustomer(double number);

  RecordStore& store_;
  FormRecordBuffers& buffers_;
  const Settings& settings_;
  TurnoverFigures& turnover_;
};

// `number` as a record number when it is a whole number from 0 on; nullopt otherwise.
std::optional<std::int64_t> wholeRecordNumber(double number);

// Record `number` of `file` when it is a whole number inside the file; nullopt otherwise.
std::optional<std::int64_t> recordIndex(const RecordFile& file, double number);

// Reads record `number` of file `id` into `record` when the file has it and it is not
// deleted; false (and `record` as it was) otherwise. Throws Failure.
bool readExistingRecord(RecordStore& store, RecordFileId id, double number, Record& record);

} // namespace bilvano
